#pragma once

#include "gui/frames/frame_base.h"

#include <QIcon>

class QVBoxLayout;

namespace morvane {

class TfrmOptionTitle;

/// A group of options on a page: a title with its description, and the controls below it.
class TfrmOptionSection : public TfrmBase {
    Q_OBJECT

public:
    TfrmOptionSection(const QString& title, const QString& description, const QIcon& image, QWidget* parent = nullptr);

    TfrmOptionTitle* TitleFrame() const { return title_; }
    /// The layout that takes the controls.
    QVBoxLayout* Client() const { return client_; }

private:
    TfrmOptionTitle* title_;
    QVBoxLayout* client_;
};

} // namespace morvane
