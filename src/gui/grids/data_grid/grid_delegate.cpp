/*
 * Paints the cells of the data grid and edits them in place, each by the editor kind of its
 * column. An edit runs through createEditor, setEditorData and setModelData: the editor is made,
 * filled from the model and read back, and the text it showed at the start is kept on it so that
 * an untouched editor writes nothing. Moments pass through ShowMoment and MomentText, which bridge
 * the gap between the editor's milliseconds and the stored microseconds. Group rows take a path of
 * their own in paint and editorEvent. Buttons and popups are handed to the callbacks
 * OnButtonClick, OnPopupRequest and OnPopupClosed, and do nothing while these are unset.
 */
#include "gui/grids/data_grid/grid_delegate.h"

#include "gui/grids/data_grid/calculator_pad.h"
#include "widgets/guard.h"

#include "gui/grids/data_grid/grid_model.h"
#include "gui/grids/data_grid/popup_grid.h"
#include "gui/grids/data_grid/value_set_box.h"
#include "platform/errors.h"
#include "platform/system/clock.h"
#include "widgets/edits.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace morvane {
namespace {

// Characters that an editor with a button shows at least.
constexpr int kLeastEditorChars = 6;

constexpr char kIsoDate[] = "yyyy-MM-dd";
constexpr char kIsoTime[] = "HH:mm:ss.zzz";
constexpr char kIsoTimestamp[] = "yyyy-MM-dd HH:mm:ss.zzz";
/// The editor's property that holds what it gave back when it opened.
constexpr char kShownText[] = "shownText";

QLineEdit* CreateTextEdit(QWidget* parent, const TColumnInfo& column) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    ApplyTextOptions(*edit, column);
    return edit;
}

/// Numbers are typed as text, so that 64-bit integers and exact decimals keep every digit.
void AcceptNumbers(QLineEdit* edit, bool fractions) {
    // Every part of the patterns is optional, so an emptied box passes and a number can be typed
    // from its first character on. The decimal sign is a point, whatever the locale.
    static const QRegularExpression integer(R"(-?\d*)");
    static const QRegularExpression decimal(R"(-?\d*(\.\d*)?([eE][-+]?\d*)?)");
    edit->setValidator(new QRegularExpressionValidator(fractions ? decimal : integer, edit));
    edit->setAlignment(Qt::AlignRight);
}

QDateTimeEdit* CreateMomentEdit(QWidget* parent, TEditorKind kind) {
    // The cast gives both branches of the inner choice one type; without it the conditional has no
    // common pointer type.
    QDateTimeEdit* edit = kind == TEditorKind::Date   ? new QDateEdit(parent)
                          : kind == TEditorKind::Time ? static_cast<QDateTimeEdit*>(new QTimeEdit(parent))
                                                      : new QDateTimeEdit(parent);
    edit->setFrame(false);
    edit->setCalendarPopup(kind != TEditorKind::Time);
    edit->setDisplayFormat(MomentFormat(kind));
    return edit;
}

} // namespace

void ApplyTextOptions(QLineEdit& edit, const TColumnInfo& column) {
    // Only the two text kinds are limited to the field's size. A numeric editor takes any length,
    // and a size of 0 means unknown and sets no limit.
    if (column.DataSize > 0 &&
        (column.EditorKind == TEditorKind::Text || column.EditorKind == TEditorKind::UnicodeText))
        edit.setMaxLength(column.DataSize);
    if (column.PasswordEcho)
        edit.setEchoMode(QLineEdit::Password);
    if (column.CharCase != TCharCase::Normal)
        SetLetterCase(edit, column.CharCase == TCharCase::Upper ? TLetterCase::Upper : TLetterCase::Lower);
}

