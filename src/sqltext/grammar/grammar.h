#pragma once

#include "sqltext/grammar/symbol.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace morvane {

class TTokenizer;

/// A language as a set of named rules. It owns its symbols, and does not change once it is built.
class TGrammar {
public:
    TGrammar() = default;
    virtual ~TGrammar() = default;
    Q_DISABLE_COPY_MOVE(TGrammar)

    /// Defines the rules. The parser that takes the grammar calls it once.
    void Build();
    const TProduction& Root() const { return *root_; }
    const TProduction* FindRule(const QString& name) const;
    int MemoSlotCount() const { return memoSlotCount_; }

    /// Whether the root rule must take the whole text, or only its head.
    virtual bool RequiresEndOfText() const { return true; }
    /// Sorted, each word once.
    QStringList GetReservedWords() const;
    /// Gives a tokenizer the grammar's quotes, operators and reserved words.
    void PrepareTokenizer(TTokenizer& tokenizer) const;

protected:
    /// Defines the rules and answers the root.
    virtual const TProduction& DefineSymbols() = 0;
    virtual void ConfigureTokenizer(TTokenizer&) const {}

    /// Defines a rule, or replaces the rule of that name, from its text:
    ///
    ///     TOrderItem ::= TExpression [TOrderType]               a sequence with an optional part
    ///     TOrderType ::= ASC | DESC                             alternatives
    ///     TOrderList ::= TOrderItem ',' TOrderList | TOrderItem a delimited list
    ///
    /// A word in capitals is reserved. Between apostrophes it is not, and neither is an operator.
    TProduction& DefineRule(const QString& text);

    /// The rule of that name. One that is new stays empty until it is defined, so rules may refer forward.
    TProduction& Rule(const QString& name);
    const TSymbol& Constant(const QString& text);
    /// A reserved word, or a phrase of reserved words with blanks between them.
    const TSymbol& Reserved(const QString& words);

    /// Makes a symbol that the grammar owns.
    template <class TKind, class... TArguments>
    TKind& CreateSymbol(TArguments&&... arguments) {
        symbols_.push_back(std::make_unique<TKind>(std::forward<TArguments>(arguments)...));
        return static_cast<TKind&>(*symbols_.back());
    }
    int NewMemoSlot() { return memoSlotCount_++; }

private:
    TProduction::TChild ReadChild(QString word);
    const TSymbol& SymbolNamed(const QString& name);

    std::vector<std::unique_ptr<TSymbol>> symbols_;
    QHash<QString, TProduction*> rules_;
    QHash<QString, const TSymbol*> terminals_;
    const TProduction* root_ = nullptr;
    int memoSlotCount_ = 0;
};

} // namespace morvane
