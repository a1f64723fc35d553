/*
 * Saves settings, form placements and lists, reads them back, and also checks the raw values in
 * the registry or an INI file; the localizer is tested on language files in the same way. Fill and
 * ExpectFilled belong together: one sets known values, the other builds them again and compares,
 * so a change to the values in Fill reaches every storage test. Tests that inspect raw registry
 * values use keys of their own.
 */
#include "core/localization/common_module.h"
#include "core/sample_settings.h"
#include "core/settings/form_storer.h"
#include "core/system/registry_routines.h"
#include "core/text/scramble.h"
#include "platform/system/registry.h"
#include "support/test_support.h"
#include <QBuffer>
#include <QCoreApplication>

namespace morvane {
namespace {

void Fill(TSampleSettings& settings, int entries) {
    settings.Enabled = true;
    settings.Mode = TSampleSettings::TMode::Fast;
    settings.Styles = {TSampleSettings::Bold, TSampleSettings::Underline};
    settings.Separator = u';';
    // A quarter is exact in binary, so the value can be compared with == after a trip through
    // text.
    settings.Ratio = 0.25;
    settings.Password = "sésame";
    // Spaces, a comma next to a quote, an empty word inside and one at the end are what a list
    // written as one line can lose.
    settings.Words = {"a b", "", "c,\"d", ""};
    settings.Held()->Number = 7;
    // Without this a second Fill of the same object would append to the entries of the first.
    settings.Entries()->Clear();
    for (int number = 0; number < entries; ++number)
        settings.Entries()->Add()->Number = number;
}

void ExpectFilled(TSampleSettings& settings, int entries) {
    TSampleSettings expected;
    Fill(expected, entries);
    // Big is missing from the names because Fill does not set it.
    for (const char* name : {"Enabled", "Mode", "Styles", "Separator", "Ratio", "Password", "Words"})
        EXPECT_TRUE(settings.property(name) == expected.property(name)) << name;
    EXPECT_EQ(settings.Held()->Number, 7);
    // Stops here on a wrong count, so the loop does not ask for entries that are not there.
    ASSERT_EQ(settings.Entries()->GetCount(), entries);
    for (int index = 0; index < entries; ++index)
        EXPECT_EQ(settings.Entries()->GetItem(index)->Number, index);
}

TEST(RegistryStorage, KeepsEveryKindOfPropertyAndTheOrderOfLongLists) {
    const TRegistryKey key("Software\\Tests\\Kinds");
    TSampleSettings saved, loaded;
    TRegistryStorage storage(&saved, key.Path());
    // The two hooks undo each other: text is scrambled on its way into the registry and restored
    // on its way out.
    storage.OnWriteString = [](const QObject&, const QString&, QString& text) { text = ScrambleText(text); };
    storage.OnReadString = [](const QObject&, const QString&, QString& text) { text = UnscrambleText(text); };
    Fill(saved, 150);
    storage.Save();
    // The second save has 30 entries fewer, and those left from the first must disappear. More
    // than a hundred entries also show that the order follows the number: sorted as text, 10 would
    // come before 2.
    Fill(saved, 120);
    storage.Save();

    EXPECT_EQ(key.ReadInteger("Mode"), 2);
    EXPECT_EQ(key.ReadInteger("Separator"), ';');
    // Each flag has a value of its own, including Italic, which is not set.
    EXPECT_EQ(key.SubKey("Styles").ValueNames(), QStringList({"Bold", "Italic", "Underline"}));
    EXPECT_EQ(key.ReadString("Password"), ScrambleText("sésame"));
    EXPECT_FALSE(key.ValueExists("Big"));
    storage.SetObject(&loaded);
    storage.Load();
    ExpectFilled(loaded, 120);
}

TEST(RegistryStorage, LeavesAPropertyAloneWhenItsValueIsUnusableOrFiltered) {
    const TRegistryKey key("Software\\Tests\\Unusable");
    // Password has the wrong type, 99 is no TMode, and "x" is no number, so those three keep what
    // Fill gave them. The 7 is usable: any number but 0 may stand for true. Separator could be
    // read, but the filter refuses it.
    key.WriteInteger("Password", 1);
    key.WriteInteger("Mode", 99);
    key.WriteString("Ratio", "x");
    key.WriteInteger("Enabled", 7);
    key.WriteInteger("Separator", 'x');
    TSampleSettings settings;
    Fill(settings, 2);
    // Set to false so that the true expected below can come only from the stored 7.
    settings.Enabled = false;
    TRegistryStorage storage(&settings, key.Path());
    storage.ReadFilter = [](const QObject&, const QString& name) { return name != "Separator"; };
    storage.Load();
    ExpectFilled(settings, 2);
}

TEST(SettingGroup, CopiesItsWholeTree) {
    TSampleSettings source, target;
    Fill(source, 3);
    target.Assign(source);
    // Assigning a group to itself must not empty its entries before copying them.
    target.Assign(target);
    ExpectFilled(target, 3);
}

TEST(IniStorage, ReadsAnOlderTemplate) {
    const TScratchFolder folder;
    // The file mixes line ends and name case, has a decimal comma, and holds é as the single byte
    // E9. Styles is the sum 1 + 4, and Separator is the code of the semicolon. The entries follow
    // their listing in [Job\Entries], z with 0 and then a with 1, not their names or the order of
    // their sections.
    const QString path = folder.Write(
        "old.ext", "; comment\r\n[Job]\r\nenabled=1\nMode = 2\nStyles=5\nSeparator=59\nRatio=0,25\nPassword=s\xE9same\n"
                   "Words=\"a b\",,\"c,\"\"d\",\n[Job\\Held]\nNumber=7\n[Job\\Entries]\nz=\na=\n"
                   "[Job\\Entries\\a]\nNumber=1\n[Job\\Entries\\z]\nNumber=0\n");
    TSampleSettings settings;
    // A section that does not exist is reported as false.
    EXPECT_FALSE(TIniStorage(&settings, path, "Other").Load());
    EXPECT_TRUE(TIniStorage(&settings, path, "Job").Load());
    ExpectFilled(settings, 2);
}

class TTestSettings : public TCommonAppSettings {
public:
    MORVANE_CLASS(TTestSettings, TCommonAppSettings)

