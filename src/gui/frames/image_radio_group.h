#pragma once

#include "gui/frames/frame_base.h"

class QButtonGroup;
class QGridLayout;

namespace morvane {

/// Radio buttons with a picture each, filled column by column.
class TfrmImageRadioGroup : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmImageRadioGroup(int columns = 1, QWidget* parent = nullptr);

    void AddItem(const QString& caption, const QIcon& image);
    /// Puts a control that belongs to the last item below it. Call it once all items are there.
    void SetTrailingControl(QWidget* control);
    int Count() const;
    /// -1 while nothing is chosen. A group that is shown in that state chooses its first item.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QAbstractButton* Button(int index) const;

    /// Fires for changes by the program too.
    std::function<void()> OnChange;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int RowCount() const;
    void Arrange();

    int columns_;
    QGridLayout* grid_;
    QButtonGroup* buttons_;
};

} // namespace morvane
