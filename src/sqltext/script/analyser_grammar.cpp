/*
 * Recognises what a SQL statement does, to which kind of object and under which name, without
 * parsing the rest of it. DefineSymbols fills the tables of actions and kinds and then builds one
 * TSAProduction for each supported pair, all of them alternatives of one statement list. Each such
 * rule carries a ready TStatementHead. AnalyseStatement parses a text, copies the head of the rule
 * that matched and adds the object's name from the tree.
 */
#include "sqltext/script/analyser_grammar.h"

#include "platform/text/format.h"

#include <algorithm>

namespace morvane {

namespace {

constexpr const char* kStatementList = "TSASQLStatement";
// Must equal the name defined by the rule text in DefineSymbols, since AnalyseStatement recognises
// an object name by it.
constexpr const char* kIdentifier = "TSAIdentifier";
/// "IF EXISTS" and "IF NOT EXISTS" after the kind, which would otherwise be taken for the name.
const QStringList kExistenceTest = {"IF", "NOT", "EXISTS"};

/// The rule for one action on one kind of object.
class TSAProduction final : public TProduction {
public:
    TSAProduction(const QString& name, int memoSlot, TStatementHead head)
        : TProduction(name, memoSlot), head_(std::move(head)) {}

    const TStatementHead& Head() const { return head_; }

private:
    TStatementHead head_;
};

/// Passes over modifiers such as UNIQUE or OR REPLACE. It stops at the first kind word of any kind, so that a word in
/// the body of a view or a routine cannot decide what the statement is.
class TSAIgnoreList final : public TSymbol {
public:
    TSAIgnoreList(int memoSlot, const QStringList& kinds) : TSymbol("TSAIgnoreList"), memoSlot_(memoSlot) {
        // A kind of several words is compared token by token, so any blanks or comments may stand
        // between its words.
        for (const QString& kind : kinds)
            stopPhrases_.append(kind.split(u' '));
    }

    // The rules from AddStatementsForActions share this symbol and try it after the same action,
    // and a scan may run to the end of the text. The slot lets the scan from one token happen only
    // once.
    int MemoSlot() const override { return memoSlot_; }

    bool MatchHere(TMatcher& matcher) const override {
        // The reference moves the matcher itself. It stops on the kind word without taking it,
        // because the rule's next child has to match that word.
        for (TTokenIterator& tokens = matcher.Tokens(); !tokens.AtEnd(); tokens.Next()) {
            if (std::ranges::any_of(stopPhrases_, [&](const QStringList& phrase) { return StandsAt(tokens, phrase); }))
                return true;
        }
        return false;
    }

private:
    // Takes the iterator by value, to look ahead without moving the matcher. The end-of-text token
    // has empty text and equals no non-empty word, so the walk returns before it leaves the
    // tokens.
    static bool StandsAt(TTokenIterator tokens, const QStringList& phrase) {
        for (const QString& word : phrase) {
            if (!tokens.GetCurrent().Is(word))
                return false;
            tokens.Next();
        }
        return true;
    }

    int memoSlot_;
    QList<QStringList> stopPhrases_;
};

/// Passes over any number of the given words, in any order.
class TSAConstantIgnoreList final : public TSymbol {
public:
    explicit TSAConstantIgnoreList(QStringList words) : TSymbol("TSAConstantIgnoreList"), words_(std::move(words)) {}

