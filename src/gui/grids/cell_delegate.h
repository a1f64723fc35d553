#pragma once

#include <QStyledItemDelegate>

namespace morvane {

class TCoreGuiController;

/// Draws the cells of a controller with their buttons, and gives each kind of column its editor.
class TCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TCellDelegate(TCoreGuiController& controller, QObject* parent);

    /// Runs a button of the cell, if it has that one and may be edited.
    void PressButton(const QModelIndex& cell, int button);
    /// The button of the cell under a point of the viewport, or -1.
    int ButtonAt(const QRect& cellRect, const QModelIndex& cell, const QPoint& point) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& cell) const override;
    void setEditorData(QWidget* editor, const QModelIndex& cell) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& cell) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& cell) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& cell) override;

private:
    int ButtonCount(const QModelIndex& cell) const;
    QRect ButtonRect(const QRect& cellRect, const QModelIndex& cell, int button) const;
    QWidget* NewChoiceEditor(QWidget* parent, const QModelIndex& cell) const;

    TCoreGuiController& controller_;
};

} // namespace morvane
