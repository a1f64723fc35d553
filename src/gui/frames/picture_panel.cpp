#include "gui/frames/picture_panel.h"

#include "gui/common/images.h"

#include <QPainter>
#include <QSvgRenderer>

namespace morvane {

TfrmPicture::TfrmPicture(const QString& resourceName, QWidget* parent)
    : TfrmBase(parent), picture_(new QSvgRenderer(this)) {
    if (const QString path = PictureResource(resourceName); !path.isEmpty() && picture_->load(path))
        setFixedWidth(PictureSize().width());
}

bool TfrmPicture::IsLoaded() const {
    return picture_->isValid();
}

QSize TfrmPicture::PictureSize() const {
    return picture_->defaultSize();
}

void TfrmPicture::paintEvent(QPaintEvent*) {
    if (!IsLoaded())
        return;
    // Grown, never distorted: what does not fit is cut at the bottom, or evenly at both sides.
    const QSizeF shown = QSizeF(PictureSize()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    QPainter painter(this);
    picture_->render(&painter, QRectF(QPointF((width() - shown.width()) / 2, 0), shown));
}

} // namespace morvane
