#pragma once

#include "sqltext/builder/sql_statement.h"
#include "sqltext/script/statement_codes.h"

#include <QStringList>

namespace morvane {

class TClass;
class TDBAStatementParser;

/// One statement of a script: its text, its place and, once it is analysed, what it does to which object.
class TMetaStatement {
public:
    /// The parser, whose list holds the statement, may be null.
    TMetaStatement(const TDBAStatementParser* parser, QString text) : parser_(parser), text_(std::move(text)) {}
    virtual ~TMetaStatement() = default;

    const QString& GetText() const { return text_; }
    /// On one line and trimmed: each run of control characters is one blank.
    QString GetFlatText() const;
    bool IsEmpty() const { return GetFlatText().isEmpty(); }

    /// The positions of the first and the last character in the script count from 1, the line from 0. All are -1 for
    /// a statement that was not cut from a script.
    qint64 GetStartPosition() const { return startPosition_; }
    qint64 GetEndPosition() const { return endPosition_; }
    int GetLineIndex() const { return lineIndex_; }
    void SetPositions(qint64 start, qint64 end);
    void SetLineIndex(int line) { lineIndex_ = line; }
    /// For a statement taken from a selection inside a larger text.
    void ShiftPosition(qint64 offset) { SetPositions(startPosition_ + offset, endPosition_ + offset); }

    /// -1 without a parser.
    int GetIndex() const;
    TMetaStatement* GetPrevious() const;
    QString GetScriptText() const;

    /// "INSERT INTO"; empty for a statement that is not recognised.
    const QString& GetActionText() const { return actionText_; }
    void SetActionText(const QString& words) { actionText_ = words; }
    /// "Insert into".
    QString GetActionCaption() const;
    /// A TStatementObjectKind, or a code of the dialect.
    int GetObjectKind() const { return objectKind_; }
    void SetObjectKind(int kind) { objectKind_ = kind; }
    /// As written, with its quotes.
    const QString& GetObjectName() const { return objectName_; }
    void SetObjectName(const QString& name);
    QString GetUnquotedName() const;
    /// The unquoted name, once the statement is analysed.
    const QStringList& Names() const { return names_; }
    /// The class of the database object. This layer knows none: the statements of the object model override it.
    virtual const TClass* GetMetaClass() const { return nullptr; }

    bool IsMiscellaneous() const { return objectKind_ == sokMiscellaneous; }
    virtual bool IsSelect() const;
    virtual bool IsDML() const;
    bool IsDDL() const;
    virtual bool CanExecute() const { return true; }
    TExecutionKind GetExecutionKind() const;

protected:
    virtual QChar GetOpenQuote() const { return u'"'; }
    virtual QChar GetCloseQuote() const { return GetOpenQuote(); }

private:
    const TDBAStatementParser* parser_;
    QString text_;
    QString actionText_;
    int objectKind_ = sokUnknown;
    QString objectName_;
    QStringList names_;
    qint64 startPosition_ = -1;
    qint64 endPosition_ = -1;
    int lineIndex_ = -1;
};

} // namespace morvane
