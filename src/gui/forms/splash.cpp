/*
 * Lays texts over a picture in a frameless window, and sends clicks, keys and the loss of
 * activation through Dismiss, which closes the window only while closable_ is set.
 */
#include "gui/forms/splash.h"

#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "core/system/application.h"
#include "gui/common/images.h"
#include "gui/frames/picture_panel.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

namespace morvane {

TfmSplash::TfmSplash(const QString& resourceName)
    : QWidget(QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // Closing also deletes the window, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* picture = new TfrmPicture(PictureResource(resourceName).isEmpty() ? "R_SPLASH" : resourceName, this);
    PlaceControl(picture, this);
    setFixedSize(picture->PictureSize());
    // Needs the fixed size set above: a 400 by 300 picture on an available area of 1920 by 1040 at
    // the origin goes to 959 - 199 = 760, 519 - 149 = 370.
    move(screen()->availableGeometry().center() - rect().center());

    // The texts stand on the picture, which is dark in every scheme.
    QPalette onPicture;
    onPicture.setColor(QPalette::WindowText, Qt::white);
    picture->setPalette(onPicture);

    auto* product = NewControl<QLabel>("laProduct", QApplication::applicationDisplayName());
    SetHeadingFont(product, 2.4);
    const QString version = LookupLangString("langVersion", "Version") + u' ' + GetFileVersionText();
    const QString company = CommonAppSettings() ? CommonAppSettings()->GetCompanyName() : QString();
    QVBoxLayout* texts = NewColumn(picture, 38, 4);
    texts->addStretch(3);
    texts->addWidget(product);
    texts->addWidget(NewControl<QLabel>("laNumber", version));
    texts->addStretch(1);
    texts->addWidget(NewControl<QLabel>("laCopyright", Format("© 2002-%d %s", Now().date().year(), company)));
}

void TfmSplash::Dismiss() {
    if (closable_)
        close();
}

void TfmSplash::mouseReleaseEvent(QMouseEvent*) {
    Dismiss();
}

void TfmSplash::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        Dismiss();
}

bool TfmSplash::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate)
        Dismiss();
    // The deletion after a close waits for the event loop, so the base class still gets a live
    // object here.
    return QWidget::event(event);
}

} // namespace morvane