TGridCellDelegate::TGridCellDelegate(TGridDataModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// The grid's column number is also the position in the column list, so the two must stay in step;
// a number outside the list throws.
const TColumnInfo& TGridCellDelegate::Column(const QModelIndex& index) const {
    return model_.Columns()->GetItem(index.column());
}

bool TGridCellDelegate::ShowsButton(const TColumnInfo& column) {
    return column.HasButton || column.EditorKind == TEditorKind::Popup;
}

// Shared by paint and editorEvent, so that the place that takes the click is the place where the
// button is drawn. A cell 100 wide and 24 high, from (0, 0), has right() 99: the button is 18
// square, at x 81 and 3 below the top.
QRect TGridCellDelegate::ButtonRect(const QRect& cell) {
    const int size = std::min(cell.height(), 18);
    return {cell.right() - size, cell.top() + (cell.height() - size) / 2, size, size};
}

QWidget* TGridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const TColumnInfo& column = Column(index);
    switch (column.EditorKind) {
    // A null editor means that the cell opens none in place.
    case TEditorKind::CheckBox:
    case TEditorKind::Blob:
    case TEditorKind::InlineImage: return nullptr;
    case TEditorKind::Spin: {
        QLineEdit* edit = CreateTextEdit(parent, column);
        AcceptNumbers(edit, false);
        return edit;
    }
    case TEditorKind::Calculator:
    case TEditorKind::CurrencyCalculator: {
        QLineEdit* edit = CreateTextEdit(parent, column);
        AcceptNumbers(edit, true);
        AddCalculatorButton(*edit);
        return edit;
    }
    case TEditorKind::Date:
    case TEditorKind::Time:
    case TEditorKind::DateTime:
    case TEditorKind::UnixDateTime: return CreateMomentEdit(parent, column.EditorKind);
    case TEditorKind::ComboBox:
    case TEditorKind::ImageComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setFrame(false);
        combo->addItems(column.ValueList);
        combo->setEditable(!column.FixedList);
        return combo;
    }
    case TEditorKind::CheckComboBox: return new TValueSetBox(column.ValueList, column.ValueDelimiter, parent);
    case TEditorKind::Popup: return CreatePopupEdit(parent, index);
    default: {
        QLineEdit* edit = CreateTextEdit(parent, column);
        if (column.HasButton) {
            QAction* button = edit->addAction(QIcon::fromTheme("document-edit"), QLineEdit::TrailingPosition);
            button->setToolTip(tr("Edit in a window"));
            // The row and column are copied as numbers, since a model index is only good for the
            // moment and must not be kept until a click.
            Connect(button, &QAction::triggered, this, [this, row = index.row(), col = index.column()] {
                if (OnButtonClick)
                    OnButtonClick(row, col);
            });
        }
        return edit;
    }
    }
}

void TGridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    // The base call comes first, because it gives the editor the width that is compared below.
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // The editor stays in its cell, over no other value; in a column too narrow for the button and a few characters
    // the text takes the whole cell, and the button gives way.
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || edit->actions().isEmpty())
        return;
    // Six average characters and one and a half cell heights for the button: with characters 7
    // wide and a cell 20 high that is 42 + 30 = 72, so a column 60 wide hides the button.
    const int least = edit->fontMetrics().averageCharWidth() * kLeastEditorChars + option.rect.height() * 3 / 2;
    for (QAction* action : edit->actions())
        action->setVisible(editor->width() >= least);
}

QWidget* TGridCellDelegate::CreatePopupEdit(QWidget* parent, const QModelIndex& index) const {
    QLineEdit* edit = CreateTextEdit(parent, Column(index));
    QAction* drop = edit->addAction(QIcon::fromTheme("go-down"), QLineEdit::TrailingPosition);
    drop->setToolTip(tr("Choose from the referenced table"));
    Connect(drop, &QAction::triggered, this, [this, edit, row = index.row(), column = index.column()] {
        // Without a handler, or when it gives null, nothing drops down and OnPopupClosed is not
        // called.
        QWidget* content = OnPopupRequest ? OnPopupRequest(row, column) : nullptr;
        if (content)
            DropDownBelow(*edit, *content, [this] {
                if (OnPopupClosed)
                    OnPopupClosed();
            });
    });
    return edit;
}

void TGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    ShowValue(editor, index);
    // What the editor gives back untouched: an editor that shows less than the value holds (the milliseconds of a
    // timestamp, a NULL date as today) would otherwise write its shorter form over the value.
    if (const std::optional<QString> text = EditorText(editor, index))
        editor->setProperty(kShownText, *text);
}

