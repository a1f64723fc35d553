/*
 * Serves RSS text from a short-lived HTTP server on the loopback interface and checks how the feed
 * refresher and the welcome page treat it. One test follows the cached copy as it ages, the other
 * looks at label formats and at which links open. Both go through TRssFeedFromUrlRefresher with a
 * limit of 7 and a cache file in the fixture's scratch folder.
 */
#include "gui/start_page/news_feed.h"
#include "gui/start_page/welcome_content.h"
#include "platform/system/clock.h"
#include "support/gui_test.h"
#include "widgets/labels.h"

#include <arpa/inet.h>
#include <future>
#include <unistd.h>

namespace morvane {
namespace {

// The order of the items matters: the cache test reads the title of the last one, "Release".
const QByteArray kFeed = R"(<rss version="2.0"><channel><title>Feed</title>
    <item><title>&lt;img src="/etc/passwd"&gt;</title><link>file:///bin/sh</link></item>
    <item><title>Release</title><link>https://example.org/2</link><description>&lt;b&gt;New&lt;/b&gt;</description></item>
    </channel></rss>)";

/// Answers one request on the loopback interface, and refuses all later ones.
class TOneShotWebServer {
public:
    explicit TOneShotWebServer(const QByteArray& body) {
        sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener_, generic, size) | listen(listener_, 1) | getsockname(listener_, generic, &size), 0);
        // The socket was bound to port 0, so the system picked a free port and getsockname wrote
        // it into address.
        Address = QString("http://127.0.0.1:%1/rss.xml").arg(ntohs(address.sin_port));
        // The lambda holds its own copy of the response, since body may be gone when the request
        // arrives. The async policy forces a thread; a deferred task would not accept anything
        // before wait().
        serving_ = std::async(std::launch::async, [this, response = "HTTP/1.0 200 OK\r\n\r\n" + body.toStdString()] {
            const int client = accept(listener_, nullptr, nullptr);
            shutdown(listener_, SHUT_RDWR);
            char request[4096];
            if (client >= 0 && recv(client, request, sizeof request, 0) > 0)
                send(client, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        });
    }

    ~TOneShotWebServer() {
        // If no request ever came, accept is still blocking, and the shutdown wakes it so that
        // wait() can return. Closing comes last, so the thread never works on a reused descriptor.
        shutdown(listener_, SHUT_RDWR);
        serving_.wait();
        close(listener_);
    }

    QString Address;

private:
    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    std::future<void> serving_;
};

class News : public TGuiTest {
protected:
    News() { qputenv("no_proxy", "127.0.0.1"); }

    TScratchFolder folder_;
    // Built from folder_, so it must stay declared after it.
    const QString cache_ = folder_.Path("News/CompanyNews.xml");
};

TEST_F(News, TheCopyIsRenewedAfterAWeekButNeverByAnErrorPage) {
    // Each call starts a new server and a new refresher, so the cache file alone carries the feed
    // from one call to the next.
    const auto titleFrom = [&](const QByteArray& served) {
        const TOneShotWebServer server(served);
        return TRssFeedFromUrlRefresher(server.Address, 7, cache_).Refresh().last().Title;
    };
    const QByteArray newer = QByteArray(kFeed).replace("Release", "Update");
    EXPECT_EQ(titleFrom(kFeed), "Release");
    EXPECT_EQ(titleFrom(newer), "Release");
    // Eight days is one past the limit of 7, so the copy now counts as stale.
    const TClockOverride nextWeek([] { return QDateTime::currentDateTime().addDays(8); });
    // The page holds no feed, so the old copy stays. It must also stay stale, or the next call
    // would not fetch "Update".
    EXPECT_EQ(titleFrom("<html>Not found</html>"), "Release");
    EXPECT_EQ(titleFrom(newer), "Update");
}

TEST_F(News, FeedTextsArePlainAndOnlyWebLinksOpen) {
    QStringList opened;
    Shell().Open = [&](const QString& link) { return opened.append(link), true; };
    const TOneShotWebServer server(kFeed);
    TfrmWelcomePageContent content(std::make_shared<TRssFeedFromUrlRefresher>(server.Address, 7, cache_));
    ShowActive(content);
    // Waiting runs the event loop until the labels exist. ASSERT ends the test here because the
    // loops below would prove little with labels missing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return content.findChildren<TLinkLabel*>().size() == 3; }));
    for (const QLabel* label : content.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text();
    std::ranges::for_each(content.findChildren<TLinkLabel*>(), &TLinkLabel::Click);
    EXPECT_EQ(opened, QStringList{"https://example.org/2"});
    EXPECT_FALSE(content.IsNewsVisible());
}

} // namespace
} // namespace morvane
