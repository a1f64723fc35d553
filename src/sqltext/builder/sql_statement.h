#pragma once

#include <QString>

namespace morvane {

class IDataContainer;

enum TExecutionKind { ekExecuteOnly, ekMayReturnRows };

/// A statement on its way between the layers of the engine.
struct TSQLStatement {
    QString Text;
    TExecutionKind Kind = ekMayReturnRows;
    /// The database object whose rows the statement reads, if there is one; borrowed.
    IDataContainer* DataContainer = nullptr;
};

inline TSQLStatement CreateSQLStatement(const QString& text, TExecutionKind kind = ekMayReturnRows,
                                        IDataContainer* dataContainer = nullptr) {
    return {text, kind, dataContainer};
}

inline QString GetStatementTextWithWhere(const TSQLStatement& statement, const QString& condition) {
    return condition.isEmpty() ? statement.Text : QString(statement.Text + " WHERE " + condition);
}

} // namespace morvane
