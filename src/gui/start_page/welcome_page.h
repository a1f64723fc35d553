#pragma once

#include "gui/forms/child_form.h"
#include "gui/start_page/welcome_content.h"

class QLabel;

namespace morvane {

/// The start page: the product's name, version and links above a content frame.
class TfrmWelcomePage : public TfrmBase {
    Q_OBJECT

public:
    using TContentFactory = std::function<TfrmWelcomePageContent*(std::shared_ptr<TRssFeedFromUrlRefresher> news)>;

    explicit TfrmWelcomePage(const TContentFactory& createContent, QWidget* parent = nullptr);

    TfrmWelcomePageContent& Content() const { return *content_; }

    void SetProductName(const QString& name);
    void SetVersion(const QString& version);
    void SetReleaseDate(const QString& date);
    /// Adds a link to the title that runs the action, and is there while that is enabled.
    void AddLink(const QString& name, const QString& caption, QAction* action);

    void ApplySettings() override;

private:
    void ShowVersion();

    TfrmWelcomePageContent* content_;
    QLabel* productName_;
    QLabel* versionAndDate_;
    QHBoxLayout* links_;
    QString version_;
    QString releaseDate_;
};

/// The tab that shows the start page. It borrows the page, and gives it back to its former parent when it closes.
class TfmWelcomePage : public TfmChild {
    Q_OBJECT

public:
    explicit TfmWelcomePage(QWidget& page);

    QIcon GetImage() const override;

protected:
    void FormClose() override;

private:
    QWidget& page_;
    QWidget* home_;
};

} // namespace morvane