    QString GetProductName() const override { return "Morvane"; }
    QString GetProductKey() const override { return "morvane"; }
    QString GetProductRegistryName() const override { return "Morvane"; }
    QString GetDialectRegistryName() const override { return "ASA"; }
};

class TTestModule : public TdmCommon {
    const TClass* GetAppSettingsClass() const override { return TTestSettings::StaticClass(); }
};

TEST(AppSettings, ComposeTheirKeysAndLinks) {
    const auto settings = Create<TTestSettings>();
    EXPECT_EQ(settings->GetRecentsKey(), R"(\Software\Brenlow Group\Morvane\ASA\Recents)");
    EXPECT_EQ(settings->Options()->Properties()->DataImport()->Formats()->NullString, ";NULL");
    EXPECT_EQ(settings->GetHelpPageURL() + settings->GetSupportEmail(), "");
    // The links were empty without a web site. The value is looked up when the address is asked
    // for, so writing it now is enough.
    WriteRegistryString(settings->GetRegistryKey(), "WebSite", "maker.example");
    EXPECT_EQ(settings->GetHelpPageURL(), "http://www.maker.example/products/asa/morvane/help/");
    // Removes the web site again, so that later tests start without one.
    DeleteRegistryKey(settings->GetRegistryKey());
}

TEST(Localizer, AnswersFromTheActiveLanguageFile) {
    const TScratchFolder folder;
    // Both files claim the name Deutsch, and b.txt is the one kept, so "alt" is never the answer.
    folder.Write("a.txt", "[General Settings]\nLanguageName=Deutsch\n[hardcoded strings]\nlangGeneral=alt\n");
    // In langLines a doubled quote stands for one quote and #13#10 for a line break between the
    // quoted pieces. The value of langPlain begins with a quote but goes on after the closing one,
    // so it is taken as it stands.
    folder.Write(
        "b.txt",
        "[General Settings]\nLanguageName=Deutsch\n[hardcoded strings]\nlangGeneral=Größe, C:\\x\n"
        "langLines=\"a\"\"\"#13#10\"b\"\nlangPlain=\"%s\" fehlt\n[QObject]\nok.Caption=Gut\nno.Caption=Nein\n");
    // A file that gives no language name is listed under its file name up to the first dot, with a
    // capital: Pt.
    folder.Write("pt.br.txt", "");
    auto module = Create<TTestModule>();
    TAppLocalization& localization = module->Settings()->Localization();
    localization.LanguagesFolder = folder.Path();
    localization.FindLanguages();
    // Only two languages are found, so 5 is out of range and the texts in the code stay in use.
    localization.ActiveLanguage = 5;
    module->ApplyLanguages();
    EXPECT_TRUE(localization.Languages ==
                QList<TAppLanguage>({{"Deutsch", folder.Path("b.txt")}, {"Pt", folder.Path("pt.br.txt")}}));
    EXPECT_EQ(LookupLangString("langGeneral", "General"), "General");

    localization.ActiveLanguage = 0;
    module->ApplyLanguages();
    EXPECT_EQ(LookupLangString("langGeneral", "General"), "Größe, C:\\x");
    EXPECT_EQ(LookupLangString("langLines", ""), "a\"\r\nb");
    EXPECT_EQ(LookupLangString("langPlain", ""), "\"%s\" fehlt");
    EXPECT_EQ(LookupLangString("langMissing", "Default"), "Default");
    // Qt's own translation gives the same answer, with the text's name as the context.
    EXPECT_EQ(QCoreApplication::translate("langGeneral", "General"), "Größe, C:\\x");

    // Has to be declared before its children: they are then destroyed first and leave it, whereas
    // a parent that ends first would delete objects on the stack.
    QObject form;
    TSampleEntry ok, no;
    for (auto [button, name] : {std::pair{&ok, "ok"}, {&no, "no"}}) {
        button->setParent(&form);
        button->setObjectName(name);
        button->setProperty("text", "English");
    }
    // The file has a caption for both buttons under the form's class name, QObject, but the
    // excluded one keeps its English text.
    GetLocalizer().ExcludeObject(no);
    GetLocalizer().LocalizeObject(form);
    EXPECT_EQ(ok.property("text").toString() + no.property("text").toString(), "GutEnglish");

    // The language goes with the module, and lookups fall back to the default passed in.
    module.reset();
    EXPECT_EQ(LookupLangString("langGeneral", "General"), "General");
}

struct TTestForm : QObject, IPlaceableForm {
    TTestForm() {
        setObjectName("fmTest");
        Panel.setObjectName("panel");
    }
    QRect NormalBounds() const override { return Bounds; }
    void SetNormalBounds(const QRect& bounds) override { Bounds = bounds; }
    bool IsMaximized() const override { return Maximized; }
    void SetMaximized(bool maximized) override { Maximized = maximized; }

