// Reads the body of a procedure or function into steps. It knows the statements that run; any other fails here, by
// name, when the routine is first called.

#include "driver/builtin/routines/routine.h"
#include "driver/builtin/sql/nesting.h"
#include "driver/builtin/sql/type_parser.h"

#include <utility>
#include <vector>

namespace morvane::builtin {
namespace {

/// What a statement of a body can name: variables, and exceptions with their SQLSTATE.
struct TNames {
    TVariables Variables;
    QHash<QString, QString> Exceptions = {};
};

class TBodyParser {
public:
    TBodyParser(TTokenStream& tokens, TCatalog& catalog, const QString& routine, std::optional<TSqlType> returns,
                int& frameSize)
        : tokens_(tokens), catalog_(catalog), routine_(routine), returns_(returns), frameSize_(frameSize) {}

    TStepPointer Block(const QString& label, const TNames& outer) {
        tokens_.Expect("BEGIN");
        const bool atomic = tokens_.Accept("ATOMIC");
        TNames names = outer;
        TSteps steps = Steps(names, {"END", "EXCEPTION"});
        if (tokens_.Is("EXCEPTION"))
            Unsupported("exception handlers (EXCEPTION)");
        tokens_.Expect("END");
        AcceptEndLabel(label);
        return BlockStep(label, std::move(steps), atomic);
    }

private:
    [[noreturn]] void Unsupported(const QString& what) const {
        FailUnsupported(Format("%s in the body of '%s'", what, routine_));
    }

    bool AtStepEnd() const { return tokens_.AtStatementEnd() || tokens_.IsAny({"END", "ENDIF", "ELSE", "ELSEIF"}); }

    void AcceptEndLabel(const QString& label) {
        if (!label.isEmpty() && tokens_.IsName() && SameName(NameOf(tokens_.Peek()), label))
            tokens_.Take();
    }

    /// The text up to a stop that stands outside parentheses, CASE ... END and IF ... END IF, or up to the end of
    /// the statement.
    QString Until(std::initializer_list<std::string_view> stops) {
        const size_t start = tokens_.Position();
        int depth = 0;
        while (!tokens_.AtEnd()) {
            if (depth == 0 && (AtStepEnd() || tokens_.IsAny(stops)))
                break;
            if (tokens_.Peek().Kind == TToken::tkParameter)
                tokens_.FailSyntax();
            if (tokens_.AcceptOneOf({"END IF", "ENDIF", "END CASE", "END"}) >= 0) {
                --depth;
                continue;
            }
            depth += tokens_.IsAny({"CASE", "IF"});
            tokens_.Skip();
        }
        if (tokens_.Position() == start)
            tokens_.FailSyntax();
        RequireShallowParentheses(start);
        return tokens_.TextFrom(start).toString();
    }

    /// Text nested past the limit could never run: it fails here, when the body is read, and not each time that the
    /// step is reached. The levels are those that the translator counts: one for the text itself, one for each
    /// parenthesis around an operand or the arguments of a call, two for an IN list, none for the list of VALUES, and
    /// one more for the query within the same parentheses, however many stand side by side there.
    void RequireShallowParentheses(size_t start) {
        struct TOpened {
            int Levels;
            bool Queried = false;
        };
        const size_t end = tokens_.Position();
        tokens_.Seek(start);
        std::vector<TOpened> opened{{1}};
        int depth = 1;
        for (int levels = 1; tokens_.Position() < end; tokens_.Take()) {
            if (tokens_.Is("(")) {
                opened.push_back({levels});
                depth += levels;
            } else if (tokens_.Is(")") && opened.size() > 1) {
                depth -= opened.back().Levels;
                opened.pop_back();
            } else if (tokens_.Is("SELECT") && !std::exchange(opened.back().Queried, true)) {
                ++opened.back().Levels;
                ++depth;
            }
            if (depth > TNesting::kDeepest)
                throw ENestedTooDeeply(
                    Format("The statement is nested too deeply: more than %d levels", TNesting::kDeepest),
                    kErrorRefused);
            levels = tokens_.Is("VALUES") ? 0 : tokens_.Is("IN") ? 2 : 1;
        }
    }

    TExpressionPointer ExpressionUntil(const TNames& names, std::initializer_list<std::string_view> stops,
                                       std::optional<TSqlType> type = {}) {
        return std::make_unique<TBodyExpression>(Until(stops), names.Variables, type);
    }

    TSteps Steps(TNames& names, std::initializer_list<std::string_view> ends) {
        const TNesting nesting(depth_);
        TSteps steps;
        while (!tokens_.IsAny(ends)) {
            if (tokens_.AtEnd())
                tokens_.FailSyntax();
            if (tokens_.Accept(";"))
                continue;
            if (TStepPointer step = Statement(names))
                steps.push_back(std::move(step));
        }
        return steps;
    }

