#pragma once

#include "driver/builtin/sql/translator.h"

namespace morvane::builtin {

class TSession;
class TSqliteStatement;

/// An expression of a body, such as a SET's value or an IF's condition. It is translated when it first runs and again
/// only after a definition has changed, and stays prepared between runs.
class TBodyExpression {
public:
    /// The value is cast to `type`; without one, the expression keeps its own.
    TBodyExpression(QString text, TVariables variables, std::optional<TSqlType> type = {});
    ~TBodyExpression();

    /// `values` holds the variables of the running body.
    TValue Value(TSession& session, std::span<const TValue> values);
    /// UNKNOWN counts as false.
    bool IsTrue(TSession& session, std::span<const TValue> values);
    const QString& Text() const { return text_; }

private:
    void Translate(TSession& session);
    TValue Evaluate(TSession& session, std::span<const TValue> values, bool asCondition);

    QString text_;
    TVariables variables_;
    std::optional<TSqlType> target_;
    int generation_ = -1;
    TSqlType type_;
    QString valueSql_;
    QString conditionSql_;
    std::unique_ptr<TSqliteStatement> value_;
    std::unique_ptr<TSqliteStatement> condition_;
    /// A recursive call runs it again before the outer run has finished with its statement.
    bool busy_ = false;
};

} // namespace morvane::builtin
