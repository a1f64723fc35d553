#include "driver/builtin/routines/body_expression.h"

#include "driver/builtin/errors.h"
#include "driver/builtin/session.h"

#include <QScopeGuard>

namespace morvane::builtin {

TBodyExpression::TBodyExpression(QString text, TVariables variables, std::optional<TSqlType> type)
    : text_(std::move(text)), variables_(std::move(variables)), target_(type) {}

TBodyExpression::~TBodyExpression() = default;

void TBodyExpression::Translate(TSession& session) {
    if (generation_ == session.Catalog().Generation())
        return;
    TTokenStream tokens(text_);
    TTranslator translator(tokens, session.Catalog(), session.User(), {}, &variables_);
    TExpression expression = translator.Expression(TScope{});
    tokens.ExpectStatementEnd();
    if (target_)
        expression = Casted(expression, *target_);
    type_ = expression.Type;
    valueSql_ = "SELECT " + expression.Sql;
    conditionSql_ = Format("SELECT CASE WHEN %s THEN 1 ELSE 0 END", expression.Sql);
    value_.reset();
    condition_.reset();
    generation_ = session.Catalog().Generation();
}

TValue TBodyExpression::Evaluate(TSession& session, std::span<const TValue> values, bool asCondition) {
    Translate(session);
    std::unique_ptr<TSqliteStatement>& kept = asCondition ? condition_ : value_;
    std::unique_ptr<TSqliteStatement> own;
    const bool outer = !busy_;
    if (!outer || !kept)
        (outer ? kept : own) =
            std::make_unique<TSqliteStatement>(session.Database(), asCondition ? conditionSql_ : valueSql_);
    TSqliteStatement& statement = outer ? *kept : *own;
    busy_ = true;
    const auto release = qScopeGuard([&] { busy_ = busy_ && !outer; });
    TValue value;
    try {
        statement.BindAll(values);
        statement.Step();
        std::vector<TCell> cells;
        statement.ReadRow(cells);
        AssignValue(value, cells.front(), asCondition ? TSqlType(btInteger) : type_);
        // Stepping to the end makes it ready for the next run.
        statement.Step();
    } catch (...) {
        if (outer)
            kept.reset();
        throw;
    }
    return value;
}

TValue TBodyExpression::Value(TSession& session, std::span<const TValue> values) {
    return Evaluate(session, values, false);
}

bool TBodyExpression::IsTrue(TSession& session, std::span<const TValue> values) {
    return Evaluate(session, values, true).ToInteger() != 0;
}

} // namespace morvane::builtin