    bool MatchHere(TMatcher& matcher) const override {
        // When none of the words follows, this is an empty match and still a success, so rules can
        // list it as a required child.
        while (words_.contains(matcher.Tokens().GetCurrent().Text, Qt::CaseInsensitive))
            matcher.Tokens().Next();
        return true;
    }

private:
    QStringList words_;
};

// Relies on each child being a single token, as the parts and dots of a flat list are: dbo . t
// becomes dbo.t. Quotes stay in the name.
QString NameOf(const TMatch& identifier, const TCompositeToken& tokens) {
    QString name;
    for (const TMatch* part : identifier.Children)
        name += tokens[part->FirstToken].Text;
    return name;
}

} // namespace

const TProduction& TSAGrammar::DefineSymbols() {
    AddActions();
    AddObjectKinds();
    // Copies the kind words as they are now, so AddObjectKinds has to run first.
    modifiers_ = &CreateSymbol<TSAIgnoreList>(NewMemoSlot(), kinds_.values());
    DefineRule("TSAIdentifier ::= TIdentifierTerminal '.' TSAIdentifier | TIdentifierTerminal");
    // Define replaces a rule's children, so it must come before AddRules appends the statements.
    Rule(kStatementList).Define(TMatchingStrategy::ByOr, {});
    BuildStatementRules();
    return Rule(kStatementList);
}

void TSAGrammar::AddActions() {
    actions_.insert({
        {saCreate, "CREATE"},
        {saCreateOrReplace, "CREATE OR REPLACE"},
        {saAlter, "ALTER"},
        {saDrop, "DROP"},
        {saSelect, "SELECT"},
        {saInsert, "INSERT INTO"},
        {saUpdate, "UPDATE"},
        {saDelete, "DELETE FROM"},
        {saRename, "RENAME"},
        {saComment, "COMMENT ON"},
        {saGrant, "GRANT"},
        {saRevoke, "REVOKE"},
        {saSet, "SET"},
        {saBeginTran, "BEGIN TRAN"},
        {saBeginTransaction, "BEGIN TRANSACTION"},
        {saCommit, "COMMIT"},
        {saRollback, "ROLLBACK"},
        {saUse, "USE"},
    });
}

void TSAGrammar::AddObjectKinds() {
    // Kinds are listed even when HasSequences and the like leave out their rules, because their
    // words still have to stop TSAIgnoreList. Without sequences, the scan in CREATE SEQUENCE stops
    // at that word and does not go on to a later VIEW.
    kinds_.insert({
        {sokTable, "TABLE"},
        {sokView, "VIEW"},
        {sokProcedure, "PROCEDURE"},
        {sokFunction, "FUNCTION"},
        {sokIndex, "INDEX"},
        {sokTrigger, "TRIGGER"},
        {sokSchema, "SCHEMA"},
        {sokTablespace, "TABLESPACE"},
        {sokUser, "USER"},
        {sokRole, GetRoleWord()},
        {sokSequence, "SEQUENCE"},
        {sokDomain, GetDomainWord()},
        {sokDatabase, "DATABASE"},
        {sokMiscellaneous, "MISCELLANEOUS"},
    });
}

// The order of the calls is the order of the alternatives, and the first rule that matches wins.
void TSAGrammar::BuildStatementRules() {
    if (HasUsers())
        AddStatementsForActions(sokUser, {saCreate, saAlter, saDrop});
    if (HasRoles())
        AddStatementsForActions(sokRole, {saCreate, saDrop});
    if (HasSequences())
        AddStatementsForActions(sokSequence, {saCreate, saDrop, saAlter});
    if (HasDomains())
        AddStatementsForActions(sokDomain, {saCreate, saDrop, saAlter});
    AddDMLRules();
    AddTableRules();
    if (HasProcedures())
        AddProcedureRules();
    if (HasFunctions())
        AddFunctionRules();
    if (HasTriggers())
        AddTriggerRules();
    AddViewRules();
    AddIndexRules();
    if (HasSchemas())
        AddSchemaRules();
    if (HasTablespaces())
        AddTablespaceRules();
    // Together with the next call this covers both USE DATABASE name and the bare USE name; either
    // one reports sokDatabase.
    AddCommonStatements(sokDatabase, {saCreate, saDrop, saAlter, saUse});
    AddDMLStatements(sokDatabase, {saUse});
    AddDialectRules();
    // These rules match on the action words alone, so they come last: placed earlier, they would
    // win over any longer rule for the same action.
    AddMiscRules();
}

void TSAGrammar::AddDMLRules() {
    AddDMLStatements(sokTable, {saInsert, saDelete, saUpdate});
}

void TSAGrammar::AddTableRules() {
    AddCommonStatements(sokTable, {saCreate, saDrop, saAlter, saComment});
}

void TSAGrammar::AddProcedureRules() {
    AddStatementsForActions(sokProcedure, {saCreate, saDrop, saAlter, saComment});
}

void TSAGrammar::AddFunctionRules() {
    AddStatementsForActions(sokFunction, {saCreate, saDrop, saAlter, saComment});
}

void TSAGrammar::AddTriggerRules() {
    AddStatementsForActions(sokTrigger, {saCreate, saDrop, saComment});
}

void TSAGrammar::AddViewRules() {
    AddStatementsForActions(sokView, {saCreate, saDrop, saComment});
}

void TSAGrammar::AddIndexRules() {
    AddStatementsForActions(sokIndex, {saCreate, saDrop, saComment});
}

void TSAGrammar::AddSchemaRules() {
    AddStatementsForActions(sokSchema, {saCreate, saDrop, saComment});
}

void TSAGrammar::AddTablespaceRules() {
    AddStatementsForActions(sokTablespace, {saCreate, saDrop, saComment});
}

void TSAGrammar::AddMiscRules() {
    AddMiscStatements({saGrant, saRevoke, saSet, saSelect, saCommit, saRollback, saBeginTransaction, saBeginTran});
}

// Allows any modifiers before the kind. In CREATE UNIQUE INDEX IF NOT EXISTS ix, modifiers_ passes
// over UNIQUE, the word list over IF NOT EXISTS, and the identifier takes ix.
void TSAGrammar::AddStatementsForActions(int kind, TActions actions, const QStringList& extraWords) {
    AddRules(kind, actions,
             {{modifiers_}, {&Reserved(GetKindWords(kind))}, AnyOf(extraWords + kExistenceTest), {&Rule(kIdentifier)}});
}

// Passes over only the listed words before the kind, where AddStatementsForActions skips
// everything up to a kind word. An unlisted modifier makes the rule fail.
void TSAGrammar::AddCommonStatements(int kind, TActions actions, const QStringList& beforeKind,
                                     const QStringList& afterKind) {
    AddRules(
        kind, actions,
        {AnyOf(beforeKind), {&Reserved(GetKindWords(kind))}, AnyOf(afterKind + kExistenceTest), {&Rule(kIdentifier)}});
}

void TSAGrammar::AddDMLStatements(int kind, TActions actions) {
    // Here the name follows the action directly, so the kind comes from the caller and not from
    // the text.
    AddRules(kind, actions, {{&Rule(kIdentifier)}});
}

void TSAGrammar::AddMiscStatements(TActions actions) {
    AddRules(sokMiscellaneous, actions, {});
}

void TSAGrammar::AddRules(int kind, TActions actions, const std::vector<TProduction::TChild>& afterAction) {
    for (const int action : actions) {
        const QString words = GetActionWords(action);
        // Define is not called, so the rule stays Linear and its children must match in the order
        // in which they are appended. An identifier has to be the last one, where AnalyseStatement
        // looks for it.
        auto& rule = CreateSymbol<TSAProduction>(Format("TSAStatement(%s %s)", words, GetKindWords(kind)),
                                                 NewMemoSlot(), TStatementHead{action, words, kind});
        rule.Append({&Reserved(words)});
        for (const TProduction::TChild& child : afterAction)
            rule.Append(child);
        Rule(kStatementList).Append({&rule});
    }
}

TProduction::TChild TSAGrammar::AnyOf(const QStringList& words) {
    return {&CreateSymbol<TSAConstantIgnoreList>(words)};
}

// The parser's grammar must have a root whose first child is a TSAProduction match. With another
// one the cast throws std::bad_cast, which the handler below does not catch. For DROP TABLE IF
// EXISTS dbo.t the result is saDrop, sokTable and the name dbo.t.
TStatementHead AnalyseStatement(const TGrammarParser& parser, QStringView text) {
    try {
        const TParseTree tree = parser.Parse(text);
        const TMatch& statement = *tree.Root->Children.front();
        TStatementHead head = dynamic_cast<const TSAProduction&>(*statement.Symbol).Head();
        // Miscellaneous rules end with their action words, so their ObjectName stays as the head
        // had it.
        if (const TMatch& last = *statement.Children.back(); last.Symbol->GetName() == kIdentifier)
            head.ObjectName = NameOf(last, tree.Tokens);
        return head;
    } catch (const EGrammarError&) {
        // A text that matches no rule is an ordinary result here: the caller gets a default head
        // and no exception.
        return {};
    }
}

} // namespace morvane
