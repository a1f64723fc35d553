#pragma once

#include "gui/frames/titles.h"
#include "gui/start_page/news_feed.h"

class QThread;

namespace morvane {

/// The company's news. They are loaded in the background when the panel is first shown.
class TfrmNews : public TfrmTitled {
    Q_OBJECT

public:
    explicit TfrmNews(std::shared_ptr<TRssFeedFromUrlRefresher> refresher, QWidget* parent = nullptr);
    ~TfrmNews() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void ShowNews(const QList<TNewsItem>& news, const QString& failure);

    std::shared_ptr<TRssFeedFromUrlRefresher> refresher_;
    std::unique_ptr<QThread> worker_;
    QLabel* status_;
};

} // namespace morvane
