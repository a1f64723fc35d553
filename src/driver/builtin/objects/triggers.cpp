// Triggers. They are listed and scripted, and do not fire.

#include "driver/builtin/objects/object_kind.h"
#include "driver/builtin/statements/indexes.h"

namespace morvane::builtin {
namespace {

/// The catalog's letter for the events that follow.
QChar ReadEvents(TTokenStream& tokens) {
    if (tokens.Accept("UPDATE OF")) {
        tokens.Names();
        return 'C';
    }
    int events = 0;
    do
        events |= 1 << tokens.ExpectOneOf({"INSERT", "UPDATE", "DELETE"});
    while (tokens.Accept(","));
    return u" IUBDAEM"[events];
}

/// Takes the clauses between the table and the body, and answers whether the trigger is one for each row.
bool ReadLevel(TTokenStream& tokens) {
    if (tokens.Accept("REFERENCING"))
        while (tokens.AcceptOneOf({"OLD AS", "NEW AS", "REMOTE AS"}) >= 0)
            tokens.Name();
    const bool perRow = tokens.AcceptOneOf({"FOR EACH ROW", "FOR EACH STATEMENT"}) == 0;
    if (tokens.Accept("WHEN"))
        tokens.TextInParentheses();
    if (!tokens.Is("BEGIN"))
        tokens.FailSyntax();
    return perRow;
}

/// The catalog keeps the order in a SMALLINT, and a server takes no order below 1.
TValue ReadOrder(TTokenStream& tokens) {
    constexpr qint64 kMaxOrder = 32767;
    if (!tokens.Accept("ORDER"))
        return {};
    const qint64 order = tokens.Integer();
    if (order < 1 || order > kMaxOrder)
        Fail(kErrorOverflow, "Value %s out of range for the trigger order, which is 1 to %s", order, kMaxOrder);
    return order;
}

/// The catalog's letter of the timing and level; only AFTER and INSTEAD OF triggers may fire once per statement.
QChar TimeLetter(int timing, bool perRow) {
    constexpr const char16_t* kTimings[] = {u"BEFORE", u"AFTER", u"INSTEAD OF", u"RESOLVE"};
    if (!perRow && (timing == 0 || timing == 3))
        Fail(kErrorSyntax, "A %s trigger fires for each row: FOR EACH STATEMENT is not allowed",
             QString::fromUtf16(kTimings[timing]));
    return (perRow ? u"BAIR" : u"-SK-")[timing];
}

void DefineTrigger(TStatement& statement) {
    TTokenStream& tokens = statement.Tokens;
    TCatalog& catalog = statement.Catalog;
    const QString name = tokens.DottedName(3).back();
    const int timing = tokens.ExpectOneOf({"BEFORE", "AFTER", "INSTEAD OF", "RESOLVE"});
    const QChar event = ReadEvents(tokens);
    const TValue order = ReadOrder(tokens);
    tokens.Expect("ON");
    const TColumnValues key{{"table_id", statement.TableToDefine(tokens.OwnedName())->Id}, {"trigger_name", name}};
    const QChar time = TimeLetter(timing, ReadLevel(tokens));
    SkipBody(tokens);

    const bool exists = catalog.Find("SYSTRIGGER", key).has_value();
    if (exists && !statement.IsAlter() && !statement.Replaces)
        FailExists(name);
    if (!exists && statement.IsAlter())
        Fail(kErrorNotFound, "Trigger '%s' not found", name);
    if (!exists)
        catalog.Put("SYSTRIGGER", key, {{"trigger_id", catalog.NextId("trigger")}, {"object_id", catalog.NewObject()}});
    const QString text = statement.CreateText();
    catalog.Update("SYSTRIGGER",
                   {{"event", QString(event)},
                    {"trigger_time", QString(time)},
                    {"trigger_order", order},
                    {"trigger_defn", text},
                    {"source", text}},
                   key);
}

void DropTrigger(TStatement& statement) {
    const bool optional = statement.Tokens.Accept("IF EXISTS");
    const QStringList path = statement.Tokens.DottedName(3);
    if (const auto row = FindTablePart(statement, "SYSTRIGGER", "trigger_name", path)) {
        statement.Catalog.Delete("SYSTRIGGER", {{"trigger_id", (*row)["trigger_id"]}});
        statement.Catalog.DropObject(row->Number("object_id"));
    } else if (!optional) {
        Fail(kErrorNotFound, "Trigger '%s' not found", path.back());
    }
}

} // namespace

std::span<const TStatementKind> TriggerStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"CREATE TRIGGER", TEffect::Definitions, DefineTrigger},
        {"ALTER TRIGGER", TEffect::Definitions, DefineTrigger},
        {"DROP TRIGGER", TEffect::Definitions, DropTrigger},
    };
    return kKinds;
}

} // namespace morvane::builtin
