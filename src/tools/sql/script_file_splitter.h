/// Splits the scripts that the script runner reads from files.
#pragma once

#include "sqltext/script/statement_splitter.h"

namespace morvane {

/// Cuts at GO lines, and at a semicolon that ends a statement: one outside the BEGIN ... END and CASE ... END blocks
/// of a routine's body. A script of statements ended by semicolons is so read one statement at a time.
class TScriptFileSplitter : public TStatementParser {
public:
    explicit TScriptFileSplitter(TWideCharStream& stream);

    bool IsEof() override { return tokenizer_.IsEof(); }
    TNvStatement GetNextStatement() override;

private:
    /// Follows the blocks that a word opens or closes.
    void CountBlocks(const QString& word);

    TSybaseNvTokenizer tokenizer_;
    int depth_ = 0;
    QString previousWord_;
};

} // namespace morvane
