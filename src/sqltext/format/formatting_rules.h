#pragma once

#include "sqltext/format/formatter_options.h"
#include "sqltext/grammar/token.h"

#include <QList>

#include <optional>

namespace morvane {

class TTextWriter;

enum class TFormattingOperation {
    BreakBefore,
    BreakAfter,
    /// Breaks before the token, and puts it and all that its construct holds one level deeper.
    Indent,
    /// Breaks before the token, one level further out.
    UnIndent,
    /// Breaks after the token, and puts the rest of its construct one level deeper.
    IndentAfter,
    WhiteSpaceBefore,
    WhiteSpaceAfter,
};

/// What is done to one token.
struct TFormattingStyle {
    QList<TFormattingOperation> Operations;
    TCaseType Case = ctUnchanged;
};

struct TFormattingRule {
    TFormattingStyle Style;
    /// The first rule of the nearest construct that has one: the token's own construct, or one around it.
    const TFormattingRule* Enclosing = nullptr;
    /// Whether this is the first rule of its construct, and so the one whose indents count for all inside it.
    bool OpensConstruct = false;

    int GetLevel() const;
};

/// The rules of one statement, at most one for each token.
class TFormattingRules {
public:
    explicit TFormattingRules(size_t tokenCount) : rules_(tokenCount) {}

    /// Gives the token a rule and answers it. When it has one already, the operations add up, the later case wins, and
    /// the answer is null.
    TFormattingRule* AddOrMerge(int token, const TFormattingStyle& style);
    /// Writes every token, whitespace and comments too, by its rule.
    void Write(const TCompositeToken& tokens, TTextWriter& writer) const;

private:
    std::vector<std::optional<TFormattingRule>> rules_;
};

} // namespace morvane
