/*
 * Builds one grammar and prepares a tokenizer for it in the constructor; each parse then runs with
 * a matcher and a tree of its own.
 */
#include "sqltext/grammar/grammar_parser.h"

namespace morvane {

TGrammarParser::TGrammarParser(std::unique_ptr<TGrammar> grammar)
    : grammar_(std::move(grammar)), tokenizer_(TParserFactory::CreateTokenizer()) {
    grammar_->Build();
    grammar_->PrepareTokenizer(tokenizer_);
}

TParseTree TGrammarParser::Parse(QStringView text) const {
    TParseTree tree;
    tree.Tokens = tokenizer_.Tokenize(text);
    TMatcher matcher(tree, grammar_->MemoSlotCount());
    const bool matched = matcher.Match(grammar_->Root());
    const bool atEndOfText = matcher.Tokens().GetCurrent().Kind == TTokenKind::EndOfText;
    // Without RequiresEndOfText a matching beginning is enough, and the tokens after it are left
    // unmatched.
    if (!matched || (grammar_->RequiresEndOfText() && !atEndOfText))
        throw EGrammarError(matcher.Tokens().FurthestPosition());
    tree.Root = matcher.LastMatch();
    return tree;
}

} // namespace morvane
