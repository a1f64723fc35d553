/*
 * Cuts a stream of tokens into statements, using a stack of open blocks to tell a semicolon that
 * ends a statement from one inside a compound statement. Each word read updates the stack, and
 * each semicolon asks it whether to cut. The stack and the previous word start afresh with every
 * statement, so an unclosed block cannot reach past a GO line.
 */
#include "tools/sql/script_file_splitter.h"

namespace morvane {
namespace {

bool Is(const QString& word, const char* keyword) {
    return word.compare(QLatin1StringView(keyword), Qt::CaseInsensitive) == 0;
}

} // namespace

TScriptFileSplitter::TScriptFileSplitter(TWideCharStream& stream) : tokenizer_(stream) {
    tokenizer_.AddDelimiter("GO");
}

TNvStatement TScriptFileSplitter::GetNextStatement() {
    TNvStatement statement;
    blocks_.clear();
    previousWord_.clear();
    while (!IsEof()) {
        const TZToken token = tokenizer_.NextToken();
        // GO ends the statement whatever blocks are open. Neither it nor the semicolon that cuts
        // becomes part of the text.
        if (token.Type == TZTokenType::Delimiter)
            break;
        if (token.Type == TZTokenType::Symbol && token.Text == u";") {
            if (!InBlock())
                break;
            DropPendingIfs();
        }
        statement.Append(token);
        // White space and comments keep the previous word, so END and IF still pair up across
        // them; other tokens between two words break the pair.
        if (token.Type == TZTokenType::Word)
            CountBlocks(token.Text);
        else if (token.Type != TZTokenType::WhiteSpace && token.Type != TZTokenType::Comment)
            previousWord_.clear();
    }
    return statement;
}

bool TScriptFileSplitter::InBlock() const {
    return std::ranges::find(blocks_, TBlock::Open) != blocks_.end();
}

void TScriptFileSplitter::DropPendingIfs() {
    // Stops at the first open block, since an IF below it belongs to a statement that is still
    // going on.
    while (!blocks_.empty() && blocks_.back() == TBlock::PendingIf)
        blocks_.pop_back();
}

void TScriptFileSplitter::CountBlocks(const QString& word) {
    const bool namesClosedBlock =
        Is(previousWord_, "END") && (Is(word, "IF") || Is(word, "LOOP") || Is(word, "CASE") || Is(word, "FOR") ||
                                     Is(word, "WHILE") || Is(word, "REPEAT"));
    if (namesClosedBlock) {
        // "END IF", "END LOOP", "END CASE" and their kind name the block that END closed.
    } else if (Is(word, "BEGIN") || Is(word, "CASE") || Is(word, "LOOP") || Is(word, "DO")) {
        blocks_.push_back(TBlock::Open);
    } else if (Is(word, "IF")) {
        blocks_.push_back(TBlock::PendingIf);
    } else if (Is(word, "THEN") && !blocks_.empty() && blocks_.back() == TBlock::PendingIf) {
        // "IF x THEN ... END IF" goes from pending to open here, END pops it, and the last IF is
        // skipped as a name. The THEN of a CASE finds an open block on top and changes nothing.
        blocks_.back() = TBlock::Open;
    } else if (Is(word, "END") || Is(word, "ENDIF")) {
        // ENDIF closes the IF expression.
        DropPendingIfs();
        if (!blocks_.empty())
            blocks_.pop_back();
    } else if (Is(previousWord_, "BEGIN") && (Is(word, "TRANSACTION") || Is(word, "TRAN"))) {
        // BEGIN as the previous word has just pushed a block, so there is one to take back: BEGIN
        // TRANSACTION opens none.
        blocks_.pop_back();
    }
    previousWord_ = word;
}

} // namespace morvane
