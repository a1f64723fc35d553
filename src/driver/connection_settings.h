#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

/// The engine name that selects the built-in database; `Database` is then a file path.
inline constexpr char kBuiltinEngineName[] = "builtin";

/// Where a driver connection goes and whom it logs in as.
struct TConnectionSettings {
    QString Protocol;
    /// The name of the database server. Its network address is in the property "CommLinks".
    QString EngineName;
    int Port = 0;
    QString Database;
    QString User;
    QString Password;
    /// Lines of the form name=value. The drivers read "CommLinks", "ASTART", "ASTOP" and "INT".
    QStringList Properties;
    /// A complete ODBC connection string. When it is set, every other member is ignored.
    QString OdbcConnectionString;

    /// Property names ignore case; an absent property is empty.
    QString Property(const QString& name) const;
    void SetProperty(const QString& name, const QString& value);
    void RemoveProperty(const QString& name);
    bool IsPropertyYes(const QString& name) const;

    bool IsBuiltin() const;
};

} // namespace morvane
