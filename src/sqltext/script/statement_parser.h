#pragma once

#include "sqltext/script/meta_statement.h"
#include "sqltext/script/statement_splitter.h"

#include <vector>

namespace morvane {

class TEngConnection;
class TGrammarParser;

/// Turns a script into a list of statements, and analyses them. A dialect names its splitter, its grammar and its
/// statement class; this class finds no boundaries, and takes the whole script for one statement.
class TDBAStatementParser {
public:
    explicit TDBAStatementParser(TEngConnection* connection = nullptr) : connection_(connection) {}
    virtual ~TDBAStatementParser() = default;
    Q_DISABLE_COPY_MOVE(TDBAStatementParser)

    /// Replaces the statements by those of the script. Their positions count in the text as it is given, whichever
    /// line breaks it has.
    void SplitText(const QString& script);
    /// Splits, then analyses each statement.
    void ParseText(const QString& script);
    /// Never raises: a statement that the grammar does not know stays unknown.
    virtual void Analyse(TMetaStatement& statement) const;

    TMetaStatement* AddStatement(const QString& text) { return AddStatementAt(text, -1, -1, -1); }
    TMetaStatement* AddStatementAt(const QString& text, qint64 startPosition, int startLine, qint64 endPosition);
    void Clear() { statements_.clear(); }

    int GetCount() const { return int(statements_.size()); }
    TMetaStatement* GetStatement(int index) const;
    TMetaStatement* GetFirst() const { return statements_.empty() ? nullptr : statements_.front().get(); }
    int IndexOf(const TMetaStatement* statement) const;
    /// The script that was split last.
    const QString& GetText() const { return script_; }
    bool Accepts(const TMetaStatement* statement) const { return statement && AcceptStatement(*statement); }

    TEngConnection* Connection() const { return connection_; }
    void SetConnection(TEngConnection* connection);

    std::function<void(TMetaStatement&)> OnStatementAdded;

protected:
    /// Empty for a dialect without statement boundaries.
    virtual TStatementParserClass GetSplitterClass() const { return {}; }
    /// The cached parser of a TSAGrammar class.
    virtual const TGrammarParser& GetGrammarParser() const;
    virtual std::unique_ptr<TMetaStatement> CreateStatement(const QString& text) const;
    virtual bool AcceptStatement(const TMetaStatement&) const { return true; }
    virtual void ConnectionChanged() {}

private:
    void SplitWith(TStatementParser& splitter);

    TEngConnection* connection_;
    QString script_;
    std::vector<std::unique_ptr<TMetaStatement>> statements_;
};

} // namespace morvane
