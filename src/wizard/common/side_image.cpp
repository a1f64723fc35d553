/*
 * Shows the wizard picture and, when the settings give a product page, lays a link to it at the
 * bottom centre.
 */
#include "wizard/common/side_image.h"

#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "gui/common/help.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

namespace morvane {

TfrmMorvaneImage::TfrmMorvaneImage(QWidget* parent) : TfrmPicture("WIZARD_IMAGE", parent) {
    const QString address = CommonAppSettings()->GetProductPageURL();
    if (address.isEmpty())
        return;
    auto* link = NewControl<TLinkLabel>("laProductHome", LookupLangString("langProductHome", "Product home"), this);
    // The address is captured by copy, because the local one is gone by the time of a click.
    link->OnClick = [address] { OpenWebPage(address); };
    link->setMargin(4);
    FillWithBaseColor(link);
    NewColumn(this, kPageMargin)->addWidget(link, 0, Qt::AlignHCenter | Qt::AlignBottom);
}

} // namespace morvane
