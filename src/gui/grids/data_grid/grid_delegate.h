/// The cell editors of the data grid, chosen by each column's editor kind, and the painting of inline images,
/// BLOB icons and cell buttons.
#pragma once

#include "gui/grids/data_grid/grid_columns.h"

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class QDateTimeEdit;
class QLineEdit;

namespace morvane {

class TGridDataModel;

class TGridCellDelegate : public QStyledItemDelegate {
public:
    explicit TGridCellDelegate(TGridDataModel& model, QObject* parent = nullptr);

    /// The button of a cell was pressed, or its popup is wanted.
    std::function<void(int row, int column)> OnButtonClick;
    /// The widget that a popup cell drops down; null for none.
    std::function<QWidget*(int row, int column)> OnPopupRequest;
    std::function<void()> OnPopupClosed;
    /// Row height of inline images, so that the pictures can be scaled before the view asks.
    int ImageRowHeight = 0;
    /// The colour of every other row, when the grid has one of its own.
    QColor Stripes;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    /// Where the button of a cell is drawn.
    static QRect ButtonRect(const QRect& cell);
    /// Whether a cell of the column shows a button.
    static bool ShowsButton(const TColumnInfo& column);

private:
    const TColumnInfo& Column(const QModelIndex& index) const;
    void ShowValue(QWidget* editor, const QModelIndex& index) const;
    /// The text that the editor holds, as the model takes it; none for an editor that gives no text.
    std::optional<QString> EditorText(QWidget* editor, const QModelIndex& index) const;
    QWidget* CreatePopupEdit(QWidget* parent, const QModelIndex& index) const;
    void PaintImage(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    TGridDataModel& model_;
};

/// What a column's description asks of a text editor: its length, password echo and character case.
void ApplyTextOptions(QLineEdit& edit, const TColumnInfo& column);

/// Shows a date, time or timestamp to the millisecond; NULL and what is no moment show `otherwise`.
void ShowMoment(QDateTimeEdit& edit, const TValue& value, const QDateTime& otherwise);
/// The editor's moment as the ISO text that a field of the kind takes.
QString MomentText(const QDateTimeEdit& edit, TEditorKind kind);
/// The same for storing over `before`: the editor shows milliseconds, so while its millisecond is still the one of
/// `before`, the microseconds of `before` stay.
QString MomentText(const QDateTimeEdit& edit, TEditorKind kind, const TValue& before);
/// The display format of a moment editor of the kind, to the millisecond.
const char* MomentFormat(TEditorKind kind);

/// Scales a picture into a cell as the fit mode says.
QRect FitImage(QSize image, const QRect& cell, TImageFitMode mode);

} // namespace morvane
