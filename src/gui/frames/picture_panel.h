#pragma once

#include "gui/frames/frame_base.h"

class QSvgRenderer;

namespace morvane {

/// One of the program's pictures as a panel of the picture's width: the side of a wizard, or a background.
class TfrmPicture : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmPicture(const QString& resourceName = "WIZARD_IMAGE", QWidget* parent = nullptr);

    bool IsLoaded() const;
    QSize PictureSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* picture_;
};

} // namespace morvane