// Fills the editor by its widget type; a NULL shows as empty text, except in a moment editor,
// which has no empty state and shows the present moment.
void TGridCellDelegate::ShowValue(QWidget* editor, const QModelIndex& index) const {
    const TValue value = model_.CellValue(index.row(), index.column());
    if (auto* moment = qobject_cast<QDateTimeEdit*>(editor))
        return ShowMoment(*moment, value, Now());
    const QString text = value.IsNull() ? QString() : value.ToText();
    if (auto* check = dynamic_cast<TValueSetBox*>(editor))
        return check->SetText(text);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int found = combo->findText(text);
        // A fixed list that lacks the value is set to -1, so that it shows no choice rather than a
        // wrong one. An editable box shows the value as typed text instead.
        if (found >= 0 || !combo->isEditable())
            combo->setCurrentIndex(found);
        else
            combo->setEditText(text);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

// Read once when the editor opens and again when it closes, so that setModelData compares texts
// made in the same way. A widget of another type gives nullopt, and nothing is written.
std::optional<QString> TGridCellDelegate::EditorText(QWidget* editor, const QModelIndex& index) const {
    const TEditorKind kind = Column(index).EditorKind;
    if (auto* moment = qobject_cast<QDateTimeEdit*>(editor))
        return MomentText(*moment, kind);
    if (auto* check = dynamic_cast<TValueSetBox*>(editor))
        return check->Text();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        return edit->text();
    return std::nullopt;
}

// Writes only a real change. A NULL date opened as today and left alone stays NULL, and a
// timestamp ending in .123456, shown as .123, keeps its last digits. An empty text over a NULL is
// not written either, so the NULL does not become an empty string.
void TGridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const std::optional<QString> text = EditorText(editor, index);
    if (!text || editor->property(kShownText).toString() == *text)
        return;
    const TValue before = model_.CellValue(index.row(), index.column());
    if (text->isEmpty() && before.IsNull())
        return;
    const auto* moment = qobject_cast<QDateTimeEdit*>(editor);
    // Unlike EditorText, this form is given the value before the edit, so that it can put back the
    // microseconds that the editor cannot show.
    model->setData(index, moment ? MomentText(*moment, Column(index).EditorKind, before) : *text);
}

const char* MomentFormat(TEditorKind kind) {
    // The milliseconds are shown, so that what is typed is what is stored.
    return kind == TEditorKind::Date ? kIsoDate : kind == TEditorKind::Time ? kIsoTime : kIsoTimestamp;
}

// The value's own kind decides, not the column's: a date sets only the date part and a time only
// the time part. A value that cannot be converted shows the fallback moment instead of letting the
// error out.
void ShowMoment(QDateTimeEdit& edit, const TValue& value, const QDateTime& otherwise) {
    try {
        switch (value.Kind()) {
        case TValueKind::Null: return edit.setDateTime(otherwise);
        case TValueKind::Date: return edit.setDate(value.ToDate().ToQt());
        case TValueKind::Time: return edit.setTime(value.ToTime().ToQt());
        default: return edit.setDateTime(value.ToTimestamp().ToQt());
        }
    } catch (const EConvertError&) {
        edit.setDateTime(otherwise);
    }
}

QString MomentText(const QDateTimeEdit& edit, TEditorKind kind) {
    switch (kind) {
    case TEditorKind::Date: return edit.date().toString(kIsoDate);
    case TEditorKind::Time: return edit.time().toString(kIsoTime);
    default: return edit.dateTime().toString(kIsoTimestamp);
    }
}

// Gives the edited moment with the old microseconds where they still apply. Date and Unix columns,
// a former NULL and a former value that is no moment give just the text shown.
QString MomentText(const QDateTimeEdit& edit, TEditorKind kind, const TValue& before) {
    const QString shown = MomentText(edit, kind);
    TTime time;
    try {
        if (kind == TEditorKind::Date || kind == TEditorKind::UnixDateTime || before.IsNull())
            return shown;
        time = before.Kind() == TValueKind::Time ? before.ToTime() : before.ToTimestamp().Time;
    } catch (const EConvertError&) {
        return shown;
    }
    // Microsecond counts within the second. For 123456 the remainder 456 is what the editor hid,
    // and 123456 / 1000 = 123 is what it showed. If its milliseconds are still 123, the 456 is
    // kept, even when the hour or date was changed; if they are now 500, the text shown is taken
    // as it stands.
    if (time.Microsecond % 1000 == 0 || time.Microsecond / 1000 != edit.time().msec())
        return shown;
    TTime kept = TTime::FromQt(edit.time());
    kept.Microsecond = time.Microsecond;
    return kind == TEditorKind::Time ? kept.ToIso() : TTimestamp{TDate::FromQt(edit.date()), kept}.ToIso();
}

// INT_MAX leaves one side unbounded, so that the other alone sets the scale. An image of 200 by
// 100 in a cell of 100 by 80 becomes 100 by 50 for FitWidth and FitVisible, 160 by 80 for
// FitHeight, and stays 200 by 100 for Original. It is centred, so a larger one sticks out on both
// sides.
QRect FitImage(QSize image, const QRect& cell, TImageFitMode mode) {
    if (image.isEmpty())
        return {};
    QSize size = image;
    switch (mode) {
    case TImageFitMode::Original: break;
    case TImageFitMode::FitWidth: size = image.scaled(cell.width(), INT_MAX, Qt::KeepAspectRatio); break;
    case TImageFitMode::FitHeight: size = image.scaled(INT_MAX, cell.height(), Qt::KeepAspectRatio); break;
    case TImageFitMode::FitVisible: size = image.scaled(cell.size(), Qt::KeepAspectRatio); break;
    }
    QRect placed({0, 0}, size);
    placed.moveCenter(cell.center());
    return placed;
}

