/*
 * Reads an RSS feed through a cache file. Refresh downloads the feed when the copy is too old or
 * the caller insists, and UpdateCache parses the download before it replaces the copy. The news
 * are then read from the file in either case, so a failed download can fall back on the old copy.
 * Abandon sets an atomic flag that curl's progress callback checks, which lets another thread end
 * a transfer.
 */
#include "gui/start_page/news_feed.h"

#include "core/text/strings.h"
#include "platform/errors.h"
#include "platform/system/clock.h"

#include <QDir>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <curl/curl.h>

namespace morvane {
namespace {

constexpr qsizetype kLargestFeed = 2 * 1024 * 1024;
constexpr long kTimeoutSeconds = 30;
constexpr long kMostRedirects = 5;

// Curl takes a return value other than size as a failure and ends the transfer, so a body beyond 2
// MB raises in Download.
size_t AppendBody(char* data, size_t, size_t size, void* target) {
    auto& body = *static_cast<QByteArray*>(target);
    body.append(data, qsizetype(size));
    return body.size() > kLargestFeed ? 0 : size;
}

// A value other than 0 makes curl abort the transfer.
int StopWhenAbandoned(void* abandoned, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return *static_cast<const std::atomic<bool>*>(abandoned) ? 1 : 0;
}

TNewsItem ReadItem(QXmlStreamReader& xml) {
    TNewsItem item;
    while (xml.readNextStartElement()) {
        // The qualified name keeps elements with a prefix, such as media:title, from overwriting
        // the plain ones.
        const QString name = xml.qualifiedName().toString();
        // Reads to the end of the child even when its name is not wanted, so that the loop goes on
        // with the next sibling.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        if (name == u"title")
            item.Title = text;
        else if (name == u"link")
            item.Link = text;
        else if (name == u"description")
            item.Description = StripHtmlTags(text);
        else if (name == u"pubDate")
            item.Date = QLocale().toString(QDateTime::fromString(text, Qt::RFC2822Date).date(), QLocale::ShortFormat);
    }
    return item;
}

} // namespace

QList<TNewsItem> ParseRssFeed(const QByteArray& document) {
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement() || xml.name() != u"rss")
        throw EError("The news feed is not an RSS document");
    QList<TNewsItem> items;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"item")
            items.append(ReadItem(xml));
    }
    // A syntax error also ends the loop above, so without this test a broken document would pass
    // as a shorter list.
    if (xml.hasError())
        throw EError("The news feed is damaged: " + xml.errorString());
    return items;
}

TRssFeedFromUrlRefresher::TRssFeedFromUrlRefresher(QString address, int periodInDays, QString cacheFile)
    : address_(std::move(address)), periodInDays_(periodInDays), cacheFile_(std::move(cacheFile)) {
    MORVANE_ASSERT(!cacheFile_.isEmpty());
}

QList<TNewsItem> TRssFeedFromUrlRefresher::Refresh(bool force) const {
    if (!HasAddress())
        return {};
    try {
        if (force || !IsCacheFresh())
            UpdateCache();
    } catch (const EError&) {
        // With a copy on disk the failure is dropped and the old news are shown; the file's age
        // stays, so the next call tries again.
        if (!QFile::exists(cacheFile_))
            throw;
    }
    QFile cache(cacheFile_);
    if (!cache.open(QIODevice::ReadOnly))
        throw EFileError("Cannot read " + cacheFile_);
    return ParseRssFeed(cache.readAll());
}

bool TRssFeedFromUrlRefresher::IsCacheFresh() const {
    const QFileInfo cache(cacheFile_);
    // With a period of 1 day, a copy written on Monday at 10:00 is fresh until Tuesday at 10:00.
    return cache.exists() && cache.lastModified().addDays(periodInDays_) > Now();
}

void TRssFeedFromUrlRefresher::UpdateCache() const {
    const QByteArray document = Download();
    // An error page must not take the place of the last good copy.
    ParseRssFeed(document);
    // QSaveFile replaces the old file only on commit, so a failed write leaves the last copy in
    // place.
    QSaveFile cache(cacheFile_);
    if (!QFileInfo(cacheFile_).dir().mkpath(".") || !cache.open(QIODevice::WriteOnly) ||
        cache.write(document) != document.size() || !cache.commit())
        throw EFileError("Cannot write " + cacheFile_);
}

QByteArray TRssFeedFromUrlRefresher::Download() const {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> session(curl_easy_init(), &curl_easy_cleanup);
    QByteArray body;
    CURL* curl = session.get();
    // Curl copies the string, so the temporary may end with this statement.
    curl_easy_setopt(curl, CURLOPT_URL, address_.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
    // Makes status codes from 400 on fail, where curl would otherwise deliver the error page as
    // the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for timeouts, which do not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Curl calls the progress function only when this is 0; without it Abandon would have no
    // effect on a running transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &StopWhenAbandoned);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abandoned_);
    if (const CURLcode result = curl_easy_perform(curl); result != CURLE_OK)
        throw EError("Cannot fetch " + address_ + ": " + curl_easy_strerror(result));
    return body;
}

} // namespace morvane
