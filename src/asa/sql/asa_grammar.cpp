/*
 * Extends the general grammar with the actions, object kinds and statements that SQL Anywhere
 * adds. The rules refer to actions and kinds by the enumerators that AddActions and AddObjectKinds
 * tie to their words.
 */
#include "asa/sql/asa_grammar.h"

namespace morvane {

void TSAASAGrammar::AddActions() {
    TSAGrammar::AddActions();
    AddAction(saRefresh, "REFRESH");
}

void TSAASAGrammar::AddObjectKinds() {
    TSAGrammar::AddObjectKinds();
    AddObjectKind(sokMaterializedView, "MATERIALIZED VIEW");
    AddObjectKind(sokEvent, "EVENT");
    AddObjectKind(sokDbspace, "DBSPACE");
    AddObjectKind(sokASADomain, "DOMAIN");
    AddObjectKind(sokMessage, "MESSAGE");
    AddObjectKind(sokPublication, "PUBLICATION");
    AddObjectKind(sokRemoteServer, "SERVER");
    AddObjectKind(sokIntegratedLogin, "INTEGRATED LOGIN");
    AddObjectKind(sokExistingTable, "EXISTING TABLE");
}

void TSAASAGrammar::BuildStatementRules() {
    AddCommonStatements(sokMaterializedView, {saCreate, saDrop, saComment, saAlter, saRefresh});
    AddCommonStatements(sokEvent, {saCreate, saDrop, saComment, saAlter});
    AddTablespaceRules();
    AddCommonStatements(sokASADomain, {saCreate, saDrop, saAlter});
    AddCommonStatements(sokMessage, {saCreate, saDrop});
    AddCommonStatements(sokPublication, {saCreate, saDrop, saAlter});
    AddCommonStatements(sokRemoteServer, {saCreate, saDrop, saAlter});
    // This kind is granted rather than created, as in GRANT INTEGRATED LOGIN TO, so TO is given as
    // a word that stands before the name.
    AddCommonStatements(sokIntegratedLogin, {saGrant}, {}, {"TO"});
    AddCommonStatements(sokExistingTable, {saCreate, saAlter, saDrop});
    // The inherited rules come last, which puts the ones above ahead of them; the other two
    // overrides call the base first.
    TSAGrammar::BuildStatementRules();
}

void TSAASAGrammar::AddTablespaceRules() {
    AddCommonStatements(sokDbspace, {saCreate, saDrop, saAlter});
}

} // namespace morvane
