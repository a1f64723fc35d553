#pragma once

#include "sqltext/grammar/token.h"

#include <vector>

namespace morvane {

class TMatcher;

/// An element of a grammar. Symbols hold no state of a parse, so one grammar serves any number of texts and threads.
class TSymbol {
public:
    virtual ~TSymbol() = default;
    Q_DISABLE_COPY_MOVE(TSymbol)

    const QString& GetName() const { return name_; }
    /// The symbol's own test at the matcher's position. Go through `TMatcher::Match`, which remembers the outcome.
    virtual bool MatchHere(TMatcher& matcher) const = 0;
    /// Where the outcome is remembered for a start token; negative for a symbol that is cheaper to test again.
    virtual int MemoSlot() const { return -1; }

protected:
    explicit TSymbol(QString name) : name_(std::move(name)) {}

private:
    QString name_;
};

/// Matches one token.
class TTerminal : public TSymbol {
public:
    bool MatchHere(TMatcher& matcher) const final;

protected:
    using TSymbol::TSymbol;
    virtual bool Accepts(const TToken& token) const = 0;
};

/// A keyword, operator or punctuation mark, in any letter case.
class TConstantTerminal : public TTerminal {
public:
    explicit TConstantTerminal(const QString& text) : TTerminal(text) {}

protected:
    bool Accepts(const TToken& token) const override { return token.Is(GetName()); }
};

/// A keyword that cannot be used as a name.
class TReservedTerminal final : public TConstantTerminal {
public:
    using TConstantTerminal::TConstantTerminal;
};

class TIdentifierTerminal final : public TTerminal {
public:
    TIdentifierTerminal() : TTerminal("TIdentifierTerminal") {}

protected:
    bool Accepts(const TToken& token) const override {
        return token.IsText() || token.Kind == TTokenKind::QuotedIdentifier;
    }
};

class TNumericTerminal final : public TTerminal {
public:
    TNumericTerminal() : TTerminal("TNumericTerminal") {}

protected:
    bool Accepts(const TToken& token) const override { return token.Kind == TTokenKind::Number; }
};

class TTextTerminal final : public TTerminal {
public:
    TTextTerminal() : TTerminal("TTextTerminal") {}

protected:
    bool Accepts(const TToken& token) const override {
        return token.IsText() || token.Kind == TTokenKind::QuotedString;
    }
};

enum class TMatchingStrategy {
    /// Every child in turn; optional ones may be missing.
    Linear,
    /// The first child that matches, even when a later one would take more tokens.
    ByOr,
    /// Two children, item and delimiter. A delimiter that no item follows fails the whole list.
    DelimitedList,
};

/// A rule: child symbols and the way in which they are matched.
class TProduction : public TSymbol {
public:
    struct TChild {
        const TSymbol* Symbol = nullptr;
        bool Required = true;
    };

    TProduction(QString name, int memoSlot) : TSymbol(std::move(name)), memoSlot_(memoSlot) {}

    void Define(TMatchingStrategy strategy, std::vector<TChild> children);
    void Append(TChild child) { children_.push_back(child); }
    const std::vector<TChild>& Children() const { return children_; }
    /// The rule in the notation that `TGrammar::DefineRule` reads.
    QString GetRuleText() const;

    bool MatchHere(TMatcher& matcher) const override;
    int MemoSlot() const override { return memoSlot_; }

private:
    bool MatchLinear(TMatcher& matcher) const;
    bool MatchByOr(TMatcher& matcher) const;
    bool MatchDelimitedList(TMatcher& matcher) const;

    int memoSlot_;
    TMatchingStrategy strategy_ = TMatchingStrategy::Linear;
    std::vector<TChild> children_;
};

} // namespace morvane
