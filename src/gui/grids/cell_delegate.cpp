/*
 * Draws grid cells with a strip of buttons at their right edge and supplies the editors for them.
 * What a cell contains and whether it may be edited is asked of the controller each time, by row
 * and column. ButtonCount and ButtonRect set the geometry that painting, hit testing and tooltips
 * share, while the size hint and the editor's place reserve the same width. For editing,
 * createEditor picks a widget by the column's kind, and setEditorData and setModelData carry the
 * value in and out.
 */
#include "gui/grids/cell_delegate.h"

#include "gui/grids/gui_controller.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/tag_combo_box.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QToolTip>

namespace morvane {
namespace {

// Painting, hit testing, size hints and editor geometry all count in this width, so they stay
// aligned when it changes.
constexpr int kButtonWidth = 26;
constexpr int kCellPadding = 14;

bool IsChoice(const TObjectColumnInfo& column) {
    return column.Kind == TRowKind::Choice || column.Kind == TRowKind::EditableChoice;
}

} // namespace

// Only a reference is kept, so the controller must outlive the delegate.
TCellDelegate::TCellDelegate(TCoreGuiController& controller, QObject* parent)
    : QStyledItemDelegate(parent), controller_(controller) {}

// A cell that cannot be edited counts as having no buttons, which hides them, stops presses and
// gives their room back to the text.
int TCellDelegate::ButtonCount(const QModelIndex& cell) const {
    return controller_.CanEdit(cell) ? int(controller_.Column(cell.column()).Buttons.size()) : 0;
}

QRect TCellDelegate::ButtonRect(const QRect& cellRect, const QModelIndex& cell, int button) const {
    // QRect::right() is the last pixel inside, hence the + 1. In a cell 200 wide from 0 with two
    // buttons, they start at 200 - 52 = 148 and 200 - 26 = 174.
    const int left = cellRect.right() + 1 - (ButtonCount(cell) - button) * kButtonWidth;
    return {left, cellRect.top(), kButtonWidth, cellRect.height()};
}

int TCellDelegate::ButtonAt(const QRect& cellRect, const QModelIndex& cell, const QPoint& point) const {
    for (int button = 0; button < ButtonCount(cell); ++button) {
        if (ButtonRect(cellRect, cell, button).contains(point))
            return button;
    }
    return -1;
}

void TCellDelegate::PressButton(const QModelIndex& cell, int button) {
    if (button < 0 || button >= ButtonCount(cell))
        return;
    // The click handler may delete the object; the QPointer then becomes null instead of dangling
    // when it is passed on for the refresh.
    const QPointer<TCoreObject> object = controller_.ObjectAt(cell.row());
    RunGuarded([&] { Fire(controller_.Column(cell.column()).Buttons[button].OnClick, *object); });
    controller_.RefreshObject(object);
}

void TCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& cell) const {
    const TObjectColumnInfo& column = controller_.Column(cell.column());
    QStyleOptionViewItem content = option;
    // Keeps the text clear of the buttons: in the same cell of 200 the content ends at pixel 147,
    // just before the first button.
    content.rect.setRight(option.rect.right() - ButtonCount(cell) * kButtonWidth);
    // Greys a cell whose column offers editing or buttons but which is itself locked. Columns that
    // offer neither keep the usual colour.
    if ((column.Set || !column.Buttons.isEmpty()) && !controller_.CanEdit(cell))
        content.palette.setColor(QPalette::Text, option.palette.color(QPalette::Disabled, QPalette::Text));
    QStyledItemDelegate::paint(painter, content, cell);

    for (int button = 0; button < ButtonCount(cell); ++button) {
        QStyleOptionButton face;
        face.rect = ButtonRect(option.rect, cell, button).adjusted(1, 2, -2, -2);
        face.state = QStyle::State_Enabled;
        face.palette = option.palette;
        QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &face, painter, option.widget);
        const QIcon& own = column.Buttons[button].Icon;
        (own.isNull() ? ThemeIcon("view-more-horizontal-symbolic") : own)
            .paint(painter, QStyle::alignedRect(option.direction, Qt::AlignCenter, {16, 16}, face.rect));
    }
}

QSize TCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& cell) const {
    // A choice column gets one more button width, for the arrow of its combo box. With two buttons
    // that adds 14 + 26 + 52 = 92 pixels to the base width.
    const int arrow = IsChoice(controller_.Column(cell.column())) ? kButtonWidth : 0;
    return QStyledItemDelegate::sizeHint(option, cell) +
           QSize(kCellPadding + arrow + ButtonCount(cell) * kButtonWidth, 0);
}

QWidget* TCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& cell) const {
    const TObjectColumnInfo& column = controller_.Column(cell.column());
    if (IsChoice(column))
        return NewChoiceEditor(parent, cell);
    if (column.Kind == TRowKind::Integer) {
        auto* spin = new QSpinBox(parent);
        // A QSpinBox stops at 99 by default, which would cut larger values; the range here is 0 to
        // the largest int.
        spin->setMaximum(std::numeric_limits<int>::max());
        return spin;
    }
    auto* edit = new QLineEdit(parent);
    if (column.Kind == TRowKind::Password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QWidget* TCellDelegate::NewChoiceEditor(QWidget* parent, const QModelIndex& cell) const {
    const TObjectColumnInfo& column = controller_.Column(cell.column());
    QComboBox* box = column.AppendsItems ? new TTagComboBox(parent) : new QComboBox(parent);
    // The items are asked for anew for each editor, since they may depend on the row's object.
    RunGuarded([&] { box->addItems(column.Items(*controller_.ObjectAt(cell.row()))); });
    box->setEditable(column.Kind == TRowKind::EditableChoice);
    // Making a combo box editable installs a completer that fills in typed text from the items. It
    // is removed here, after setEditable, because that call creates it.
    if (box->isEditable())
        box->setCompleter(nullptr);
    // A picked item counts at once, without waiting for the focus to leave.
    auto* self = const_cast<TCellDelegate*>(this);
    // The signal commitData is not const, while this method is, hence the cast.
    Connect(box, &QComboBox::activated, self, [self, box] { emit self->commitData(box); });
    return box;
}

// For a fixed choice the model's edit value is the item's index; the other editors, an editable
// choice included, exchange their value through the base class.
void TCellDelegate::setEditorData(QWidget* editor, const QModelIndex& cell) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (box && !box->isEditable())
        box->setCurrentIndex(cell.data(Qt::EditRole).toInt());
    else
        QStyledItemDelegate::setEditorData(editor, cell);
}

// The counterpart of setEditorData: a fixed choice writes its index back. With nothing picked the
// index is -1, and the model is left as it was.
void TCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& cell) const {
    const auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || box->isEditable())
        QStyledItemDelegate::setModelData(editor, model, cell);
    else if (box->currentIndex() >= 0)
        model->setData(cell, box->currentIndex());
}

void TCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& cell) const {
    // Ends the editor where the buttons begin, so they stay visible and clickable during editing.
    editor->setGeometry(option.rect.adjusted(0, 0, -ButtonCount(cell) * kButtonWidth, 0));
}

// Shows a button's own hint when the mouse is over one, and otherwise the cell's usual tooltip.
bool TCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& cell) {
    const int button = ButtonAt(option.rect, cell, event->pos());
    if (button < 0)
        return QStyledItemDelegate::helpEvent(event, view, option, cell);
    QToolTip::showText(event->globalPos(), controller_.Column(cell.column()).Buttons[button].Hint);
    return true;
}

} // namespace morvane
