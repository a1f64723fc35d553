#pragma once

#include "gui/frames/frame_base.h"
#include "gui/grids/gui_controller.h"

class QTableView;

namespace morvane {

/// Shows a controller as a grid. The current object stays current when the collection changes.
/// Ctrl+Enter presses the first button of the current cell, Ctrl+Shift+Enter the second.
class TfrmCoreGridPresentation : public TfrmBase {
    Q_OBJECT

public:
    /// A controller without a parent becomes the frame's.
    explicit TfrmCoreGridPresentation(TCoreGuiController* controller, QWidget* parent = nullptr);
    ~TfrmCoreGridPresentation() override;

    TCoreGuiController& Controller() const { return *controller_; }
    QTableView* View() const;

    /// Shown while there are no rows.
    void SetEmptyText(const QString& text);
    void SetMultiSelect(bool multiSelect);

    TCoreObject* CurrentObject() const { return current_; }
    void SetCurrentObject(const TCoreObject* object);
    /// In the order of the rows.
    QList<TCoreObject*> SelectedObjects() const;
    /// Takes over what is being typed into a cell.
    void EndEditing();
    void PressCellButton(const TCoreObject* object, const QString& column, int button = 0);
    /// Sizes the columns to their content, as happens by itself when rows or columns come and go.
    void FitColumns();

    void ApplySettings() override;

    std::function<void()> OnCurrentChanged;
    std::function<void(TCoreObject& object)> OnDoubleClick;

private:
    class TView;

    void TrackCurrent();
    void RestoreCurrent();

    TCoreGuiController* controller_;
    TView* view_;
    QPointer<TCoreObject> current_;
    int currentRow_ = -1;
};

} // namespace morvane
