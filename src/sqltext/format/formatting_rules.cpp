#include "sqltext/format/formatting_rules.h"

#include "sqltext/format/text_writer.h"

namespace morvane {

namespace {

using enum TFormattingOperation;

/// How much deeper than its rule a line that was too long goes on.
constexpr int kContinuationLevels = 2;

QString TextOf(const TToken& token, TCaseType letterCase) {
    if (token.Kind == TTokenKind::WhiteSpace)
        return QStringLiteral(" ");
    QString text = token.Text;
    if (letterCase == ctUnchanged || token.Kind == TTokenKind::QuotedIdentifier)
        return text;
    // Character by character: the mapping of a whole text would turn the name "straße" into another, "STRASSE". A
    // letter whose other case folds to another letter keeps its own: "ıd" in capitals would be "ID", which names "id".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool upper = letterCase == ctUpperCase || (letterCase == ctInitCap && i == 0);
        const QChar changed = upper ? text.at(i).toUpper() : text.at(i).toLower();
        if (changed.toCaseFolded() == text.at(i).toCaseFolded())
            text[i] = changed;
    }
    return text;
}

/// Whether the server reads as one what the tokenizer cut in two: "1e5", "0x1f", "N'text'", ":name".
bool AreInseparable(const TToken& left, const TToken& right) {
    return (left.IsText() || left.Is(u":")) && (right.IsText() || right.Kind == TTokenKind::QuotedString);
}

void ApplyBefore(TFormattingOperation operation, int level, TTextWriter& writer) {
    if (operation == BreakBefore || operation == Indent)
        writer.NewLineIndent(level);
    else if (operation == UnIndent)
        writer.NewLineIndent(level - 1);
    else if (operation == WhiteSpaceBefore)
        writer.EnsureSpace();
}

void ApplyAfter(TFormattingOperation operation, int level, TTextWriter& writer) {
    if (operation == BreakAfter)
        writer.NewLineIndent(level);
    else if (operation == IndentAfter)
        writer.NewLineIndent(level + 1);
    else if (operation == WhiteSpaceAfter)
        writer.EnsureSpace();
}

void Apply(const TFormattingRule& rule, const TToken& token, bool mayWrap, TTextWriter& writer) {
    const QList<TFormattingOperation>& operations = rule.Style.Operations;
    const int level = rule.GetLevel();
    for (const TFormattingOperation operation : operations)
        ApplyBefore(operation, level, writer);
    if (token.Kind != TTokenKind::WhiteSpace || writer.NeedsSpace()) {
        const QString text = TextOf(token, rule.Style.Case);
        if (mayWrap && writer.Overflows(text))
            writer.NewLineIndent(level + kContinuationLevels);
        writer.Append(text);
    }
    for (auto operation = operations.rbegin(); operation != operations.rend(); ++operation)
        ApplyAfter(*operation, level, writer);
}

} // namespace

int TFormattingRule::GetLevel() const {
    int level = OpensConstruct && Style.Operations.contains(Indent);
    for (const TFormattingRule* outer = Enclosing; outer; outer = outer->Enclosing)
        level += outer->Style.Operations.contains(Indent) + outer->Style.Operations.contains(IndentAfter);
    return level;
}

TFormattingRule* TFormattingRules::AddOrMerge(int token, const TFormattingStyle& style) {
    std::optional<TFormattingRule>& rule = rules_[token];
    if (!rule)
        return &rule.emplace(style);
    for (const TFormattingOperation operation : style.Operations) {
        if (!rule->Style.Operations.contains(operation))
            rule->Style.Operations.append(operation);
    }
    rule->Style.Case = style.Case;
    return nullptr;
}

void TFormattingRules::Write(const TCompositeToken& tokens, TTextWriter& writer) const {
    const TFormattingRule defaultRule;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const bool mayWrap = i == 0 || !AreInseparable(tokens[i - 1], tokens[i]);
        Apply(rules_[i] ? *rules_[i] : defaultRule, tokens[i], mayWrap, writer);
    }
}

} // namespace morvane
