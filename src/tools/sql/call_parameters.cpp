/*
 * Pairs the arguments of a CALL text with the parameters that the routine's metadata lists.
 * CallParameterDirections has ParseCall cut the text into owner, routine and arguments, has
 * FindRoutine look the routine up, and then matches each argument by name or by position. The
 * metadata is read again on the way when the routine is not found, and its parameters are read
 * when they are not loaded.
 */
#include "tools/sql/call_parameters.h"

#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/objects/interfaces.h"
#include "metadata/routines/parameter.h"
#include "metadata/routines/routine.h"

#include <QRegularExpression>

namespace morvane {
namespace {

struct TCallText {
    QString Routine;
    QString Owner;
    QStringList Arguments;
};

/// The arguments between the outer parentheses, split at the commas outside quotes and inner parentheses.
QStringList SplitArguments(const QString& text) {
    QStringList arguments;
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            // The opening quote is remembered, so the other kind inside it is plain text. A
            // doubled quote, as in 'it''s', closes and opens again at once, which keeps later
            // commas protected.
            quote = c == quote ? QChar() : quote;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            arguments << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // Empty parentheses give no arguments, but a trailing comma gives an empty last one: "1,"
    // becomes "1" and "".
    if (!current.trimmed().isEmpty() || !arguments.isEmpty())
        arguments << current.trimmed();
    return arguments;
}

// For call "S".P(:a, f(1, 2)); the owner is S, the routine P and the arguments are :a and f(1, 2).
// The last group is greedy and runs to the final parenthesis, so inner ones stay in the arguments.
// Owner is empty when the text names none.
std::optional<TCallText> ParseCall(const QString& sql) {
    static const QRegularExpression call(R"(^\s*CALL\s+(?:([\w"]+)\s*\.\s*)?([\w"]+)\s*\((.*)\)\s*;?\s*$)",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = call.match(sql);
    if (!match.hasMatch())
        return std::nullopt;
    const auto unquote = [](QString name) { return name.remove(u'"'); };
    return TCallText{unquote(match.captured(2)), unquote(match.captured(1)), SplitArguments(match.captured(3))};
}

IParameterContainer* FindRoutine(TMetaDatabase& database, const TCallText& call) {
    if (auto* routine = dynamic_cast<IParameterContainer*>(database.FindObject(call.Routine, call.Owner)))
        return routine;
    // A routine made since its list was read is known once the list is read again.
    if (TMetaNameSpace* schema = database.GetDefaultNameSpace())
        schema->GetProcedures()->Refresh(rfDetails);
    return dynamic_cast<IParameterContainer*>(database.FindObject(call.Routine, call.Owner));
}

TParamDirection DirectionOf(const TMetaParameter& parameter) {
    const TMetaParamScope& scope = *parameter.GetScope();
    return scope.IsInput() ? pdInput : scope.IsInputOutput() ? pdInputOutput : pdOutput;
}

} // namespace

QHash<QString, TParamDirection> CallParameterDirections(const QString& sql, TMetaDatabase& database) {
    QHash<QString, TParamDirection> directions;
    const std::optional<TCallText> call = ParseCall(sql);
    if (!call || call->Arguments.isEmpty())
        return directions;
    IParameterContainer* routine = FindRoutine(database, *call);
    if (!routine)
        return directions;
    if (!routine->GetParameters()->IsLoaded())
        routine->RefreshParameters(rfDetails);
    TMetaParameters& parameters = *routine->GetParameters();
    // Takes an argument only when it is one parameter and nothing else: ":a" and "x = :a" match,
    // ":a + 1" does not.
    static const QRegularExpression argument(R"(^(?:(\w+)\s*=\s*)?:(\w+)$)");
    for (int i = 0; i < call->Arguments.size(); ++i) {
        const QRegularExpressionMatch match = argument.match(call->Arguments[i]);
        if (!match.hasMatch())
            continue;
        // Skipped arguments still count in i: in CALL p(1, :b), b takes the routine's second
        // parameter. A position past the last parameter gives null and no entry.
        const TMetaParameter* parameter = match.captured(1).isEmpty()
                                              ? (i < parameters.GetCount() ? parameters.GetItem(i) : nullptr)
                                              : parameters.FindObject(match.captured(1));
        // A name used twice keeps the direction of its last use, because insert replaces the
        // entry.
        if (parameter)
            directions.insert(match.captured(2).toCaseFolded(), DirectionOf(*parameter));
    }
    return directions;
}

} // namespace morvane
