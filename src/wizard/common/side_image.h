#pragma once

#include "gui/frames/picture_panel.h"

namespace morvane {

/// The picture at the side of every wizard, with the logo and a link to the product's page.
class TfrmMorvaneImage : public TfrmPicture {
    Q_OBJECT

public:
    explicit TfrmMorvaneImage(QWidget* parent = nullptr);
};

} // namespace morvane
