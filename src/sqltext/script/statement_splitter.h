#pragma once

#include "sqltext/script/script_tokenizer.h"

#include <functional>
#include <memory>

namespace morvane {

/// The text between two delimiters, with its leading line breaks and comments.
class TNvStatement {
public:
    const QString& GetText() const { return text_; }
    /// Nothing but blanks and control characters.
    bool IsEmpty() const { return LeadingBlanks() == text_.size(); }
    /// Offsets from 0 of the first and the last character in the script; -1 when there is no character.
    qint64 GetStart() const { return start_; }
    qint64 GetEnd() const { return end_; }
    qint64 GetTrimmedStart() const { return start_ + LeadingBlanks(); }

    void Append(const TZToken& token);

private:
    qsizetype LeadingBlanks() const;

    QString text_;
    qint64 start_ = -1;
    qint64 end_ = -1;
};

/// Cuts a script into statements while it reads it, so a file of any size needs the memory of one statement.
class TStatementParser {
public:
    virtual ~TStatementParser() = default;

    virtual bool IsEof() = 0;
    /// Two delimiters in a row give an empty statement, which callers skip.
    virtual TNvStatement GetNextStatement() = 0;
};

/// Cuts at the delimiter tokens of a tokenizer, and so never inside a string, a quoted name or a comment.
class TBaseStatementParser : public TStatementParser {
public:
    explicit TBaseStatementParser(std::unique_ptr<TNvTokenizer> tokenizer, const QStringList& delimiters = {";"});

    bool IsEof() override { return tokenizer_->IsEof(); }
    TNvStatement GetNextStatement() override;

private:
    std::unique_ptr<TNvTokenizer> tokenizer_;
};

/// Cuts at the word GO only; a semicolon does not end a statement.
class TSybaseStatementParser : public TBaseStatementParser {
public:
    explicit TSybaseStatementParser(TWideCharStream& stream)
        : TBaseStatementParser(std::make_unique<TSybaseNvTokenizer>(stream), {"GO"}) {}
};

/// Makes a dialect's splitter over a stream that it borrows.
using TStatementParserClass = std::function<std::unique_ptr<TStatementParser>(TWideCharStream&)>;

template <class TSplitter>
std::unique_ptr<TStatementParser> MakeStatementParser(TWideCharStream& stream) {
    return std::make_unique<TSplitter>(stream);
}

} // namespace morvane
