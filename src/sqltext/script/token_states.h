#pragma once

#include "sqltext/script/script_tokenizer.h"

/// The states of the script tokenizers. Each measures the token that begins at the first character of the input.
namespace morvane::token_states {

using TScan = TNvTokenizer::TScan;

bool IsSybaseWordCharacter(char16_t c);

TScan WhiteSpace(TLookAhead& input);

TScan Symbol(TLookAhead& input);
TScan Word(TLookAhead& input);
TScan Number(TLookAhead& input);
TScan Quote(TLookAhead& input);
TScan SlashComment(TLookAhead& input);

TScan SybaseSymbol(TLookAhead& input);
TScan SybaseWord(TLookAhead& input);
TScan SybaseNumber(TLookAhead& input);
TScan SybaseQuote(TLookAhead& input);
TScan SybaseComment(TLookAhead& input);

} // namespace morvane::token_states
