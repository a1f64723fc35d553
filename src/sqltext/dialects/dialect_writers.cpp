/*
 * Keeps the table of dialect names with their writer factories and creates a writer by looking a
 * name up in it.
 */
#include "sqltext/dialects/dialect_writers.h"

#include "sqltext/dialects/firebird_writer.h"
#include "sqltext/dialects/mysql_writer.h"
#include "sqltext/dialects/oracle_writer.h"
#include "sqltext/dialects/postgresql_writer.h"
#include "sqltext/dialects/sql_server_writer.h"
#include "sqltext/dialects/sqlite_writer.h"

namespace morvane {

const QList<TTargetDialect>& GetTargetDialects() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<TTargetDialect> kDialects = {
        {"MySQL", MakeExtractImp<TMyExtractImp>},      {"PostgreSQL", MakeExtractImp<TPgExtractImp>},
        {"SQL Server", MakeExtractImp<TMsExtractImp>}, {"Oracle", MakeExtractImp<TOraExtractImp>},
        {"Firebird", MakeExtractImp<TIbFbExtractImp>}, {"SQLite", MakeExtractImp<TSlExtractImp>},
    };
    return kDialects;
}

std::unique_ptr<TExtractImp> CreateExtractImp(const QString& dialectName) {
    for (const auto& [name, create] : GetTargetDialects()) {
        // The whole name must match: "sql server" finds its writer, "SQLServer" gets null.
        if (name.compare(dialectName, Qt::CaseInsensitive) == 0)
            return create(nullptr, nullptr);
    }
    return nullptr;
}

} // namespace morvane
