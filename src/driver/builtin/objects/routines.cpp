// Procedures and functions.

#include "driver/builtin/objects/object_kind.h"
#include "driver/builtin/routines/routine.h"
#include "driver/builtin/sql/nesting.h"
#include "driver/builtin/sql/type_parser.h"

namespace morvane::builtin {
namespace {

enum TParameterType { ptParameter = 0, ptResultColumn = 1, ptReturnValue = 4 };
enum TParameterMode { pmInOut, pmIn, pmOut };

class TRoutineParser {
public:
    TRoutineParser(TStatement& statement, const TCatalogRow& routine)
        : statement_(statement), tokens_(statement.Tokens), routine_(routine) {}

    void Read(bool isFunction) {
        if (tokens_.Is("SET HIDDEN"))
            FailUnsupported(Format("the statement 'ALTER %s ... SET HIDDEN'", isFunction ? "FUNCTION" : "PROCEDURE"));
        TCatalog& catalog = statement_.Catalog;
        catalog.Delete("SYSPROCPARM", kRoutines.Key(routine_));
        ReadList(ptParameter, isFunction ? pmIn : pmInOut);
        if (isFunction) {
            tokens_.Expect("RETURNS");
            ReadTypeOf(routine_.Text("proc_name"), ptReturnValue, pmOut);
        } else if (!tokens_.Accept("NO RESULT SET") && tokens_.Accept("RESULT")) {
            ReadList(ptResultColumn, pmOut);
        }
        while (!tokens_.IsAny({"BEGIN", "AS", "EXTERNAL", "AT", "URL"}))
            tokens_.Take();
        SkipBody(tokens_);
        const QString text = statement_.CreateText();
        catalog.Update("SYSPROCEDURE", {{"proc_defn", text}, {"source", text}}, kRoutines.Key(routine_));
        RequireShallowBody();
    }

private:
    // A body is read at its first call, where a statement that cannot run fails by name. One nested past the limit
    // would fail at every call, so it is refused here.
    void RequireShallowBody() {
        const QString name = routine_.Text("proc_name");
        try {
            TRoutine(statement_.Catalog, *statement_.Catalog.Find("SYSPROCEDURE", kRoutines.Key(routine_)));
        } catch (const ENestedTooDeeply&) {
            Fail(kErrorRefused, "The body of '%s' is nested too deeply: more than %d levels", name, TNesting::kDeepest);
        } catch (const EError&) {
        }
    }

    void ReadList(TParameterType type, TParameterMode defaultMode) {
        if (!tokens_.Accept("(") || tokens_.Accept(")"))
            return;
        do {
            const int mode = tokens_.AcceptOneOf({"INOUT", "IN", "OUT"});
            ReadTypeOf(tokens_.Name(), type, mode < 0 ? defaultMode : TParameterMode(mode));
        } while (tokens_.Accept(","));
        tokens_.Expect(")");
    }

    void ReadTypeOf(const QString& name, TParameterType type, TParameterMode mode) {
        const TDeclaredType declared = ParseType(tokens_, statement_.Catalog);
        const bool hasDefault = type == ptParameter && tokens_.AcceptOneOf({"DEFAULT", "="}) >= 0;
        statement_.Catalog.Insert("SYSPROCPARM", {{"proc_id", routine_["proc_id"]},
                                                  {"parm_id", ++count_},
                                                  {"parm_type", int(type)},
                                                  {"parm_name", name},
                                                  {"parm_mode_in", YesNo(mode != pmOut)},
                                                  {"parm_mode_out", YesNo(mode != pmIn)},
                                                  {"domain_id", int(declared.Type.Base->Id)},
                                                  {"width", declared.Type.CatalogWidth()},
                                                  {"scale", declared.Type.Scale},
                                                  {"user_type", declared.DomainId()},
                                                  {"default", hasDefault ? tokens_.TextUntil({",", ")"}) : TValue()}});
    }

    TStatement& statement_;
    TTokenStream& tokens_;
    TCatalogRow routine_;
    int count_ = 0;
};

template <bool isFunction>
void DefineRoutine(TStatement& statement) {
    TRoutineParser(statement, statement.IsAlter() ? kRoutines.Read(statement) : kRoutines.ReadNew(statement))
        .Read(isFunction);
}

void DropRoutine(TStatement& statement) {
    kRoutines.Drop(statement, {"SYSPROCPARM", "SYSPROCPERM"});
}

} // namespace

std::span<const TStatementKind> RoutineStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"CREATE PROCEDURE", TEffect::Definitions, DefineRoutine<false>},
        {"ALTER PROCEDURE", TEffect::Definitions, DefineRoutine<false>},
        {"DROP PROCEDURE", TEffect::Definitions, DropRoutine},
        {"CREATE FUNCTION", TEffect::Definitions, DefineRoutine<true>},
        {"ALTER FUNCTION", TEffect::Definitions, DefineRoutine<true>},
        {"DROP FUNCTION", TEffect::Definitions, DropRoutine},
    };
    return kKinds;
}

} // namespace morvane::builtin
