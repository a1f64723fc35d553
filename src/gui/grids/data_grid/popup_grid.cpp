#include "gui/grids/data_grid/popup_grid.h"

#include "gui/grids/data_grid/grid_views.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace morvane {

TfrmPopupGrid::TfrmPopupGrid(QWidget* parent) : QWidget(parent), grid_(new TfrmcxGrid) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->SetRowSelect(true);
    grid_->TableView().installEventFilter(this);
    connect(&grid_->TableView(), &QAbstractItemView::doubleClicked, this, [this] { Accept(); });
    resize(250, 200);
}

void TfrmPopupGrid::SetDataSet(TDataSet* dataSet, bool readOnly) {
    grid_->SetDataSet(dataSet);
    grid_->SetReadOnly(readOnly);
    grid_->RebuildColumns();
    grid_->ApplyBestFit();
}

void TfrmPopupGrid::Close(bool accepted) {
    QWidget* host = window();
    if (OnClose)
        OnClose(*this, accepted);
    if (host != this && host->windowFlags().testFlag(Qt::Popup))
        host->close();
}

void TfrmPopupGrid::ClosePopupWindow() {
    Close(false);
}

void TfrmPopupGrid::Accept() {
    Close(true);
}

bool TfrmPopupGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            ClosePopupWindow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace morvane
