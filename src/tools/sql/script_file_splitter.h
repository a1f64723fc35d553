/// Splits the scripts that the script runner reads from files.
#pragma once

#include "sqltext/script/statement_splitter.h"

namespace morvane {

/// Cuts at GO lines, and at a semicolon that ends a statement: one outside every compound statement (BEGIN ... END,
/// CASE ... END, IF ... THEN ... END IF, [label:] [WHILE ...] LOOP ... END LOOP, FOR ... DO ... END FOR). A script of
/// statements ended by semicolons is so read one statement at a time, and an install script's IF block stays whole.
class TScriptFileSplitter : public TStatementParser {
public:
    explicit TScriptFileSplitter(TWideCharStream& stream);

    bool IsEof() override { return tokenizer_.IsEof(); }
    TNvStatement GetNextStatement() override;

private:
    /// An IF opens a block only at its THEN: "DROP TABLE IF EXISTS" and a Transact-SQL IF have none.
    enum class TBlock { Open, PendingIf };

    /// Follows the blocks that a word opens or closes.
    void CountBlocks(const QString& word);
    bool InBlock() const;
    /// A statement inside a block ended, and with it any IF that never reached its THEN.
    void DropPendingIfs();

    TSybaseNvTokenizer tokenizer_;
    std::vector<TBlock> blocks_;
    QString previousWord_;
};

} // namespace morvane
