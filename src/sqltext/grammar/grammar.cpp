/*
 * Turns rule texts into a graph of symbols. DefineRule splits a text into words, and ReadChild
 * resolves each one by name to a terminal or a rule, so equal names share one symbol. Build must
 * run before the root or the reserved words are asked for. The symbols live in symbols_, and the
 * hashes only point to them.
 */
#include "sqltext/grammar/grammar.h"

#include "platform/errors.h"
#include "sqltext/grammar/tokenizer.h"

namespace morvane {

namespace {

bool Unwrap(QString& word, QChar open, QChar close) {
    if (!word.startsWith(open) || !word.endsWith(close))
        return false;
    word = word.sliced(1, word.size() - 2);
    return true;
}

bool IsDelimitedList(const QString& name, const QStringList& body) {
    return body.size() == 5 && body[2] == name && body[3] == u'|' && body[4] == body[0];
}

} // namespace

void TGrammar::Build() {
    // These must be registered before rules are read, since SymbolNamed takes a name that is not
    // among the terminals for a rule.
    for (const TSymbol* terminal : std::initializer_list<const TSymbol*>{
             &CreateSymbol<TIdentifierTerminal>(), &CreateSymbol<TNumericTerminal>(), &CreateSymbol<TTextTerminal>()})
        terminals_.insert(terminal->GetName(), terminal);
    root_ = &DefineSymbols();
    // A misspelt name would otherwise be an empty rule, which matches anywhere.
    for (const TProduction* rule : std::as_const(rules_))
        MORVANE_ASSERT(!rule->Children().empty());
}

const TProduction* TGrammar::FindRule(const QString& name) const {
    return rules_.value(name);
}

QStringList TGrammar::GetReservedWords() const {
    QStringList words;
    // This goes by the symbols ever made, so a word stays reserved even when a dialect replaces
    // the rule that brought it in.
    for (const auto& symbol : symbols_) {
        if (dynamic_cast<const TReservedTerminal*>(symbol.get()))
            words.append(symbol->GetName());
    }
    words.sort(Qt::CaseInsensitive);
    return words;
}

void TGrammar::PrepareTokenizer(TTokenizer& tokenizer) const {
    ConfigureTokenizer(tokenizer);
    for (const QString& word : GetReservedWords())
        tokenizer.AddReservedWord(word);
}

TProduction& TGrammar::DefineRule(const QString& text) {
    QStringList body = text.split(u' ', Qt::SkipEmptyParts);
    MORVANE_ASSERT(body.size() > 2 && body[1] == "::=");
    TProduction& rule = Rule(body.first());
    body.remove(0, 2);

    auto strategy = TMatchingStrategy::Linear;
    if (IsDelimitedList(rule.GetName(), body)) {
        strategy = TMatchingStrategy::DelimitedList;
        // Of "TOrderItem ',' TOrderList | TOrderItem" only the item and the delimiter are kept;
        // the strategy stands for the repetition.
        body.resize(2);
    } else if (body.removeAll(QStringLiteral("|")) > 0) {
        // A quoted '|' still has its apostrophes at this point, so it was not removed as a bar
        // between alternatives.
        strategy = TMatchingStrategy::ByOr;
    }
    std::vector<TProduction::TChild> children;
    for (const QString& word : std::as_const(body))
        children.push_back(ReadChild(word));
    rule.Define(strategy, std::move(children));
    return rule;
}

TProduction::TChild TGrammar::ReadChild(QString word) {
    // Brackets come off before apostrophes, so an optional constant is written "[',']", while a
    // quoted '[' keeps its bracket.
    const bool optional = Unwrap(word, u'[', u']');
    const bool constant = Unwrap(word, u'\'', u'\'');
    return {constant ? &Constant(word) : &SymbolNamed(word), !optional};
}

const TSymbol& TGrammar::SymbolNamed(const QString& name) {
    if (name == name.toUpper())
        return Reserved(name);
    const TSymbol* terminal = terminals_.value(name);
    return terminal ? *terminal : Rule(name);
}

TProduction& TGrammar::Rule(const QString& name) {
    // Redefining a rule reuses its object, so rules that already point to it see the new body.
    TProduction*& rule = rules_[name];
    if (!rule)
        rule = &CreateSymbol<TProduction>(name, NewMemoSlot());
    return *rule;
}

const TSymbol& TGrammar::Constant(const QString& text) {
    // The apostrophe in the key keeps the constant 'UPDATE' apart from a reserved word of the same
    // spelling.
    const TSymbol*& terminal = terminals_[u'\'' + text];
    if (!terminal)
        terminal = &CreateSymbol<TConstantTerminal>(text);
    return *terminal;
}

const TSymbol& TGrammar::Reserved(const QString& words) {
    if (words.contains(u' ')) {
        std::vector<TProduction::TChild> children;
        for (const QString& word : words.split(u' '))
            children.push_back({&Reserved(word)});
        // A phrase such as "GROUP BY" is filed as a rule under its full text, with one reserved
        // word for each child.
        TProduction& phrase = Rule(words);
        phrase.Define(TMatchingStrategy::Linear, std::move(children));
        return phrase;
    }
    const TSymbol*& terminal = terminals_[words];
    if (!terminal)
        terminal = &CreateSymbol<TReservedTerminal>(words);
    return *terminal;
}

} // namespace morvane
