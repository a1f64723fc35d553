#pragma once

#include <QList>
#include <QString>

#include <atomic>

namespace morvane {

/// One entry of a news feed. It comes from the network, so its texts are plain and its link is unchecked.
struct TNewsItem {
    QString Title;
    QString Link;
    QString Description;
    QString Date;
};

/// The entries of an RSS 2.0 document; raises when it is none.
QList<TNewsItem> ParseRssFeed(const QByteArray& document);

/// Keeps a copy of a feed in a file, and fetches it again when the copy has grown old.
class TRssFeedFromUrlRefresher {
public:
    TRssFeedFromUrlRefresher(QString address, int periodInDays, QString cacheFile);

    bool HasAddress() const { return !address_.isEmpty(); }

    /// Blocks, so it belongs on a worker thread. Without an address there are no news. When the server fails, an
    /// old copy still serves; without one the failure is raised.
    QList<TNewsItem> Refresh(bool force = false) const;
    /// Ends a download from another thread, for good.
    void Abandon() { abandoned_ = true; }

private:
    bool IsCacheFresh() const;
    QByteArray Download() const;
    void UpdateCache() const;

    QString address_;
    int periodInDays_;
    QString cacheFile_;
    std::atomic<bool> abandoned_ = false;
};

} // namespace morvane
