#pragma once

#include "gui/frames/frame_base.h"

class QLabel;
class QVBoxLayout;

namespace morvane {

class TIconLabel;
class TLinkLabel;

/// The heading of a panel: a picture, a caption, a rule and an optional link, above an optional description.
class TfrmTitle : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmTitle(const QString& title = {}, const QIcon& image = {}, QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);
    QString Description() const;
    void SetDescription(const QString& description);
    void SetImage(const QIcon& image);

    /// An empty text hides the link.
    void SetLink(const QString& text, std::function<void()> handler);
    TLinkLabel* Link() const { return link_; }

private:
    TIconLabel* image_;
    QLabel* title_;
    TLinkLabel* link_;
    QLabel* description_;
};

/// The heading of a group of options, which may offer a "Customize" link.
class TfrmOptionTitle : public TfrmTitle {
    Q_OBJECT

public:
    TfrmOptionTitle(const QString& title, const QString& description, const QIcon& image = {},
                    QWidget* parent = nullptr);

    /// Shows the link.
    void SetOnCustomize(std::function<void()> handler);
    void SetCustomizeEnabled(bool enabled);
};

/// A frame with a title above its content.
class TfrmTitled : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmTitled(const QString& title = {}, const QIcon& image = {}, QWidget* parent = nullptr);

    TfrmTitle* TitleFrame() const { return title_; }
    void SetTitleVisible(bool visible);
    /// The layout that takes the content.
    QVBoxLayout* Client() const { return client_; }

private:
    TfrmTitle* title_;
    QVBoxLayout* client_;
};

/// The band at the top of a dialog or wizard: a large picture and caption, and a line of explanation.
class TfrmDialogHeader : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmDialogHeader(const QString& title = {}, const QString& description = {}, const QIcon& image = {},
                              QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);
    QString Description() const;
    void SetDescription(const QString& description);
    void SetImage(const QIcon& image);
    /// A short remark at the right edge.
    void SetNote(const QString& note);

private:
    TIconLabel* image_;
    QLabel* title_;
    QLabel* description_;
    QLabel* note_;
};

} // namespace morvane
