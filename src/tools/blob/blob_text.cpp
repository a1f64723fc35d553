#include "tools/blob/blob_text.h"

namespace morvane {
namespace {

/// The length of the line end at `at`, 0 when none stands there.
qsizetype LineEndAt(QStringView text, qsizetype at) {
    if (text[at] == u'\r')
        return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
    return text[at] == u'\n' ? 1 : 0;
}

/// The same from the end: the length of the line end that ends just before `end`.
qsizetype LineEndBefore(QStringView text, qsizetype end) {
    if (text[end - 1] == u'\n')
        return end >= 2 && text[end - 2] == u'\r' ? 2 : 1;
    return text[end - 1] == u'\r' ? 1 : 0;
}

} // namespace

TBlobText::TBlobText(const QByteArray& bytes, bool text, const QString& newLine) : lineEnd_(newLine) {
    text_ = QString::fromUtf8(bytes);
    utf8_ = text || text_.toUtf8() == bytes;
    if (!utf8_)
        text_ = QString::fromLatin1(bytes);
    for (qsizetype at = 0; at < text_.size(); ++at)
        if (const qsizetype length = LineEndAt(text_, at)) {
            lineEnd_ = text_.mid(at, length);
            break;
        }
}

QByteArray TBlobText::Bytes(const QString& edited) const {
    return Encoded(Restored(edited));
}

// The editor shows every line end as CR LF. What it left alone at the start and at the end takes the value's own text
// again; what lies between was typed, and its new lines get the value's kind of line end.
QString TBlobText::Restored(const QString& edited) const {
    const QStringView original(text_);
    const QStringView typed(edited);
    const auto unit = [](QStringView text, qsizetype at, qsizetype lineEnd) {
        return lineEnd > 0 ? QStringView(u"\r\n") : text.sliced(at, 1);
    };
    qsizetype head = 0;
    qsizetype typedHead = 0;
    while (head < original.size()) {
        const qsizetype lineEnd = LineEndAt(original, head);
        const QStringView shown = unit(original, head, lineEnd);
        if (!typed.sliced(typedHead).startsWith(shown))
            break;
        head += std::max<qsizetype>(lineEnd, 1);
        typedHead += shown.size();
    }
    qsizetype tail = original.size();
    qsizetype typedTail = typed.size();
    while (tail > head) {
        const qsizetype lineEnd = LineEndBefore(original, tail);
        const qsizetype length = std::max<qsizetype>(lineEnd, 1);
        const QStringView shown = unit(original, tail - length, lineEnd);
        if (typedTail - shown.size() < typedHead || !typed.sliced(typedHead, typedTail - typedHead).endsWith(shown))
            break;
        tail -= length;
        typedTail -= shown.size();
    }
    QString middle = typed.sliced(typedHead, typedTail - typedHead).toString();
    if (lineEnd_ != "\r\n")
        middle.replace("\r\n", lineEnd_);
    return original.first(head).toString() + middle + original.sliced(tail).toString();
}

QByteArray TBlobText::Encoded(const QString& text) const {
    if (utf8_)
        return text.toUtf8();
    // A character that one byte cannot hold was typed: it goes as UTF-8, and the bytes around it stay.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        if (text[at].unicode() <= 0xFF) {
            bytes += char(text[at++].unicode());
            continue;
        }
        const qsizetype from = at;
        while (at < text.size() && text[at].unicode() > 0xFF)
            ++at;
        bytes += QStringView(text).sliced(from, at - from).toUtf8();
    }
    return bytes;
}

} // namespace morvane
