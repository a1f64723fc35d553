#include "metadata/scripts/sql_routines.h"

#include "core/sql/sql_names.h"
#include "core/sql/sql_text.h"
#include "core/text/lines.h"
#include "platform/text/format.h"

#include <QRegularExpression>

namespace morvane {

namespace {

QString NormalizeFilterCode(QString code) {
    constexpr auto kOptions =
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    static const std::pair<QRegularExpression, QString> kRewrites[] = {
        {QRegularExpression(R"(\) AND \()", kOptions), ") AND\r\n  ("},
        {QRegularExpression(R"( = NULL\b)", kOptions), " IS NULL"},
        {QRegularExpression(R"( <> NULL\b)", kOptions), " IS NOT NULL"},
        {QRegularExpression(R"(\) OR \()", kOptions), ") OR\r\n  ("},
    };
    for (const auto& [pattern, replacement] : kRewrites)
        code.replace(pattern, replacement);
    return code;
}

TQualifiedName SplitBeforeArguments(const QString& name) {
    const TQualifiedName parts = SplitQualifiedName(name);
    const bool dotIsInArguments = !parts.Qualifier.startsWith(u'"') && parts.Qualifier.contains(u'(');
    return dotIsInArguments ? TQualifiedName{{}, name} : parts;
}

} // namespace

QString NormalizeFilterText(const QString& text) {
    if (text.isEmpty())
        return {};
    const TSQLMarkers markers;
    QString result = "  ";
    qsizetype codeStart = 0;
    for (qsizetype position = 0; position < text.size();) {
        const TSQLSpan span = SQLSpanAt(text, position, markers);
        if (span.Kind == TSQLSpanKind::None) {
            ++position;
            continue;
        }
        result += NormalizeFilterCode(text.sliced(codeStart, position - codeStart));
        result += text.sliced(position, span.End - position);
        codeStart = position = span.End;
    }
    return result + NormalizeFilterCode(text.sliced(codeStart));
}

bool HoldsCode(const QString& text) {
    const TSQLMarkers markers;
    for (qsizetype position = 0; position < text.size();) {
        const TSQLSpan span = SQLSpanAt(text, position, markers);
        // A comment that is never closed swallows the rest of the script: it goes to the server, which refuses it
        // as the statement where it starts.
        if (span.Kind == TSQLSpanKind::BlockComment) {
            const QStringView spanned = QStringView(text).sliced(position, span.End - position);
            if (spanned.size() < 4 || !spanned.endsWith(u"*/"))
                return true;
        }
        if (span.Kind == TSQLSpanKind::BlockComment || span.Kind == TSQLSpanKind::LineComment)
            position = span.End;
        else if (text[position++] > u' ')
            return true;
    }
    return false;
}

QString ExtractName(const QString& name) {
    return SplitBeforeArguments(name).Name;
}

QString ExtractQualifier(const QString& name) {
    return SplitBeforeArguments(name).Qualifier;
}

QString StripCheckKeyword(const QString& text) {
    static const QRegularExpression keyword(R"(^\s*CHECK\b)", QRegularExpression::CaseInsensitiveOption);
    return StripParentheses(TrimLineBreaks(QString(text).remove(keyword)));
}

void AddToRecentList(QStringList& list, const QString& item, int limit) {
    if (item.trimmed().isEmpty())
        return;
    list.removeAll(item);
    list.prepend(item);
    list = list.mid(0, std::max(limit - 1, 0));
}

QString FormatElapsedTime(qint64 milliseconds) {
    const qint64 seconds = milliseconds / 1000;
    const QString withinHour = Format("%.2d:%.2d.%.3d", seconds / 60 % 60, seconds % 60, milliseconds % 1000);
    const qint64 hours = seconds / 3600;
    return hours == 0 ? withinHour : Format("%d:%s", hours, withinHour);
}

} // namespace morvane
