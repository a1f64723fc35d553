#pragma once

#include "sqltext/grammar/grammar.h"

namespace morvane {

/// One SELECT, INSERT, UPDATE or DELETE statement in dialect-neutral SQL, without a terminator.
/// A dialect derives from it, and replaces single rules with `DefineRule` after the inherited `DefineSymbols`.
class TCommonSQLGrammar : public TGrammar {
protected:
    const TProduction& DefineSymbols() override;
    void ConfigureTokenizer(TTokenizer& tokenizer) const override;
};

} // namespace morvane
