#include "jobs/mail/smtp_client.h"

#include "platform/system/clock.h"
#include "platform/text/format.h"
#include <QRegularExpression>
#include <QUrl>
#include <curl/curl.h>

namespace morvane {

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallTimeoutSeconds = 60;
/// Bytes of an encoded word: with its brackets it stays below the 75 characters that a header allows it.
constexpr qsizetype kEncodedWordBytes = 42;

struct TMailbox {
    QString Name;
    QString Address;
};

/// Takes `a@b, Name <c@d>, "Last, First" <e@f>`. Line breaks, which would start a command or a header, become blanks.
QList<TMailbox> ParseMailboxes(const QString& text) {
    static const QRegularExpression entry(R"((?:"[^"]*"|[^,;])+)");
    static const QRegularExpression named(R"re(^"?(.*?)"?\s*<([^<>]*)>$)re");
    QList<TMailbox> mailboxes;
    for (const QRegularExpressionMatch& match : entry.globalMatch(text)) {
        const QString item = match.captured().simplified();
        if (const QRegularExpressionMatch parts = named.match(item); parts.hasMatch())
            mailboxes.append({parts.captured(1), parts.captured(2)});
        else if (!item.isEmpty())
            mailboxes.append({{}, item});
    }
    return mailboxes;
}

/// The text itself when it is plain words, else encoded words that each end with a whole character.
QByteArray EncodeHeaderText(const QString& text) {
    static const QRegularExpression plain("^[A-Za-z0-9 !#$%&'*+/^_`{|}~-]*$");
    const QByteArray bytes = text.simplified().toUtf8();
    if (plain.match(text.simplified()).hasMatch())
        return bytes;
    QByteArrayList words;
    for (qsizetype start = 0, end = 0; start < bytes.size(); start = end) {
        end = std::min(start + kEncodedWordBytes, bytes.size());
        while (end < bytes.size() && (bytes[end] & 0xC0) == 0x80)
            --end;
        words << "=?UTF-8?B?" + bytes.mid(start, end - start).toBase64() + "?=";
    }
    return words.join("\r\n ");
}

QByteArray BracketedAddress(const TMailbox& mailbox) {
    return '<' + mailbox.Address.simplified().toUtf8() + '>';
}

QByteArray FormatMailboxes(const QList<TMailbox>& mailboxes) {
    QByteArrayList entries;
    for (const TMailbox& mailbox : mailboxes)
        entries << (EncodeHeaderText(mailbox.Name) + ' ' + BracketedAddress(mailbox)).trimmed();
    return entries.join(",\r\n ");
}

class TSmtpTransfer {
public:
    explicit TSmtpTransfer(const TSMTPEmail& email) : email_(email) {
        if (!curl_)
            Fail(curl_easy_strerror(CURLE_FAILED_INIT));
        Set(CURLOPT_ERRORBUFFER, errorText_.data());
    }

    void Send(const QString& body) {
        SetServer();
        SetEnvelope();
        SetHeaders();
        SetContent(body);
        Check(curl_easy_perform(curl_.get()));
    }

private:
    using TList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

    [[noreturn]] void Fail(const QString& reason) const {
        throw EMailError(Format("Cannot send the e-mail through %s:%d: %s", email_.Host, email_.Port, reason));
    }

    void Check(CURLcode code) const {
        if (code != CURLE_OK && missingLogin_)
            Fail("the server offers no login, and the settings ask to log in");
        if (code != CURLE_OK)
            Fail(errorText_[0] ? errorText_.data() : curl_easy_strerror(code));
    }

    // libcurl goes on without logging in when the server's greeting offers no AUTH: a login that the settings ask for
    // must not be skipped by a server, or by someone in between who takes the offer out.
    static size_t TakeResponse(char* data, size_t size, size_t count, void* self) {
        const bool goOn =
            static_cast<TSmtpTransfer*>(self)->TakeResponseLine(QByteArray(data, qsizetype(size * count)));
        return goOn ? size * count : 0;
    }

    bool TakeResponseLine(const QByteArray& line) {
        if (greeted_ || !line.startsWith("250") || line.size() < 4)
            return true;
        const QByteArray capability = line.mid(4).trimmed().toUpper();
        offersLogin_ =
            offersLogin_ || capability == "AUTH" || capability.startsWith("AUTH ") || capability.startsWith("AUTH=");
        // The last line of the answer to EHLO (or HELO) ends the server's offer.
        greeted_ = line[3] == ' ';
        missingLogin_ = greeted_ && !offersLogin_;
        return !missingLogin_;
    }

