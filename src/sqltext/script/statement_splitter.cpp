/*
 * Joins the tokens between two delimiters into one statement and records where it lies in the
 * script. The delimiter itself is consumed but belongs to no statement.
 */
#include "sqltext/script/statement_splitter.h"

#include <algorithm>

namespace morvane {

void TNvStatement::Append(const TZToken& token) {
    if (start_ < 0)
        start_ = token.Start;
    end_ = token.End;
    text_ += token.Text;
}

// Gives the whole length when nothing visible is found, which is how IsEmpty() knows. Comments
// count as visible.
qsizetype TNvStatement::LeadingBlanks() const {
    return std::ranges::find_if(text_, [](QChar c) { return c > u' '; }) - text_.begin();
}

TBaseStatementParser::TBaseStatementParser(std::unique_ptr<TNvTokenizer> tokenizer, const QStringList& delimiters)
    : tokenizer_(std::move(tokenizer)) {
    for (const QString& delimiter : delimiters)
        tokenizer_->AddDelimiter(delimiter);
}

TNvStatement TBaseStatementParser::GetNextStatement() {
    TNvStatement statement;
    while (!IsEof()) {
        const TZToken token = tokenizer_->NextToken();
        if (token.Type == TZTokenType::Delimiter)
            break;
        statement.Append(token);
    }
    return statement;
}

} // namespace morvane
