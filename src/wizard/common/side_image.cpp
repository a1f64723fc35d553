#include "wizard/common/side_image.h"

#include "core/localization/localizer.h"
#include "core/settings/app_settings.h"
#include "gui/common/help.h"
#include "gui/common/images.h"
#include "platform/widgets/labels.h"
#include "platform/widgets/layouts.h"

namespace morvane {
namespace {

constexpr int kLogoSize = 56;

} // namespace

TfrmMorvaneImage::TfrmMorvaneImage(QWidget* parent) : TfrmPicture("WIZARD_IMAGE", parent) {
    auto* logo = new TIconLabel(kLogoSize, this);
    logo->SetIcon(LogoImage());
    QVBoxLayout* column = NewColumn(this, kPageMargin);
    column->addStretch();
    column->addWidget(logo, 0, Qt::AlignHCenter);

    const QString address = CommonAppSettings()->GetProductPageURL();
    if (address.isEmpty())
        return;
    auto* link = NewControl<TLinkLabel>("laProductHome", LookupLangString("langProductHome", "Product home"), this);
    link->OnClick = [address] { OpenWebPage(address); };
    link->setMargin(4);
    FillWithBaseColor(link);
    column->addWidget(link, 0, Qt::AlignHCenter);
}

} // namespace morvane
