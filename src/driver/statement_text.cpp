/*
 * Rewrites statement text on its way to a database or a log: it turns named parameters into `?`,
 * writes long values into their places, encodes to UTF-8 and masks passwords. MarkParameters walks
 * the text with two helpers that return their starting position when nothing begins there.
 * RunWhole and EncodeGivingBack release their input as they go, to keep a long text from standing
 * in memory twice.
 */
#include "driver/statement_text.h"

#include "platform/errors.h"

#include <QRegularExpression>
#include <QStringEncoder>

namespace morvane {
namespace {

bool IsNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

/// The end of the literal, quoted identifier or comment that starts at `at`; `at` itself when none does.
qsizetype SkipOpaqueText(QStringView sql, qsizetype at) {
    // A doubled quote needs no case of its own: `'it''s'` ends after `'it'`, and the next literal
    // starts right there.
    static constexpr std::pair<QStringView, QStringView> kBrackets[] = {{u"'", u"'"},   {u"\"", u"\""}, {u"[", u"]"},
                                                                        {u"--", u"\n"}, {u"//", u"\n"}, {u"/*", u"*/"}};
    for (const auto& [open, close] : kBrackets) {
        if (!sql.sliced(at).startsWith(open))
            continue;
        const qsizetype end = sql.indexOf(close, at + open.size());
        return end < 0 ? sql.size() : end + close.size();
    }
    return at;
}

/// The end of the parameter that starts at `at`; `at` itself when none does.
qsizetype SkipParameter(QStringView sql, qsizetype at) {
    // Neither colon of `x ::int` passes: the first has no name behind it, the second follows a
    // colon.
    if (sql[at] != ':' || (at > 0 && (sql[at - 1] == ':' || IsNameCharacter(sql[at - 1]))))
        return at;
    qsizetype end = at + 1;
    while (end < sql.size() && IsNameCharacter(sql[end]))
        ++end;
    return end == at + 1 ? at : end;
}

} // namespace

TMarkedStatement MarkParameters(const QString& sql) {
    if (!sql.contains(':'))
        return {sql, {}};
    TMarkedStatement marked;
    qsizetype copied = 0;
    for (qsizetype at = 0; at < sql.size();) {
        const qsizetype end = SkipParameter(sql, at);
        if (end == at) {
            at = std::max(SkipOpaqueText(sql, at), at + 1);
            continue;
        }
        marked.Text += sql.mid(copied, at - copied) + '?';
        marked.Names.append(sql.mid(at + 1, end - at - 1));
        copied = at = end;
    }
    marked.Text += sql.mid(copied);
    return marked;
}

QString TSplicedStatement::Whole() const {
    qsizetype size = Text.size();
    for (const TSplice& splice : Splices)
        size += splice.Text.size();
    QString whole;
    whole.reserve(size);
    qsizetype copied = 0;
    for (const TSplice& splice : Splices) {
        // Positions count in `Text` alone, so they must ascend, and `copied` ignores the added
        // texts: `abc` at 8 in `VALUES (, 1)` gives `VALUES (abc, 1)`.
        whole.append(QStringView(Text).sliced(copied, splice.Position - copied)).append(splice.Text);
        copied = splice.Position;
    }
    return whole.append(QStringView(Text).sliced(copied));
}

// The texts leave their splices once they are in the whole, so that none stands twice while the statement runs.
qint64 TSplicedStatement::RunWhole(const std::function<qint64(const QString&)>& run) {
    const QString whole = Whole();
    std::vector<qsizetype> sizes;
    for (TSplice& splice : Splices)
        sizes.push_back(std::exchange(splice.Text, {}).size());
    try {
        return run(whole);
    } catch (...) {
        // Shifts a position into the whole: texts of 10 and 4 characters at 3 and 5 lie there at 3
        // and 15. After a run that succeeds the splices stay empty.
        qsizetype added = 0;
        for (size_t k = 0; k < Splices.size(); ++k) {
            Splices[k].Text = whole.sliced(Splices[k].Position + added, sizes[k]);
            added += sizes[k];
        }
        throw;
    }
}

// Room is given back only while `text` is the sole owner of its data, so a caller has to move it
// in.
QByteArray EncodeGivingBack(QString text) {
    constexpr qsizetype kPiece = 1 << 16;
    qsizetype bytes = 0;
    for (const QChar c : text) // the halves of a pair take two bytes each
        bytes += c.unicode() < 0x80 ? 1 : (c.unicode() < 0x800 || c.isSurrogate()) ? 2 : 3;
    QByteArray utf8(bytes, Qt::Uninitialized);
    // The pieces are encoded back to front, so no state may pass from one to the next.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    while (!text.isEmpty()) {
        qsizetype start = std::max<qsizetype>(0, text.size() - kPiece);
        // A piece must not begin with the second half of a pair, so it takes in the first half
        // too.
        if (start > 0 && text[start].isLowSurrogate())
            --start;
        const QByteArray piece = encoder.encode(QStringView(text).sliced(start));
        MORVANE_ASSERT(piece.size() <= bytes);
        bytes -= piece.size();
        std::copy(piece.begin(), piece.end(), utf8.begin() + bytes);
        text.truncate(start);
        text.squeeze();
    }
    MORVANE_ASSERT(bytes == 0);
    return utf8;
}

QString MaskPasswords(const QString& sql) {
    // Quoted secrets may hold doubled quotes; unquoted ones end at a space or semicolon. KEY
    // counts only before a quote, which leaves `PRIMARY KEY (id)` alone.
    static const QRegularExpression kSecret(
        R"((\bIDENTIFIED\s+BY\s+(?:ENCRYPTED\s+)?|\bDBA\s+PASSWORD\s+|\bKEY\s+(?=')))"
        R"((?:(?:'[^']*+')++|(?:"[^"]*+")++|[^\s;]+))",
        QRegularExpression::CaseInsensitiveOption);
    // Braces let a value hold semicolons: `PWD={a;b};UID=x` becomes `PWD=***;UID=x`.
    static const QRegularExpression kKeyword(R"((\b(?:PWD|PASSWORD)=)(?:(?:\{[^}]*+\}+)|(?:[^;']|'')*+))",
                                             QRegularExpression::CaseInsensitiveOption);
    return QString(sql).replace(kSecret, "\\1***").replace(kKeyword, "\\1***");
}

} // namespace morvane
