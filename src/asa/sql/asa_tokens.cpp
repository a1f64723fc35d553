/*
 * Searches and splits SQL text by tokens instead of characters. SignificantTokens does the reading
 * for the other functions, FindTokenSequence finds a phrase in its result, and the text functions
 * cut the original string there. Token offsets count bytes, two to a UTF-16 unit, so they are
 * halved before they index a string.
 */
#include "asa/sql/asa_tokens.h"

#include "core/sql/sql_names.h"
#include "sqltext/grammar/tokenizer.h"

#include <algorithm>

namespace morvane {

std::vector<TToken> SignificantTokens(QStringView text) {
    // Built on the first call and then reused for every text.
    static const TTokenizer tokenizer = [] {
        TTokenizer result = TParserFactory::CreateTokenizer();
        result.AddLineComment("//");
        result.AddStandardQuotes();
        return result;
    }();
    std::vector<TToken> tokens = tokenizer.Tokenize(text);
    // An end mark left in a phrase would be one more token that the text has to match.
    std::erase_if(tokens,
                  [](const TToken& token) { return !token.IsSignificant() || token.Kind == TTokenKind::EndOfText; });
    return tokens;
}

TTokenRange FindTokenSequence(QStringView text, QStringView phrase) {
    const std::vector<TToken> tokens = SignificantTokens(text);
    const auto match = std::ranges::search(tokens, SignificantTokens(phrase),
                                           [](const TToken& token, const TToken& word) { return token.Is(word.Text); });
    // An empty phrase gives an empty match and so counts as not found.
    return match.empty() ? TTokenRange() : TTokenRange{match.front().Start, match.back().End};
}

QString FirstTokenFrom(QStringView text, qsizetype position) {
    // The position counts characters, not bytes. The text is cut before it is read, so a position
    // inside a literal or comment would start in the middle of it.
    const std::vector<TToken> tokens = SignificantTokens(text.mid(position));
    return tokens.empty() ? QString() : tokens.front().Text;
}

QStringList SplitNameList(const QString& text) {
    QStringList names;
    const std::vector<TToken> tokens = SignificantTokens(text);
    for (auto item = tokens.begin(); item != tokens.end();) {
        const auto end = std::find_if(item, tokens.end(), [](const TToken& token) { return token.Is(u","); });
        // For a, "b,c",, d e the names are a, then b,c without its quotes, then d e; the empty
        // item has item equal to end and meets neither branch.
        if (end - item == 1 && item->Kind == TTokenKind::QuotedIdentifier)
            names << UnquoteIdentifier(item->Text);
        else if (item != end)
            names << text.mid(item->Start / 2, ((end - 1)->End - item->Start) / 2).trimmed();
        // Steps over the comma, but not beyond the end of the tokens after the last item.
        item = end == tokens.end() ? end : end + 1;
    }
    return names;
}

std::optional<QString> TextFromPhrase(const QString& text, QStringView phrase) {
    const TTokenRange range = FindTokenSequence(text, phrase);
    return range.IsFound() ? std::optional(text.mid(range.StartChar()).trimmed()) : std::nullopt;
}

std::optional<QString> TextAfterPhrase(const QString& text, QStringView phrase) {
    const TTokenRange range = FindTokenSequence(text, phrase);
    return range.IsFound() ? std::optional(text.mid(range.EndChar()).trimmed()) : std::nullopt;
}

} // namespace morvane