    TStepPointer Statement(TNames& names) {
        QString label;
        if (tokens_.IsName() && tokens_.Is(":", 1)) {
            label = tokens_.Name();
            tokens_.Expect(":");
            if (!tokens_.IsAny({"BEGIN", "WHILE", "LOOP"}))
                tokens_.FailSyntax();
        }
        if (!label.isEmpty())
            labels_.append(label);
        TStepPointer step = LabelledStatement(names, label);
        if (!label.isEmpty())
            labels_.removeLast();
        return step;
    }

    TStepPointer LabelledStatement(TNames& names, const QString& label) {
        if (tokens_.Is("BEGIN"))
            return Block(label, names);
        if (tokens_.IsAny({"WHILE", "LOOP"}))
            return Loop(label, names);
        if (tokens_.Accept("IF"))
            return If(names);
        if (tokens_.Accept("DECLARE"))
            return Declare(names);
        if (tokens_.Accept("SET"))
            return Set(names);
        if (tokens_.Accept("LEAVE"))
            return Leave();
        if (tokens_.Accept("RETURN"))
            return ReturnStep(AtStepEnd() ? nullptr : ExpressionUntil(names, {}, returns_));
        if (tokens_.Accept("CALL"))
            return Call(names);
        if (tokens_.Accept("SIGNAL"))
            return Signal(names);
        if (tokens_.Accept("RAISERROR"))
            return RaiseError(names);
        if (tokens_.Accept("MESSAGE"))
            return Message(names);
        if (tokens_.IsAny({"SELECT", "("}))
            return Select(names);
        for (const auto kinds : {InsertStatements(), UpdateAndDeleteStatements()})
            for (const TStatementKind& kind : kinds)
                if (tokens_.Is(kind.Phrase) && !tokens_.Is("TRUNCATE"))
                    return RowsStep(Until({}), names.Variables, kind);
        Unsupported(Format("the statement '%s'", tokens_.Peek().Text.toString().toUpper()));
    }

    TStepPointer If(const TNames& names) {
        std::vector<TBranch> branches;
        do {
            TExpressionPointer condition = ExpressionUntil(names, {"THEN"});
            tokens_.Expect("THEN");
            branches.push_back({std::move(condition), Branch(names)});
        } while (tokens_.Accept("ELSEIF"));
        if (tokens_.Accept("ELSE"))
            branches.push_back({nullptr, Branch(names)});
        tokens_.ExpectOneOf({"END IF", "ENDIF"});
        return IfStep(std::move(branches));
    }

    TSteps Branch(const TNames& names) {
        TNames inner = names;
        return Steps(inner, {"ELSEIF", "ELSE", "END IF", "ENDIF"});
    }

    TStepPointer Loop(const QString& label, const TNames& names) {
        TExpressionPointer condition = tokens_.Accept("WHILE") ? ExpressionUntil(names, {"LOOP"}) : nullptr;
        tokens_.Expect("LOOP");
        TNames inner = names;
        TSteps steps = Steps(inner, {"END LOOP"});
        tokens_.Expect("END LOOP");
        AcceptEndLabel(label);
        return LoopStep(label, std::move(condition), std::move(steps));
    }

    TStepPointer Leave() {
        const QString label = tokens_.Name();
        if (!std::ranges::any_of(labels_, [&](const QString& open) { return SameName(open, label); }))
            Fail(kErrorSyntax, "LEAVE names '%s', which labels no statement around it", label);
        return LeaveStep(label);
    }

    TStepPointer Declare(TNames& names) {
        if (tokens_.IsAny({"LOCAL", "GLOBAL"}))
            Unsupported("temporary tables (DECLARE LOCAL TEMPORARY TABLE)");
        const QString name = tokens_.Name();
        if (tokens_.Accept("EXCEPTION")) {
            tokens_.Expect("FOR SQLSTATE");
            tokens_.Accept("VALUE");
            names.Exceptions.insert(name.toUpper(), tokens_.String());
            return nullptr;
        }
        if (tokens_.IsAny({"CURSOR", "DYNAMIC", "SCROLL", "NO SCROLL", "INSENSITIVE", "SENSITIVE", "UNIQUE"}))
            Unsupported("cursors (DECLARE ... CURSOR)");
        const TSqlType type = ParseType(tokens_, catalog_).Type;
        TExpressionPointer initial =
            tokens_.AcceptOneOf({"DEFAULT", "="}) >= 0 ? ExpressionUntil(names, {}, type) : nullptr;
        const int index = frameSize_++;
        names.Variables.insert(name.toUpper(), {index, type});
        return SetStep({index}, std::move(initial));
    }

    TVariable VariableNamed(const TNames& names, const QString& name) const {
        const auto found = names.Variables.constFind(name.toUpper());
        if (found == names.Variables.constEnd())
            Fail(kErrorVariableNotFound, "Variable '%s' not found", name);
        return *found;
    }

