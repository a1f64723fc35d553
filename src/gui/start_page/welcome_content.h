#pragma once

#include "gui/frames/frame_base.h"

class QHBoxLayout;
class QVBoxLayout;

namespace morvane {

class TfrmNews;
class TLinkLabel;
class TRssFeedFromUrlRefresher;

/// A command of the start page, as a card: a picture, a link and a description. A click on the card runs it too.
class TfrmWelcomePageItem : public TfrmBase {
    Q_OBJECT

public:
    TfrmWelcomePageItem(const QString& caption, const QString& description, const QIcon& image,
                        std::function<void()> handler, QWidget* parent = nullptr);

    TLinkLabel* Link() const { return link_; }

protected:
    /// Puts a control at the right end of the card.
    void AddCornerControl(QWidget* control);
    /// Puts a panel below the description.
    void AddBottomPanel(QWidget* panel);

    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TLinkLabel* link_;
    QHBoxLayout* heading_;
    QVBoxLayout* column_;
};

/// The body of the start page: a main column, which descendants fill, beside one of commands and news.
class TfrmWelcomePageContent : public TfrmBase {
    Q_OBJECT

public:
    explicit TfrmWelcomePageContent(std::shared_ptr<TRssFeedFromUrlRefresher> news, QWidget* parent = nullptr);

    QVBoxLayout* MainPanel() const { return main_; }
    QVBoxLayout* TopPanel() const { return top_; }
    /// Appends a card to the top panel.
    TfrmWelcomePageItem* AddCommand(const QString& caption, const QString& description, const QIcon& image,
                                    std::function<void()> handler);

    bool IsNewsVisible() const;
    /// Without a feed address the panel stays hidden.
    void SetNewsVisible(bool visible);

    /// The user has closed the news panel.
    std::function<void()> OnNewsClosed;

private:
    QVBoxLayout* main_;
    QVBoxLayout* top_;
    bool hasFeed_;
    TfrmNews* news_;
};

} // namespace morvane
