/*
 * Opens the options dialogs and the export wizard, changes values as a user would, and checks what
 * remains in the options, the palette or the written file once the dialog is done. Pages are
 * reached by tab index or numeric identifier, editors by object name. The export test goes on to
 * load the written file and compare its sections.
 */
#include "core/io/ini_file.h"
#include "core/storage/storage_item.h"
#include "gui/options/appearance_page.h"
#include "gui/options/application_options.h"
#include "gui/options/dba_options.h"
#include "gui/options/export_settings.h"
#include "gui/options/tools_options.h"
#include "settings/option_groups/dba_settings.h"
#include "support/gui_test.h"
#include "widgets/palettes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace morvane {
namespace {

using Options = TGuiTest;

TEST_F(Options, ASchemeShowsAtOnceAndStaysOnlyAfterOK) {
    // Cancel comes first, so the round with OK starts from the untouched light scheme.
    for (const QString button : {"Cancel", "OK"}) {
        DriveModal([] { GetFormManager().ShowOptionsDialog(1); },
                   [&](QWidget& dialog) {
                       QTest::keyClick(&Child<QListWidget>(dialog, "lbSchemes"), Qt::Key_Down);
                       Click(dialog, "Add copy");
                       TypeInto(Child<QLineEdit>(dialog, "Name"), "Night");
                       // No button has been clicked yet, so the dark palette here is the preview
                       // of the selected scheme.
                       EXPECT_TRUE(IsDark(QApplication::palette()));
                       Screenshot(dialog, "appearance");
                       Click(dialog, button);
                   });
        // The settings are loaded again so that the checks see what was stored, not what the
        // dialog left in memory.
        module_->Settings()->Load();
        EXPECT_EQ(GetGUIOptions().Appearance()->Active().Name, button == "OK" ? "Night" : "Light");
        EXPECT_EQ(IsDark(QApplication::palette()), button == "OK");
    }
}

TEST_F(Options, TheEditorsTabComesFromItsSlotAndPagesAreSelectedByIdentifier) {
    // The row is bound to this variable, so it is declared before the dialog and outlives it.
    int width = 4;
    manager_.Factories.EditorOptionsFrame = [&](QWidget* parent) {
        auto* frame = new TfrmOptions(parent);
        frame->AddPage(new TfrmOptionsPage(11010, 60041), "General", {});
        frame->AddPage(
            new TfrmGridOptionsPage(11020, 60042, {CategoryRow("Gutter"), IntegerRow("width", "Width", width)}),
            "Display", {});
        return frame;
    };
    TfmDBAOptions dialog([](QWidget*) {});
    ShowActive(dialog);
    // There is no tab 7, and the first one has to be current after the call.
    dialog.SelectPage(7, -1);
    EXPECT_EQ(Child<QTabWidget>(dialog).currentIndex(), 0);
    // The first number given to a page is its identifier and the second its help context, so
    // choosing 11020 must report 60042.
    dialog.SelectPage(1, 11020);
    EXPECT_EQ(dialog.GetHelpContext(), 60042);
    TypeInto(Child<QWidget>(dialog, "width"), "9");
    Screenshots(dialog, "dba_options");
    Click(dialog, "OK");
    EXPECT_EQ(width, 9);
}

TEST_F(Options, TheToolsPagesOpenByIdentifierAndAnUnknownOneOpensTheFirstPage) {
    TfmDBAOptions dialog([](QWidget*) {});
    dialog.resize(800, 600);
    ShowActive(dialog);
    dialog.SelectPageById(kDataGridsPageId);
    EXPECT_EQ(dialog.GetSubPage(), kDataGridsPageId);
    Screenshots(dialog, "tools_options");
    dialog.SelectPageById(kSQLScriptPageId);
    EXPECT_EQ(dialog.GetSubPage(), kSQLScriptPageId);
    // No page has this identifier. The SQL script page was current just before, so ending on the
    // first tab shows a real fallback and not a leftover.
    dialog.SelectPageById(99999);
    EXPECT_EQ(Child<QTabWidget>(dialog).currentIndex(), 0);
    EXPECT_EQ(dialog.GetSubPage(), kPreferencesPageId);

    dialog.SelectPageById(kDataGridsPageId);
    TypeInto(Child<QWidget>(dialog, "edLimitCount"), "250");
    Click(dialog, "OK");
    EXPECT_EQ(GetDBAProperties().DBAGrids()->LimitCount, 250);
}

// Writes a value with a line break followed by text shaped like a section header. The export test
// compares the complete list of sections, so a value written as it stands would show up as one
// more section.
class TFakeProfile : public IStorable {
public:
    void Store(TStorageItem& item) const override { item.Properties().WriteString("Script", "a\r\n[Injected]"); }
    void Restore(const TStorageItem&) override {}
};

TEST_F(Options, TheExportWritesOnlyTheChosenCategoriesAndProfiles) {
    const TScratchFolder folder;
    const TFakeProfile profile;
    GetDBAOptions().Formatter()->SelectColummLength = 55;
    // Both entries share one profile object, so their names alone tell which of them was exported.
    TfmExportSettings wizard(nullptr, {{"Kept", &profile}, {"Dropped", &profile}});
    ShowActive(wizard);
    TypeInto(Child<QLineEdit>(wizard, "edFileName"), folder.Path("out.ini"));
    Click(wizard, "Next >");
    for (const char* category : {"Appearance", "Editor and viewers"})
        Child<QListWidget>(wizard, "lbCategories")
            .findItems(category, Qt::MatchExactly)[0]
            ->setCheckState(Qt::Unchecked);
    Screenshots(wizard, "export_settings");
    Click(wizard, "Next >");
    // Row 1 is "Dropped", which leaves "Kept" as the one profile section expected in the file.
    Child<QListWidget>(wizard, "lbProfiles").item(1)->setCheckState(Qt::Unchecked);
    Click(wizard, "Next >");
    Click(wizard, "Ready");

    EXPECT_EQ(wizard.ModalResult(), mrOk);
    const TIniFile ini = TIniFile::Load(folder.Path("out.ini"));
    EXPECT_EQ(ini.SectionNames(), QStringList({"Options\\Formatter", "Profiles\\Kept"}));
    EXPECT_EQ(ini.ReadInteger("Options\\Formatter", "SelectColummLength"), 55);
}

} // namespace
} // namespace morvane