    TStepPointer Set(const TNames& names) {
        if (tokens_.IsAny({"OPTION", "TEMPORARY OPTION"}))
            Unsupported("the statement 'SET OPTION'");
        const TVariable variable = VariableNamed(names, tokens_.Name());
        tokens_.Expect("=");
        return SetStep({variable.Index}, ExpressionUntil(names, {}, variable.Type));
    }

    TStepPointer Call(const TNames& names) {
        const TOwnedName name = tokens_.OwnedName();
        std::vector<TCallArgument> arguments;
        if (tokens_.Accept("(") && !tokens_.Accept(")")) {
            do {
                TCallArgument argument;
                if (tokens_.IsName() && tokens_.Is("=", 1)) {
                    argument.Name = tokens_.Name();
                    tokens_.Expect("=");
                }
                if (tokens_.IsName() && (tokens_.Is(",", 1) || tokens_.Is(")", 1)))
                    if (const auto found = names.Variables.constFind(NameOf(tokens_.Peek()).toUpper());
                        found != names.Variables.constEnd())
                        argument.Target = *found;
                argument.Value = ExpressionUntil(names, {",", ")"});
                arguments.push_back(std::move(argument));
            } while (tokens_.Accept(","));
            tokens_.Expect(")");
        }
        return CallStep(name, std::move(arguments));
    }

    TStepPointer Signal(const TNames& names) {
        const QString name = tokens_.Name();
        const auto found = names.Exceptions.constFind(name.toUpper());
        if (found == names.Exceptions.constEnd())
            Fail(kErrorVariableNotFound, "Exception '%s' not found", name);
        return ErrorStep(kErrorSignaled, Format("User-defined exception '%s' signaled (SQLSTATE %s)", name, *found),
                         {});
    }

    TStepPointer RaiseError(const TNames& names) {
        if (tokens_.Is("("))
            Unsupported("RAISERROR with parentheses");
        const qint64 number = tokens_.Integer();
        const QString text =
            tokens_.Peek().Kind == TToken::tkString ? tokens_.String() : Format("RAISERROR %d executed", number);
        std::vector<TExpressionPointer> arguments;
        while (tokens_.Accept(","))
            arguments.push_back(ExpressionUntil(names, {","}));
        return ErrorStep(int(-number), text, std::move(arguments));
    }

    TStepPointer Message(const TNames& names) {
        std::vector<TExpressionPointer> parts;
        do
            parts.push_back(ExpressionUntil(names, {",", "TYPE", "TO", "FOR"}));
        while (tokens_.Accept(","));
        if (tokens_.Accept("TYPE"))
            tokens_.ExpectOneOf({"INFO", "ACTION", "WARNING", "STATUS"});
        if (!tokens_.Accept("TO CLIENT"))
            Unsupported("MESSAGE without TO CLIENT, as the engine has no console or log,");
        if (!AtStepEnd())
            Unsupported(Format("MESSAGE ... TO CLIENT %s", tokens_.Peek().Text.toString().toUpper()));
        return MessageStep(std::move(parts));
    }

    /// A result set, or SELECT ... INTO variables, which the query runs without.
    TStepPointer Select(const TNames& names) {
        const QString text = Until({});
        TTokenStream tokens(text);
        while (!tokens.AtEnd() && !tokens.Is("INTO"))
            tokens.Skip();
        if (tokens.AtEnd())
            return SelectStep(text, names.Variables);
        const QString head = tokens.TextFrom(0).toString();
        tokens.Expect("INTO");
        std::vector<TVariable> targets;
        do
            targets.push_back(VariableNamed(names, tokens.Name()));
        while (tokens.Accept(","));
        const size_t rest = tokens.Position();
        while (!tokens.AtEnd())
            tokens.Take();
        const QString tail = tokens.Position() > rest ? tokens.TextFrom(rest).toString() : QString();
        return SelectIntoStep(head + ' ' + tail, names.Variables, std::move(targets));
    }

    TTokenStream& tokens_;
    int depth_ = 0;
    TCatalog& catalog_;
    QString routine_;
    std::optional<TSqlType> returns_;
    int& frameSize_;
    /// Of the statements around the one being read, for LEAVE.
    QStringList labels_;
};

} // namespace

TStepPointer ParseBody(TTokenStream& tokens, TCatalog& catalog, const QString& routineName, TVariables variables,
                       std::optional<TSqlType> returns, int& frameSize) {
    TBodyParser parser(tokens, catalog, routineName, returns, frameSize);
    TStepPointer body = parser.Block({}, {std::move(variables)});
    tokens.Accept(";");
    tokens.ExpectStatementEnd();
    return body;
}

} // namespace morvane::builtin
