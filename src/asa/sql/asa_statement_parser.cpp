/*
 * Connects the SQL Anywhere grammar with the metadata classes. The parser supplies the grammar and
 * creates a TASAStatement for a piece of text; the statement then maps its object kind to the
 * class of the object concerned.
 */
#include "asa/sql/asa_statement_parser.h"

#include "asa/dialect/asa_objects.h"
#include "asa/sql/asa_grammar.h"

namespace morvane {

const TClass* TASAStatement::GetMetaClass() const {
    switch (GetObjectKind()) {
    case sokMaterializedView: return TASAMView::StaticClass();
    case sokEvent: return TASAEvent::StaticClass();
    case sokDbspace: return TASATablespace::StaticClass();
    case sokASADomain: return TASADomain::StaticClass();
    case sokMessage: return TASAMessage::StaticClass();
    case sokPublication: return TASAPublication::StaticClass();
    case sokRemoteServer: return TASARemoteServer::StaticClass();
    case sokIntegratedLogin: return TASALoginMapping::StaticClass();
    // Kinds without a case of their own, sokExistingTable among them, are left to the inherited
    // mapping.
    default: return TObjectStatement::GetMetaClass();
    }
}

const TGrammarParser& TDBAASAStatementParser::GetGrammarParser() const {
    return TGrammarParserCache::Get<TSAASAGrammar>();
}

std::unique_ptr<TMetaStatement> TDBAASAStatementParser::CreateStatement(const QString& text) const {
    return std::make_unique<TASAStatement>(this, text);
}

} // namespace morvane
