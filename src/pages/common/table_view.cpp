#include "pages/common/table_view.h"

#include "gui/forms/dialog.h"
#include "platform/data/dataset.h"
#include "widgets/palettes.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace morvane {

namespace {

constexpr int kLongestCellText = 1000;
constexpr int kWidestColumn = 320;

QStandardItem* NewCell(const TField& field, const QPalette& palette) {
    const bool isShown = !field.IsNull() && !IsBinaryType(field.DataType());
    if (isShown)
        return new QStandardItem(field.AsString().left(kLongestCellText));
    auto* cell = new QStandardItem(field.IsNull() ? "NULL" : "(BLOB)");
    cell->setForeground(MutedTextColor(palette));
    return cell;
}

} // namespace

TTableView::TTableView(TDataSet& table, QWidget* parent) : QTableView(parent) {
    auto* cells = new QStandardItemModel(0, table.FieldCount(), this);
    for (int column = 0; column < table.FieldCount(); ++column)
        cells->setHeaderData(column, Qt::Horizontal, table.Field(column).DisplayLabel());
    for (table.First(); !table.Eof(); table.Next()) {
        QList<QStandardItem*> row;
        for (int column = 0; column < table.FieldCount(); ++column)
            row.append(NewCell(table.Field(column), palette()));
        cells->appendRow(row);
    }
    setModel(cells);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    resizeColumnsToContents();
    for (int column = 0; column < table.FieldCount(); ++column)
        setColumnWidth(column, std::min(columnWidth(column) + fontMetrics().height(), kWidestColumn));
}

void ShowTableViewDialog(QWidget* owner, TDataSet& table, const QString& caption) {
    TTableView view(table);
    ShowFrameInDialog(owner, caption, view);
}

} // namespace morvane
