#include "gui/grids/data_grid/popup_grid.h"

#include "gui/grids/data_grid/grid_views.h"

#include "widgets/guard.h"

#include <QFrame>
#include <QKeyEvent>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace morvane {

TfrmPopupGrid::TfrmPopupGrid(QWidget* parent) : QWidget(parent), grid_(new TfrmcxGrid) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->SetRowSelect(true);
    grid_->TableView().installEventFilter(this);
    Connect(&grid_->TableView(), &QAbstractItemView::doubleClicked, this, [this] { Accept(); });
    resize(250, 200);
}

void TfrmPopupGrid::SetDataSet(TDataSet* dataSet, bool readOnly) {
    grid_->SetDataSet(dataSet);
    grid_->SetReadOnly(readOnly);
    grid_->RebuildColumns();
    grid_->ApplyBestFit();
}

void TfrmPopupGrid::Close(bool accepted) {
    // The window goes first: writing the chosen row may end the cell editor that it drops down from.
    if (QWidget* host = window(); host != this && host->windowFlags().testFlag(Qt::Popup))
        host->close();
    // Keys and double-clicks end here: a value that the record refuses is shown once.
    if (OnClose)
        RunGuarded([&] { OnClose(*this, accepted); });
}

void TfrmPopupGrid::ClosePopupWindow() {
    Close(false);
}

void TfrmPopupGrid::Accept() {
    Close(grid_->TableView().currentIndex().isValid());
}

void TfrmPopupGrid::ChooseNoRow() {
    QTableView& view = grid_->TableView();
    view.selectionModel()->clear();
    view.setCurrentIndex({});
}

namespace {

/// The window of a drop-down. It gives its content back as soon as it hides, before anything could delete it.
class TDropDownWindow : public QFrame {
public:
    TDropDownWindow(QWidget& anchor, QWidget& content, std::function<void()> onClosed)
        : QFrame(&anchor, Qt::Popup), content_(&content), onClosed_(std::move(onClosed)) {
        setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        content.setParent(this);
        layout->addWidget(&content, 1);
        content.show();
        // The sizing panel: a grip at the bottom right lets the user make the drop-down larger or smaller.
        // The content keeps its own size inside, so a size stored from it comes back the same.
        auto* grip = new QSizeGrip(this);
        layout->setSpacing(0);
        layout->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
        const int border = 2 * (frameWidth() + 1);
        resize(content.size().expandedTo({250, 200}) + QSize(border, border + grip->sizeHint().height()));
        move(anchor.mapToGlobal(QPoint(0, anchor.height())));
    }

protected:
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        if (!content_)
            return;
        layout()->removeWidget(content_);
        content_->hide();
        content_->setParent(nullptr);
        content_ = nullptr;
        deleteLater();
        if (onClosed_)
            RunGuarded(onClosed_);
    }

private:
    QWidget* content_;
    std::function<void()> onClosed_;
};

} // namespace

void DropDownBelow(QWidget& anchor, QWidget& content, std::function<void()> onClosed) {
    (new TDropDownWindow(anchor, content, std::move(onClosed)))->show();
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