void TGridCellDelegate::PaintImage(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const TValue value = model_.CellValue(index.row(), index.column());
    const QImage image = value.IsNull() ? QImage() : QImage::fromData(value.ToBytes());
    if (image.isNull())
        return;
    // The clip cuts off an image larger than its cell; save and restore keep the clip and the
    // smoothing from reaching the cells painted next.
    painter->save();
    painter->setClipRect(option.rect);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(FitImage(image.size(), option.rect.adjusted(1, 1, -1, -1), Column(index).FitMode), image);
    painter->restore();
}

void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const {
    QStyleOptionViewItem option = given;
    if (Stripes.isValid() && option.features.testFlag(QStyleOptionViewItem::Alternate)) {
        painter->fillRect(option.rect, Stripes);
        // The scheme's text may not read on the grid's own stripe, such as a light one in the dark scheme.
        option.palette.setColor(QPalette::Text, Stripes.lightnessF() > 0.5 ? Qt::black : Qt::white);
    }
    // A group row has a level of 0 or more. A missing value would also turn into 0, so the model
    // must answer this role with a negative number for ordinary rows.
    if (index.data(TGridDataModel::GroupLevelRole).toInt() >= 0) {
        QStyleOptionViewItem group = option;
        initStyleOption(&group, index);
        group.backgroundBrush = Stripes.isValid() ? QBrush(Stripes) : option.palette.alternateBase();
        const int level = index.data(TGridDataModel::GroupLevelRole).toInt();
        const bool open = model_.IsGroupExpanded(index.row());
        // The arrow goes in after initStyleOption, which sets the text from the model. Level 2 is
        // indented by 8 spaces.
        group.text = QString(level * 4, u' ') + (open ? "\u25BE " : "\u25B8 ") + group.text;
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &group, painter, option.widget);
        return;
    }
    const TColumnInfo& column = Column(index);
    // Only this copy is narrowed, for the text; option keeps the full cell, from which the image,
    // the icon and the button are placed.
    QStyleOptionViewItem cell = option;
    if (ShowsButton(column) && (option.state & QStyle::State_HasFocus))
        cell.rect.setRight(ButtonRect(option.rect).left() - 1);
    // The picture of a BLOB stands before its text, "(BLOB)", and not over it.
    const bool blobIcon = column.EditorKind == TEditorKind::Blob && column.BlobPaintStyle == TBlobPaintStyle::Icon &&
                          !model_.CellValue(index.row(), index.column()).IsNull();
    // In a row 20 high the icon is 16 square and starts 2 from the left, and the text starts at
    // 20, which leaves 2 between them.
    const int iconSize = std::min(option.rect.height() - 2, 16);
    if (blobIcon)
        cell.rect.setLeft(cell.rect.left() + iconSize + 4);
    QStyledItemDelegate::paint(painter, cell, index);
    if (column.EditorKind == TEditorKind::InlineImage)
        PaintImage(painter, option, index);
    if (blobIcon)
        QIcon::fromTheme("text-x-generic")
            .paint(painter, QRect(option.rect.left() + 2, option.rect.top() + 1, iconSize, iconSize));
    if (ShowsButton(column) && (option.state & QStyle::State_HasFocus)) {
        QStyleOptionButton button;
        button.rect = ButtonRect(option.rect);
        button.text = column.EditorKind == TEditorKind::Popup ? "\u25BE" : "\u2026";
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
}

bool TGridCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    // Group rows are handled first, and true stops the event there, so a click on one never
    // reaches the column's button or the base class.
    if (event->type() == QEvent::MouseButtonRelease && index.data(TGridDataModel::GroupLevelRole).toInt() >= 0) {
        model_.SetGroupExpanded(index.row(), !model_.IsGroupExpanded(index.row()));
        return true;
    }
    // The same conditions as in paint: the button is drawn only in the cell with the focus, and
    // only there does it take a click.
    if (event->type() == QEvent::MouseButtonRelease && ShowsButton(Column(index)) &&
        (option.state & QStyle::State_HasFocus) &&
        ButtonRect(option.rect).contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        if (OnButtonClick)
            OnButtonClick(index.row(), index.column());
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace morvane
