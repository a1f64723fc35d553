#include "asa/tables/asa_trigger_header.h"

#include "asa/sql/asa_tokens.h"
#include "core/sql/sql_names.h"

namespace morvane {

namespace {

QString Before(const QString& text, QStringView phrase) {
    const TTokenRange range = FindTokenSequence(text, phrase);
    return range.IsFound() ? text.left(range.StartChar()) : text;
}

QString NameAfter(const QString& text, QStringView phrase) {
    const TTokenRange range = FindTokenSequence(text, phrase);
    return range.IsFound() ? FirstTokenFrom(text, range.EndChar()) : QString();
}

QStringList LeadingNameList(const QString& text) {
    const std::vector<TToken> tokens = SignificantTokens(text);
    QStringList names;
    for (size_t i = 0; i < tokens.size() && (i == 0 || tokens[i - 1].Is(u",")); i += 2)
        names.append(UnquoteIdentifier(tokens[i].Text));
    return names;
}

} // namespace

TASATriggerHeader TASATriggerHeader::Parse(const QString& definition) {
    const QString header = Before(definition, u"BEGIN");
    const QString clauses = Before(header, u"WHEN");
    const QString referencing = TextAfterPhrase(clauses, u"REFERENCING").value_or(QString());
    return {.NewName = NameAfter(referencing, u"NEW AS"),
            .OldName = NameAfter(referencing, u"OLD AS"),
            .RemoteName = NameAfter(referencing, u"REMOTE AS"),
            .WhenCondition = StripParentheses(TextAfterPhrase(header, u"WHEN").value_or(QString())).trimmed(),
            .UpdateColumns = LeadingNameList(TextAfterPhrase(clauses, u"UPDATE OF").value_or(QString()))};
}

} // namespace morvane