    QRect Bounds;
    bool Maximized = false;
    QObject Panel{this};
};

TEST(FormStorer, RestoresWhatTheSameVersionSaved) {
    TTestForm saved;
    saved.Bounds = {-10, 20, 300, 200};
    saved.Maximized = true;
    saved.Panel.setProperty("width", 120);
    TFormStorer writer(saved, true, true, 2);
    writer.AddStoredProp("panel.Width");
    writer.WriteBool("Wrap", true);
    writer.WriteString("Last", "text");
    writer.SavePlacement();

    // The data was saved as version 2, so the reader for version 3 must restore nothing. The
    // stored names are given in another case than the property and the value have.
    for (const int version : {2, 3}) {
        TTestForm form;
        TFormStorer reader(form, true, true, version);
        reader.AddStoredProp("panel.Width");
        reader.AddStoredValue("wrap", false);
        reader.RestorePlacement();
        const bool restored = version == 2;
        EXPECT_EQ(form.Bounds == saved.Bounds && form.Maximized, restored);
        EXPECT_EQ(form.Panel.property("width").toInt(), restored ? 120 : 0);
        // The default is the opposite of what is expected, so the answer cannot come from it:
        // version 2 gives the saved true, version 3 the false registered by AddStoredValue.
        EXPECT_EQ(reader.ReadBool("Wrap", !restored), restored);
        // "text" is no number, so both versions give the default.
        EXPECT_EQ(reader.ReadInteger("Last", 9), 9);
    }
}

// A settings file may hold a value that no int holds, or a word: each reads as the default, never as a part of it.
TEST(FormStorer, AnIntegerThatCannotBeReadGivesTheDefault) {
    TTestForm form;
    {
        TFormStorer writer(form, false, false);
        writer.WriteString("Big", "99999999999");
        writer.WriteString("Word", "abc");
        writer.WriteString("Number", "42");
        writer.SavePlacement();
    }
    TFormStorer reader(form, false, false);
    reader.RestorePlacement();
    EXPECT_EQ(reader.ReadInteger("Big", 7), 7);
    EXPECT_EQ(reader.ReadInteger("Word", 7), 7);
    EXPECT_EQ(reader.ReadInteger("Number", 7), 42);
    // This is 2^32, whose low 32 bits are all zero: cut down to an int it would read as 0 instead
    // of 7. The value is read back here without a save in between.
    reader.WriteString("Big", "4294967296");
    EXPECT_EQ(reader.ReadInteger("Big", 7), 7);
}

TEST(RegistryRoutines, KeepTheTenNewestItems) {
    const QString key = "Software\\Tests\\Recents";
    QStringList list{" "};
    // After a, the list is full: a, then 9 down to 1. A is kept apart from a and pushes out 1. The
    // second 5 is moved to the front instead of being added, so nothing else is lost.
    for (const char* item : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "A", "5"})
        SaveMRUList(list, item, key);
    EXPECT_EQ(LoadMRUList(key).join(""), "5Aa9876432");
}

TEST(RegistryRoutines, ExportAKeyAsText) {
    const TRegistryKey key("Software\\Tests\\Export");
    key.WriteString("s", "a\\b\r\n");
    key.WriteInteger("n", 255);
    key.SubKey("Sub").WriteBinary("b", "\x01\xAB");
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    // The path names no root, and the export puts HKEY_CURRENT_USER before it. Backslashes are
    // doubled, line breaks become \r\n in letters, 255 becomes eight hex digits, and the subkey
    // follows its parent as a section of its own.
    ExportRegistryKey(text, key.Path(), true);
    EXPECT_EQ(text.data(),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tests\\Export]\r\n\"s\"=\"a\\\\b\\r\\n\"\r\n"
              "\"n\"=dword:000000FF\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tests\\Export\\Sub]\r\n\"b\"=hex:01,AB\r\n");
}

} // namespace
} // namespace morvane
