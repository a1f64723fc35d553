/// A grid that drops down from a cell to pick a row: Enter or a double-click accepts it, Escape closes it.
#pragma once

#include "gui/grids/data_grid/grid_frame.h"

namespace morvane {

class TfrmPopupGrid : public QWidget {
public:
    explicit TfrmPopupGrid(QWidget* parent = nullptr);

    TfrmcxGrid& GetGrid() const { return *grid_; }
    /// Binds the grid, read-only or not, and fits its columns.
    void SetDataSet(TDataSet* dataSet, bool readOnly);
    /// Closes the window that hosts the grid, without accepting.
    void ClosePopupWindow();
    /// Accepts the chosen row; with none chosen, closes as ClosePopupWindow does.
    void Accept();
    /// The values refer to no row: none is shown as chosen.
    void ChooseNoRow();

    /// The popup closed; accepted when a row was chosen.
    std::function<void(TfrmPopupGrid& popup, bool accepted)> OnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Close(bool accepted);
    TfrmcxGrid* grid_;
};

/// Shows a widget in a window that drops down below the anchor and closes when the user clicks elsewhere; a sizing
/// grip at its bottom right resizes it. The widget is lent: when the window closes it gets no parent again, is hidden,
/// and onClosed runs.
void DropDownBelow(QWidget& anchor, QWidget& content, std::function<void()> onClosed = {});

} // namespace morvane
