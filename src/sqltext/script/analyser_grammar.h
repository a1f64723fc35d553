#pragma once

#include "sqltext/grammar/grammar_parser.h"
#include "sqltext/script/statement_codes.h"

#include <QMap>

namespace morvane {

/// What the head of a statement says.
struct TStatementHead {
    int Action = saNone;
    /// The action's words, in capitals.
    QString ActionText;
    int ObjectKind = sokUnknown;
    /// As written, with its quotes.
    QString ObjectName;
};

/// Recognises the action, the object kind and the object name at the head of a statement, and ignores the rest.
/// The rules are tried in the order in which they were added. A dialect derives its own and overrides the hooks.
class TSAGrammar : public TGrammar {
public:
    bool RequiresEndOfText() const override { return false; }

    /// Empty for an unknown code.
    QString GetActionWords(int action) const { return actions_.value(action); }
    QString GetKindWords(int kind) const { return kinds_.value(kind); }

protected:
    using TActions = std::initializer_list<int>;

    const TProduction& DefineSymbols() final;
    void ConfigureTokenizer(TTokenizer& tokenizer) const override { tokenizer.AddStandardQuotes(); }

    // The code tables
    virtual void AddActions();
    virtual void AddObjectKinds();
    virtual QString GetRoleWord() const { return "ROLE"; }
    virtual QString GetDomainWord() const { return "DOMAIN"; }
    void AddAction(int code, const QString& words) { actions_.insert(code, words); }
    void AddObjectKind(int code, const QString& words) { kinds_.insert(code, words); }

    // What the dialect has
    virtual bool HasTriggers() const { return true; }
    virtual bool HasProcedures() const { return true; }
    virtual bool HasFunctions() const { return true; }
    virtual bool HasSchemas() const { return true; }
    virtual bool HasTablespaces() const { return true; }
    virtual bool HasUsers() const { return false; }
    virtual bool HasRoles() const { return false; }
    virtual bool HasDomains() const { return false; }
    virtual bool HasSequences() const { return false; }

    // The rules
    virtual void BuildStatementRules();
    virtual void AddDMLRules();
    virtual void AddTableRules();
    virtual void AddProcedureRules();
    virtual void AddFunctionRules();
    virtual void AddTriggerRules();
    virtual void AddViewRules();
    virtual void AddIndexRules();
    virtual void AddSchemaRules();
    virtual void AddTablespaceRules();
    virtual void AddDialectRules() {}
    virtual void AddMiscRules();

    /// For each action: its words, anything up to the first kind word, this kind's words, any of the extra words, the
    /// name.
    void AddStatementsForActions(int kind, TActions actions, const QStringList& extraWords = {});
    /// For each action: its words, any of `beforeKind`, the kind's words, any of `afterKind`, the name.
    void AddCommonStatements(int kind, TActions actions, const QStringList& beforeKind = {},
                             const QStringList& afterKind = {});
    /// For each action: its words and the name.
    void AddDMLStatements(int kind, TActions actions);
    /// For each action: its words alone.
    void AddMiscStatements(TActions actions);

private:
    void AddRules(int kind, TActions actions, const std::vector<TProduction::TChild>& afterAction);
    TProduction::TChild AnyOf(const QStringList& words);

    QMap<int, QString> actions_;
    QMap<int, QString> kinds_;
    const TSymbol* modifiers_ = nullptr;
};

/// Reads a statement with the parser of a TSAGrammar. A statement that no rule matches gives an empty head.
TStatementHead AnalyseStatement(const TGrammarParser& parser, QStringView text);

} // namespace morvane
