#pragma once

// The little that the driver layer reads in a statement before a database does.

#include <QStringList>

namespace morvane {

struct TMarkedStatement {
    /// The statement with a "?" in place of each named parameter.
    QString Text;
    /// The name behind each "?", in order; a name used twice is here twice.
    QStringList Names;
};

/// Finds the `:name` parameters outside literals, quoted identifiers and comments. `::` and `label:` are none.
TMarkedStatement MarkParameters(const QString& sql);

/// Replaces what follows IDENTIFIED BY, PASSWORD, KEY and PWD= by asterisks, so that the text may be logged.
QString MaskPasswords(const QString& sql);

} // namespace morvane
