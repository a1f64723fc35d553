/// Shows one query's tables as boxes with ticked fields, and its links as lines between them.
#pragma once

#include "tools/query_builder/query_model.h"

#include <QGraphicsView>

class QMenu;

namespace morvane {

class TTableBox;

/// A box is moved by its title and sized by its corner. Dragging a field onto one of another table links them.
class TQueryDiagram : public QGraphicsView {
    Q_OBJECT

public:
    explicit TQueryDiagram(QWidget* parent = nullptr);

    /// The fields of a table, as SQL names.
    std::function<QStringList(const TQueryTable& table)> OnGetFields;
    /// The user has changed the query.
    std::function<void()> OnChange;
    /// Adds the owner's commands to the menu of the empty ground.
    std::function<void(QMenu& menu)> OnFillMenu;

    /// Borrows the query, and places those of its tables that have no place yet.
    void ShowQuery(TBuilderQuery* query);
    /// The colour behind the fields; an invalid one follows the palette.
    void SetTableColor(const QColor& color) { tableColor_ = color; }
    /// The middle of a field's row, or of the title for an empty name, in the viewport.
    QPoint FieldPosition(int table, const QString& field) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    enum class TDrag { None, Move, Resize, Link };
    struct TLinkPlace {
        int table;
        int link;
    };

    void Place(TTableBox& box);
    void Changed();
    void Focus(int table, int row);
    int BoxAt(const QPointF& point) const;
    QPainterPath LinkPath(TLinkPlace place) const;
    std::optional<TLinkPlace> LinkAt(const QPointF& point) const;
    void DrawLink(QPainter& painter, TLinkPlace place) const;
    void Toggle(int table, int row);
    void FillTableMenu(QMenu& menu, int table);
    void FillLinkMenu(QMenu& menu, TLinkPlace place);
    void AddChange(QMenu& menu, const QString& caption, std::function<void()> change, bool checked = false);

    TBuilderQuery* query_ = nullptr;
    QList<TTableBox*> boxes_;
    QColor tableColor_;
    int currentTable_ = -1;
    TDrag drag_ = TDrag::None;
    QPointF dragStart_, dragEnd_;
    QRect boundsAtDragStart_;
};

} // namespace morvane
