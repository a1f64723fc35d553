/// The text that the SQL log of a database profile gets for each result of the SQL Editor.
#pragma once

#include <QDateTime>
#include <QString>

namespace morvane {

/// "Occured   : <moment>", "Operation : <statement>" with its further lines indented, and "Result    : "<message>"",
/// ending in two empty lines. Passwords are masked.
QString SQLLogBlock(const QString& statement, const QString& message, const QDateTime& moment);

} // namespace morvane
