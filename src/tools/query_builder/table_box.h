/// One table of a query's diagram: a title above the list of its fields.
#pragma once

#include "tools/query_builder/query_model.h"

#include <QGraphicsItem>

namespace morvane {

/// It only paints and measures; the diagram handles the input. Points are in the scene.
class TTableBox : public QGraphicsItem {
public:
    TTableBox(TBuilderQuery& query, int table, QStringList fields, const QWidget& view, QColor color);

    /// The first is "*".
    const QStringList& Fields() const { return fields_; }
    QRect Bounds() const { return bounds_; }
    void SetBounds(const QRect& bounds);
    QSize NaturalSize() const;

    /// -1 on the title, or below the last field.
    int RowAt(const QPointF& point) const;
    bool IsOnTick(const QPointF& point) const;
    bool IsOnCorner(const QPointF& point) const;
    /// The height of the field's row; that of the nearest edge while it is scrolled away, or of the title.
    qreal FieldY(const QString& field) const;

    /// -1 for none.
    int CurrentRow() const { return currentRow_; }
    void SetCurrent(bool current, int row);
    int FirstRow() const { return firstRow_; }
    void Scroll(int rows);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString Title() const;
    int RowHeight() const;
    int VisibleRows() const;
    QRect RowRect(int row) const;
    void PaintRow(QPainter& painter, int row) const;

    TBuilderQuery& query_;
    int table_;
    QStringList fields_;
    const QWidget& view_;
    QColor color_;
    /// A copy, since the scene asks for it even after the table has left the query.
    QRect bounds_;
    int firstRow_ = 0;
    int currentRow_ = -1;
    bool current_ = false;
};

} // namespace morvane
