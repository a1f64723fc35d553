#pragma once

#include <QTableView>

namespace morvane {

class TDataSet;

/// A read-only grid with a copy of the rows of a small, open dataset.
class TTableView : public QTableView {
    Q_OBJECT

public:
    explicit TTableView(TDataSet& table, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {600, 300}; }
};

void ShowTableViewDialog(QWidget* owner, TDataSet& table, const QString& caption);

} // namespace morvane
