#pragma once

#include "sqltext/script/analyser_grammar.h"

namespace morvane {

enum TASAStatementAction { saRefresh = 101 };

enum TASAStatementObjectKind {
    sokMaterializedView = 101,
    sokEvent,
    sokDbspace,
    sokASADomain,
    sokMessage,
    sokPublication,
    sokRemoteServer,
    sokIntegratedLogin,
    sokExistingTable,
};

/// Recognises the statements on SQL Anywhere's own kinds of object, ahead of the general ones.
class TSAASAGrammar : public TSAGrammar {
protected:
    void AddActions() override;
    void AddObjectKinds() override;
    void BuildStatementRules() override;
    void AddTablespaceRules() override;
};

} // namespace morvane
