/// A fixture for the wizards that pick data sources and show them above their columns.
#pragma once

#include "gui/grids/grid_presentation.h"
#include "gui/objects/select_objects.h"
#include "support/wizard_support.h"

#include <QTableView>

namespace morvane {

// Drives a source-picking wizard through real clicks and key presses, and reads its grids back
// through their controllers. Cells are addressed by row and column name, which one helper turns
// into the model index that the others read, click, edit or set.
class TSourceListWizardTest : public TWizardTest {
protected:
    static void Next(const QWidget& wizard) { Click(wizard, "Next >"); }

    // The click returns only after the modal dialog closes, so the second function does the
    // choosing while the first still runs.
    static void AddSources(const QWidget& wizard, const QStringList& names) {
        DriveModal([&] { Click(wizard, "Add data sources..."); },
                   [&](QWidget& dialog) {
                       for (const QString& name : names)
                           EXPECT_TRUE(dynamic_cast<TfmSelectObjects&>(dialog).Choose(name)) << name;
                       // Without this click the driver would hide the dialog, which counts as
                       // Cancel.
                       Click(dialog, "OK");
                   });
    }

    /// "frmSources", "frmItems" or "frmDetails".
    static TfrmCoreGridPresentation& Grid(const QWidget& wizard, const QString& name) {
        return Child<TfrmCoreGridPresentation>(wizard, name);
    }

    static QModelIndex Cell(const TfrmCoreGridPresentation& grid, int row, const QString& column) {
        return grid.Controller().index(row, grid.Controller().ColumnIndex(column));
    }

    static QStringList Column(const TfrmCoreGridPresentation& grid, const QString& column) {
        QStringList values;
        for (int row = 0; row < grid.Controller().rowCount(); ++row)
            values << Cell(grid, row, column).data().toString();
        return values;
    }

    static void ClickCell(const TfrmCoreGridPresentation& grid, int row, const QString& column) {
        QTableView* view = grid.View();
        // The cell's rectangle is in viewport coordinates, so the viewport has to receive the
        // click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(Cell(grid, row, column)).center());
        Settle();
    }

    /// Leaves the cell's editor open, and answers it.
    static QWidget& TypeIntoCell(const TfrmCoreGridPresentation& grid, int row, const QString& column,
                                 const QString& text) {
        const QModelIndex cell = Cell(grid, row, column);
        grid.View()->setFocus();
        // F2 edits the current cell, so this must come before the key press.
        grid.View()->setCurrentIndex(cell);
        QTest::keyClick(grid.View(), Qt::Key_F2);
        QWidget* editor = grid.View()->indexWidget(cell);
        MORVANE_ASSERT(editor != nullptr);
        TypeInto(*editor, text);
        return *editor;
    }

    // Unticks the row through the model, not with the mouse.
    static void Exclude(const TfrmCoreGridPresentation& grid, int row) {
        EXPECT_TRUE(grid.Controller().setData(Cell(grid, row, "include"), Qt::Unchecked, Qt::CheckStateRole));
        Settle();
    }

    void SaveTemplate(const QWidget& wizard, const QString& fileName) {
        // Queued first, because the dialog takes its answer while the action runs; any answers
        // left over are dropped.
        dialogs_.Texts = {fileName};
        Choose(wizard, "aSaveTemplate");
    }
};

} // namespace morvane
