#include "gui/manager/dba_form_manager.h"
#include "platform/system/registry.h"
#include "support/gui_test.h"
#include "tools/reports/database_report.h"
#include "tools/reports/report_forms.h"
#include "tools/reports/report_styles.h"
#include "tools/reports/style_editor.h"

#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace morvane {
namespace {

using ReportStyleEditor = TGuiTest;

int IndexOf(const TfrmStyleEditor& editor, const QString& caption) {
    const auto found = editor.List().findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? -1 : editor.List().row(found.front());
}

TEST_F(ReportStyleEditor, OffersWhatEachStyleUsesAndEditsTheReport) {
    TDBAFormManager forms;
    RegisterReportForms(forms.Factories);
    const std::shared_ptr<TDatabaseReport> made = forms.CreateDatabaseReport();
    TDatabaseReport& report = *made;
    DriveModal([&] { forms.EditReportStyles(report); },
               [&](QWidget& window) {
                   auto& dialog = static_cast<TfmReportStyleEditor&>(window);
                   window.resize(800, 600);
                   TfrmStyleEditor& editor = dialog.Editor();
                   EXPECT_EQ(editor.List().count(), 20);
                   EXPECT_EQ(dialog.windowTitle(), "Report Style Editor");
                   EXPECT_FALSE(dialog.OkButton()->isVisible());
                   EXPECT_EQ(dialog.CancelButton()->text(), "Close");

                   editor.Select(IndexOf(editor, "Table"));
                   EXPECT_FALSE(editor.FontEnabled());
                   EXPECT_FALSE(editor.BackgroundEnabled());
                   EXPECT_TRUE(editor.BorderEnabled());
                   editor.Select(IndexOf(editor, "Page Body"));
                   EXPECT_FALSE(editor.FontEnabled());
                   EXPECT_TRUE(editor.BackgroundEnabled());
                   EXPECT_FALSE(editor.BorderEnabled());
                   editor.Select(IndexOf(editor, "Page Title"));
                   EXPECT_TRUE(editor.SizeEnabled());
                   // The face that the style names, not the font that stands in for it here.
                   EXPECT_EQ(editor.findChild<QFontComboBox*>()->currentText(), "Courier New");

                   auto* size = editor.findChild<QSpinBox*>();
                   ASSERT_TRUE(size);
                   size->setValue(22);
                   EXPECT_EQ(report.PageTitle->Font.Size, 22);
                   for (QToolButton* flag : editor.findChildren<QToolButton*>()) {
                       if (flag->text() == "B")
                           Click(*flag);
                   }
                   EXPECT_FALSE(report.PageTitle->Font.Bold);
                   EXPECT_EQ(report.PageTitle->Font.Name, "Courier New");
                   Screenshots(window, "report_style_editor");

                   // A click on a part of the miniature page selects its style.
                   for (const auto& [text, caption] : {std::pair{"public", "Link"}, {"table1", "Table Cell"}}) {
                       for (QLabel* label : editor.Preview().findChildren<QLabel*>()) {
                           if (label->text() == text)
                               QTest::mouseClick(label, Qt::LeftButton);
                       }
                       EXPECT_EQ(editor.List().currentItem()->text(), caption);
                   }

                   Click(window, "Save As Default");
                   Click(window, "Restore Styles");
                   EXPECT_EQ(report.PageTitle->Font.Size, 16);
                   EXPECT_TRUE(report.PageTitle->Font.Bold);
                   EXPECT_EQ(editor.List().count(), 20);
               });
    // Sizes are not stored; the rest comes back in the next report that the form manager makes.
    const std::shared_ptr<TDatabaseReport> next = forms.CreateDatabaseReport();
    EXPECT_FALSE(next->PageTitle->Font.Bold);
    EXPECT_EQ(next->PageTitle->Font.Size, 16);
}

TEST_F(ReportStyleEditor, StylesLookedAtButNotChangedAreStoredAndComeBackAsTheyWere) {
    TDBAFormManager forms;
    RegisterReportForms(forms.Factories);
    const std::shared_ptr<TDatabaseReport> made = forms.CreateDatabaseReport();
    const std::shared_ptr<TDatabaseReport> fresh = forms.CreateDatabaseReport();
    DriveModal([&] { forms.EditReportStyles(*made); },
               [&](QWidget& window) {
                   auto& dialog = static_cast<TfmReportStyleEditor&>(window);
                   for (int row = 0; row < dialog.Editor().List().count(); ++row)
                       dialog.Editor().Select(row);
                   Click(window, "Save As Default");
                   Click(window, "Close");
               });
    const TElementStyleList& after = made->Document.Styles;
    const TElementStyleList& before = fresh->Document.Styles;
    ASSERT_EQ(after.Count(), before.Count());
    for (int index = 0; index < after.Count(); ++index) {
        const TElementStyle& a = *after.Item(index);
        const TElementStyle& b = *before.Item(index);
        SCOPED_TRACE(b.Name.toStdString());
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_TRUE(a.Font == b.Font) << a.Font.Name.toStdString() << " " << a.Font.Size << " vs "
                                      << b.Font.Name.toStdString() << " " << b.Font.Size;
        EXPECT_EQ(a.BackColor, b.BackColor);
        EXPECT_TRUE(a.Border == b.Border);
        EXPECT_EQ(a.Align, b.Align);
        EXPECT_EQ(a.FontSizeUnit, b.FontSizeUnit);
    }
    // Every style is stored whole, and the next report reads back what the first one had.
    const TRegistryKey key(ReportStylesKeyPath() + "\\PageTitle");
    EXPECT_EQ(key.ValueNames().size(), 9) << key.ValueNames().join(",").toStdString();
    const std::shared_ptr<TDatabaseReport> next = forms.CreateDatabaseReport();
    for (int index = 0; index < next->Document.Styles.Count(); ++index) {
        const TElementStyle& a = *next->Document.Styles.Item(index);
        const TElementStyle& b = *before.Item(index);
        SCOPED_TRACE("loaded " + b.Name.toStdString());
        EXPECT_TRUE(a.Font == b.Font) << a.Font.Name.toStdString() << " vs " << b.Font.Name.toStdString();
        EXPECT_EQ(a.BackColor, b.BackColor);
        EXPECT_TRUE(a.Border == b.Border);
    }
}

} // namespace
} // namespace morvane
