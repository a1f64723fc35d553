/*
 * Scans statements by a few rules of its own, without parsing SQL. MarkParameters walks the text
 * once, steps over each literal, quoted identifier or comment as one piece, and copies what lies
 * between parameters. MaskPasswords works apart from it, with two regular expressions run one
 * after the other.
 */
#include "platform/driver/statement_text.h"

#include <QRegularExpression>

namespace morvane {
namespace {

bool IsNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

/// The end of the literal, quoted identifier or comment that starts at `at`; `at` itself when none does.
qsizetype SkipOpaqueText(QStringView sql, qsizetype at) {
    static constexpr std::pair<QStringView, QStringView> kBrackets[] = {{u"'", u"'"},   {u"\"", u"\""}, {u"[", u"]"},
                                                                        {u"--", u"\n"}, {u"//", u"\n"}, {u"/*", u"*/"}};
    for (const auto& [open, close] : kBrackets) {
        if (!sql.sliced(at).startsWith(open))
            continue;
        // An opening without its end takes the rest of the text. A doubled quote needs no case of
        // its own: 'it''s' is passed over as two literals in a row.
        const qsizetype end = sql.indexOf(close, at + open.size());
        return end < 0 ? sql.size() : end + close.size();
    }
    return at;
}

/// The end of the parameter that starts at `at`; `at` itself when none does.
qsizetype SkipParameter(QStringView sql, qsizetype at) {
    // In " ::b" the first colon has no name behind it and the second follows a colon, so neither
    // starts a parameter.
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
            // SkipOpaqueText answers `at` where nothing starts, so without the max the loop would
            // never move on.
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

QString MaskPasswords(const QString& sql) {
    // The first group stays and the secret after it goes. KEY counts only before a quote, so
    // PRIMARY KEY (id) is left alone.
    static const QRegularExpression kSecret(
        R"((\bIDENTIFIED\s+BY\s+(?:ENCRYPTED\s+)?|\bDBA\s+PASSWORD\s+|\bKEY\s+(?=')))"
        R"((?:(?:'[^']*+')++|(?:"[^"]*+")++|[^\s;]+))",
        QRegularExpression::CaseInsensitiveOption);
    // A value in braces may hold semicolons; any other ends at one: "PWD=a;X=1" becomes
    // "PWD=***;X=1".
    static const QRegularExpression kKeyword(R"((\b(?:PWD|PASSWORD)=)(?:(?:\{[^}]*+\}+)|(?:[^;']|'')*+))",
                                             QRegularExpression::CaseInsensitiveOption);
    return QString(sql).replace(kSecret, "\\1***").replace(kKeyword, "\\1***");
}

} // namespace morvane
