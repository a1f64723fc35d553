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
    depth_ = 0;
    previousWord_.clear();
    while (!IsEof()) {
        const TZToken token = tokenizer_.NextToken();
        if (token.Type == TZTokenType::Delimiter ||
            (token.Type == TZTokenType::Symbol && token.Text == u";" && depth_ <= 0))
            break;
        statement.Append(token);
        if (token.Type == TZTokenType::Word)
            CountBlocks(token.Text);
        else if (token.Type != TZTokenType::WhiteSpace && token.Type != TZTokenType::Comment)
            previousWord_.clear();
    }
    return statement;
}

void TScriptFileSplitter::CountBlocks(const QString& word) {
    if (Is(word, "BEGIN") || (Is(word, "CASE") && !Is(previousWord_, "END"))) {
        ++depth_;
    } else if (Is(word, "END")) {
        --depth_;
    } else if (Is(previousWord_, "END") &&
               (Is(word, "IF") || Is(word, "LOOP") || Is(word, "FOR") || Is(word, "WHILE") || Is(word, "REPEAT"))) {
        // "END IF" and its kind close a block that was not counted.
        ++depth_;
    } else if (Is(previousWord_, "BEGIN") && (Is(word, "TRANSACTION") || Is(word, "TRAN"))) {
        --depth_;
    }
    previousWord_ = word;
}

} // namespace morvane
