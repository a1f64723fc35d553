#pragma once

#include "metadata/statements/object_statement.h"
#include "sqltext/script/statement_parser.h"

namespace morvane {

/// A statement that also knows the classes of SQL Anywhere's own kinds of object.
class TASAStatement : public TObjectStatement {
public:
    using TObjectStatement::TObjectStatement;
    const TClass* GetMetaClass() const override;
};

/// Splits a script at GO and classifies its statements.
class TDBAASAStatementParser : public TDBAStatementParser {
public:
    using TDBAStatementParser::TDBAStatementParser;

protected:
    TStatementParserClass GetSplitterClass() const override { return MakeStatementParser<TSybaseStatementParser>; }
    const TGrammarParser& GetGrammarParser() const override;
    std::unique_ptr<TMetaStatement> CreateStatement(const QString& text) const override;
};

} // namespace morvane