    template <class T>
    void Set(CURLoption option, T value) {
        Check(curl_easy_setopt(curl_.get(), option, value));
    }

    void SetText(CURLoption option, const QByteArray& value) { Set(option, value.constData()); }

    void SetList(CURLoption option, TList& list, const QByteArrayList& lines) {
        for (const QByteArray& line : lines)
            list.reset(curl_slist_append(list.release(), line.constData()));
        Set(option, list.get());
    }

    void SetServer() {
        QUrl url;
        url.setScheme(email_.UseSSL ? "smtps" : "smtp");
        url.setHost(email_.Host.trimmed());
        if (url.host().isEmpty())
            Fail("this is not a host name");
        if (email_.Port > 0)
            url.setPort(email_.Port);
        SetText(CURLOPT_URL, url.toEncoded());
        SetText(CURLOPT_PROXY, "");
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, kStallTimeoutSeconds);
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, kStallTimeoutSeconds);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        // OpenSSL's own way to name other trusted roots, which libcurl's built-in bundle would otherwise overrule.
        if (const QByteArray roots = qgetenv("SSL_CERT_FILE"); !roots.isEmpty())
            SetText(CURLOPT_CAINFO, roots);
        if (email_.UseAuthentication) {
            SetText(CURLOPT_USERNAME, email_.UserName.toUtf8());
            SetText(CURLOPT_PASSWORD, email_.Password.toUtf8());
            SetText(CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
            Set(CURLOPT_HEADERFUNCTION, &TSmtpTransfer::TakeResponse);
            Set(CURLOPT_HEADERDATA, static_cast<void*>(this));
        }
    }

    TMailbox Sender() const { return {email_.FromName, email_.FromAddress}; }

    void SetEnvelope() {
        QByteArrayList addresses;
        for (const QString& text : {email_.ToAddresses, email_.CcAddresses, email_.BccAddresses})
            std::ranges::transform(ParseMailboxes(text), std::back_inserter(addresses), BracketedAddress);
        if (addresses.isEmpty())
            Fail("it has no recipient");
        SetText(CURLOPT_MAIL_FROM, BracketedAddress(Sender()));
        SetList(CURLOPT_MAIL_RCPT, recipients_, addresses);
    }

    void SetHeaders() {
        const QDateTime now = Now();
        QByteArrayList headers = {
            "Date: " + now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::RFC2822Date).toUtf8(),
            "From: " + FormatMailboxes({Sender()}), "To: " + FormatMailboxes(ParseMailboxes(email_.ToAddresses)),
            "Cc: " + FormatMailboxes(ParseMailboxes(email_.CcAddresses)),
            "Subject: " + EncodeHeaderText(email_.Subject)};
        headers.removeIf([](const QByteArray& header) { return header.endsWith(": "); });
        SetList(CURLOPT_HTTPHEADER, headers_, headers);
    }

    curl_mimepart* AddPart() {
        curl_mimepart* part = curl_mime_addpart(content_.get());
        Check(curl_mime_type(part, "text/plain; charset=UTF-8"));
        Check(curl_mime_encoder(part, "base64"));
        return part;
    }

    void SetContent(const QString& body) {
        content_.reset(curl_mime_init(curl_.get()));
        const QByteArray text = body.toUtf8();
        Check(curl_mime_data(AddPart(), text.constData(), text.size()));
        for (const QString& fileName : email_.Attachments) {
            if (curl_mime_filedata(AddPart(), QFile::encodeName(fileName).constData()) != CURLE_OK)
                Fail(Format("%s cannot be read", fileName));
        }
        Set(CURLOPT_MIMEPOST, content_.get());
    }

    const TSMTPEmail& email_;
    // The handle uses these until it is closed, so they are declared before it.
    std::array<char, CURL_ERROR_SIZE> errorText_ = {};
    bool greeted_ = false;
    bool offersLogin_ = false;
    bool missingLogin_ = false;
    TList recipients_{nullptr, curl_slist_free_all};
    TList headers_{nullptr, curl_slist_free_all};
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> content_{nullptr, curl_mime_free};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_{curl_easy_init(), curl_easy_cleanup};
};

} // namespace

void SendSmtpMessage(const TSMTPEmail& email, const QString& body) {
    TSmtpTransfer(email).Send(body);
}

} // namespace morvane
