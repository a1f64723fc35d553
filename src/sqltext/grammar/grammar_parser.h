#pragma once

#include "sqltext/grammar/grammar.h"
#include "sqltext/grammar/matcher.h"
#include "sqltext/grammar/tokenizer.h"

namespace morvane {

/// Runs a grammar over texts, with a tokenizer prepared for it. Several threads may parse at once.
class TGrammarParser {
public:
    explicit TGrammarParser(std::unique_ptr<TGrammar> grammar);

    /// Throws `EGrammarError` when the text does not match.
    TParseTree Parse(QStringView text) const;

    const TGrammar& Grammar() const { return *grammar_; }
    const TTokenizer& Tokenizer() const { return tokenizer_; }

private:
    std::unique_ptr<TGrammar> grammar_;
    TTokenizer tokenizer_;
};

/// Keeps one prepared parser for each grammar class, for the life of the process.
struct TGrammarParserCache {
    template <class TGrammarClass>
    static const TGrammarParser& Get() {
        static const TGrammarParser parser(std::make_unique<TGrammarClass>());
        return parser;
    }
};

} // namespace morvane
