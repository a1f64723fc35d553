/*
 * Checks that settings survive being stored and read back. Trees of named items with properties go
 * out as XML or into the registry, are restored into a second tree, and the two are compared. The
 * option types build on the same trees: TDataFormats and TCSVOptions write themselves into a
 * TStorageItem and read themselves from one, so their tests also pass through the XML functions.
 * InternationalTree gives both round trips the same awkward text.
 */
#include "core/formats/csv_options.h"
#include "core/formats/data_formats.h"
#include "core/storage/registry_tree.h"
#include "core/storage/xml_storage.h"
#include "platform/system/registry.h"
#include "platform/text/number_mask.h"
#include "support/test_support.h"

namespace morvane {
namespace {

// Collects what is hard to store: markup characters, a line break within a value, an emoji of two
// UTF-16 units, a backslash and a slash in names, and a property that is present but empty.
TStorageItem InternationalTree() {
    TStorageItem root("root");
    root.Properties().Add("title", "日本語 <&\"> 😀");
    TStorageItem& items = root.AddChild("items");
    items.AddChild("名前", "表 <&\"\r\nsecond line").Properties().AddBool("on", true);
    root.AddChild("x\\y").Properties().Add("a/b", "");
    return root;
}

TEST(PropertySuite, ReadsTypedValuesAndFallsBackToTheDefault) {
    // An empty optional stands for text that is no boolean. Reading with both defaults tells a
    // parsed value from a fallback.
    const std::pair<const char*, std::optional<bool>> cases[] = {{"TRUE", true}, {"-5", true}, {"false", false},
                                                                 {"0", false},   {"yes", {}},  {"", {}}};
    TPropertySuite suite;
    for (const auto& [text, expected] : cases) {
        suite.WriteString("Flag", text);
        EXPECT_EQ(suite.ReadBool("FLAG", true), expected.value_or(true)) << text;
        EXPECT_EQ(suite.ReadBool("flag", false), expected.value_or(false)) << text;
    }
    // The first "n" is the one that counts: "12a" is no whole number, so the read below gives the
    // default 7, where the second would give 1.
    suite.Add("n", "12a");
    suite.Add("n", "1");
    suite.Add("colour", "$FF000005");
    suite.Add("margin", "1,5");
    // The sum is 0.30000000000000004 as a double, and it reads back as exactly 0.3, so the stored
    // text is rounded.
    suite.WriteFloat("small", 0.1 + 0.2);
    EXPECT_EQ(suite.ReadInteger("n", 7), 7);
    // The hexadecimal number is above the largest int and wraps to -16777211 instead of falling
    // back to the default.
    EXPECT_EQ(suite.ReadInteger("colour"), static_cast<int>(0xFF000005));
    EXPECT_EQ(suite.ReadFloat("margin"), 1.5);
    EXPECT_EQ(suite.ReadFloat("small"), 0.3);
}

TEST(StorageItem, HoldsAValueOrChildrenNeverBoth) {
    TStorageItem item("item", "x");
    item.AddChild("child");
    EXPECT_FALSE(item.HasValue());
    // An empty value leaves the children alone; the non-empty one below removes them.
    item.SetValue("");
    EXPECT_NE(item.FindChild("CHILD"), nullptr);
    item.SetValue("y");
    EXPECT_EQ(item.GetCount(), 0);
}

TEST(StorageXml, WritesTheTemplateLayoutByteForByte) {
    TStorageItem root("root");
    EXPECT_EQ(StorageToXML(root), "<root/>\r\n");
    root.Properties().Add("version", "1");
    root.AddChild("source", "a<b");
    root.AddChild("items").AddChild("item").Properties().Add("name", "x");
    // A value starts at the left edge, and the indentation of its closing tag follows it on the
    // same line, so these two spaces belong to the layout and not to the value.
    EXPECT_EQ(
        StorageToXML(root),
        "<root version=\"1\">\r\n  <source>\r\na&lt;b  </source>\r\n  <items>\r\n    <item name=\"x\"/>\r\n  </items>\r\n</root>\r\n");
    // The two UTF-16 units of the emoji must become one reference, 128512, and not one for each
    // half.
    EXPECT_EQ(XMLEscape(u"é😀'"), "&#233;&#128512;'");
}

TEST(StorageXml, AnyTextSurvivesAPrivateFile) {
    const TScratchFolder folder;
    const QString path = folder.Path("new/folder/job.extx");
    TStorageItem tree = InternationalTree();
    // A slash cannot be part of an attribute name in XML, so the property "a/b" is taken out here;
    // the registry test keeps it.
    tree.FindChild("x\\y")->Properties().Clear();
    TXMLStorer(path).Store(tree);
    TStorageItem restored;
    TRealXMLRestorer(path).Restore(restored);
    EXPECT_TRUE(restored == tree);
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST(StorageXml, RefusesEveryTruncatedFile) {
    const QByteArray xml = "<!-- c --><a x=\"1\"><b>text</b><c/><![CDATA[]]></a>";
    // Runs from the empty text to the one that lacks just the last ">"; the full length is left
    // out because that document is valid.
    for (qsizetype length = 0; length < xml.size(); ++length)
        EXPECT_EQ(ErrorOf([&] { StorageFromXML(xml.first(length)); }), "Invalid XML") << length;
    // Nesting this deep has to end in the exception and not in an exhausted stack.
    EXPECT_THROW(StorageFromXML(QByteArray("<a>").repeated(100000)), EInvalidXML);
    TStorageItem item;
    EXPECT_THROW(TRealXMLRestorer("/no/such/file").Restore(item), EInvalidXML);
}

TEST(StorageXml, ReadsWhatOlderTemplatesHold) {
    const TStorageItem root = StorageFromXML(
        "</stray><!DOCTYPE a [<!ELEMENT a ANY>]><a n='1' n = \"2\" t=\"x\ty\" u=\"&#x41;&nbsp;&\"><mixed><gone/> text </other>"
        "<raw><![CDATA[ &amp; ]]></raw></a>junk<late/>");
    // Both attributes named "n" are kept, which makes four with "t" and "u"; a read by name gives
    // the first.
    EXPECT_EQ(root.Properties().GetCount(), 4);
    EXPECT_EQ(root.Properties().ReadString("n"), "1");
    EXPECT_EQ(root.Properties().ReadString("t"), "x y");
    // A numeric reference is decoded, while an entity that XML does not define and a bare
    // ampersand stay as written.
    EXPECT_EQ(root.Properties().ReadString("u"), "A&nbsp;&");
    EXPECT_EQ(root.ReadChildValue("mixed"), "text");
    // Text in CDATA keeps its outer spaces and its entities, unlike the plain text of "mixed",
    // which is trimmed.
    EXPECT_EQ(root.ReadChildValue("raw"), " &amp; ");
    EXPECT_NE(root.FindChild("late"), nullptr);

    EXPECT_EQ(StorageFromXML("<?xml version=\"1.0\"?><a>\xC3\xA9</a>").Value(), "é");
    // Without a declaration: ANSI, as older versions wrote, unless the bytes are UTF-8.
    EXPECT_EQ(StorageFromXML("<a>caf\xE9</a>").Value(), "café");
    EXPECT_EQ(StorageFromXML("<a>\xC3\xA9</a>").Value(), "é");
    // A declared page is the file's; a name that no page answers to is ANSI.
    const struct {
        const char *Declaration, *Text, *Expected;
    } declared[] = {
        {"<?xml version='1.0' encoding='ISO-8859-5'?>", "\xBF\xE0\xD8", "При"},
        {"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "\xCF\xF0\xE8", "При"},
        {"<?xml version=\"1.0\" encoding=\"koi8-r\"?>", "\xF0\xD2\xC9", "При"},
        {"<?xml version=\"1.0\" encoding=\"x-nothing-known\"?>", "caf\xE9", "café"},
    };
    for (const auto& [declaration, text, expected] : declared)
        EXPECT_EQ(StorageFromXML(QByteArray(declaration) + "<a>" + text + "</a>").Value(), QString(expected))
            << declaration;
}

TEST(StorageRegistry, AnyTextSurvivesAndStaleEntriesGo) {
    const QString key = "\\Software\\Tests\\root";
    // Differs from the new tree in ways that must leave no trace: a property and a child that the
    // new tree lacks, and an item with a child where the new one has a value.
    TStorageItem old("root");
    old.Properties().Add("stale", "1");
    old.AddChild("items").AddChild("名前").AddChild("child that becomes a value");
    old.AddChild("gone");
    TRegistryStorer(key, true).Store(old);
    TRegistryStorer(key, false).Store(InternationalTree());
    TStorageItem restored;
    TRegistryRestorer(key).Restore(restored);
    EXPECT_TRUE(restored == InternationalTree()) << StorageToXML(restored).toStdString();

    // Values of other registry types are read as text: the number keeps its sign and the bytes
    // become hexadecimal digits.
    TRegistryKey(key).WriteInteger("number", -1);
    TRegistryKey(key).WriteBinary("bytes", "\x01\xAB");
    TRegistryRestorer(key).Restore(restored);
    EXPECT_EQ(restored.Properties().ReadString("number"), "-1");
    EXPECT_EQ(restored.Properties().ReadString("bytes"), "01AB");
}

TEST(DataFormats, FollowTheLocaleAndKeepTheirSeparators) {
    TDataFormats formats;
    // This currency string holds a slash and a point, which mean something in a number mask; they
    // must come out as plain text.
    formats.SetExportDefaults({.CurrencyString = "B/."});
    EXPECT_EQ(FormatNumber(formats.CurrencyFormat, 1234.5, TLocale()), "B/.1,234.50");
    formats.SetExportDefaults(
        {.ShortDateFormat = "dd/MM/yyyy", .ShortTimeFormat = "HH:mm", .CurrencyString = "€", .CurrencyFormat = 3});
    EXPECT_EQ(formats.CurrencyFormat, "#,###,##0.00 €");
    EXPECT_EQ(formats.DateTimeFormat, "dd/MM/yyyy HH:mm");

    TStorageItem item("formats");
    formats.Store(item);
    TDataFormats restored(TDataFormats::ImportDefaults);
    // Set so that the stored null separator has something to replace; otherwise a restore that
    // skipped it could go unnoticed.
    restored.ThousandSeparator = u'.';
    restored.Restore(StorageFromXML(StorageToXML(item)));
    EXPECT_TRUE(restored.ThousandSeparator.isNull());
    EXPECT_EQ(restored.NullString, "");
    EXPECT_EQ(restored.FloatFormat, "");

    formats.Restore(TStorageItem());
    EXPECT_EQ(formats.DateFormat + formats.NullString + formats.IntegerFormat, ";NULL#,###,##0");
}

TEST(CsvOptions, StoreOnlyWhatDiffersAndNotifyOnlyOnAChange) {
    TCSVOptions options;
    TStorageItem item("csv");
    options.Store(item);
    EXPECT_EQ(item.Properties().GetCount(), 0);
    options.SetDelimiter(TextToDelimiter("tab"));
    options.Store(item);
    // The file spells the delimiter by its character code, while DelimiterToText below shows it as
    // TAB.
    EXPECT_EQ(StorageToXML(item), "<csv delimiter=\"#9\"/>\r\n");

    TCSVOptions copy;
    int changes = 0;
    copy.ChangeNotifier().Add(this, [&] { ++changes; });
    copy.Restore(item);
    // The restore has already set these values, so the assignment changes nothing and the count
    // stays at one.
    copy.Assign(options);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(DelimiterToText(copy.Delimiter()), "TAB");
}

} // namespace
} // namespace morvane
