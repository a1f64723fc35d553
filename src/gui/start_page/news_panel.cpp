/*
 * Shows up to eight news entries, loaded by a worker thread. The first showEvent starts Load on
 * the worker, which gathers news or an error text and posts both to ShowNews on the window's
 * thread. The destructor ends and awaits the worker, since Load uses this object.
 */
#include "gui/start_page/news_panel.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "gui/common/help.h"
#include "platform/errors.h"
#include "widgets/guard.h"
#include "widgets/labels.h"
#include "widgets/layouts.h"

#include <QThread>

namespace morvane {
namespace {

constexpr int kMostItems = 8;
constexpr int kLongestTitle = 60;
constexpr int kLongestDescription = 240;

QLayout* NewEntry(const TNewsItem& item) {
    auto* title = new TLinkLabel(TruncateText(item.Title, kLongestTitle));
    // The link is copied, because the item is gone by the time of a click.
    title->OnClick = [link = item.Link] { OpenWebPage(link); };
    QVBoxLayout* entry = NewColumn(nullptr, 0, 2);
    entry->addWidget(title);
    entry->addWidget(
        NewMutedLabel(JoinStrings({item.Date, TruncateText(item.Description, kLongestDescription)}, " – ")));
    return entry;
}

} // namespace

TfrmNews::TfrmNews(std::shared_ptr<TRssFeedFromUrlRefresher> refresher, QWidget* parent)
    : TfrmTitled(LookupLangString("langCompanyNews", "Company news"), {}, parent), refresher_(std::move(refresher)),
      status_(NewMutedLabel(LookupLangString("langLoading", "Loading..."), this)) {
    Client()->addWidget(status_);
}

TfrmNews::~TfrmNews() {
    if (!worker_)
        return;
    // Comes before the wait, which could otherwise last as long as the download.
    refresher_->Abandon();
    worker_->wait();
}

void TfrmNews::showEvent(QShowEvent*) {
    // The worker is kept after it has ended, so showing the panel again loads nothing, even after
    // a failure.
    if (worker_)
        return;
    worker_.reset(QThread::create([this] { Load(); }));
    worker_->start();
}

void TfrmNews::Load() {
    QList<TNewsItem> news;
    QString failure;
    try {
        news = refresher_->Refresh();
    } catch (const std::exception& error) {
        failure = ErrorMessage(error);
    }
    // Runs on the worker; Post hands the news to the window's thread.
    Post(this, [this, news, failure] { ShowNews(news, failure); });
}

void TfrmNews::ShowNews(const QList<TNewsItem>& news, const QString& failure) {
    status_->setText(failure.isEmpty() ? LookupLangString("langNoNews", "There are no news.") : failure);
    // After a failure the list is empty, so the error text shows.
    status_->setVisible(news.isEmpty());
    for (const TNewsItem& item : news.mid(0, kMostItems))
        Client()->addLayout(NewEntry(item));
}

} // namespace morvane
