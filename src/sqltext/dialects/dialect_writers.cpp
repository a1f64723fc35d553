#include "sqltext/dialects/dialect_writers.h"

#include "sqltext/dialects/firebird_writer.h"
#include "sqltext/dialects/mysql_writer.h"
#include "sqltext/dialects/oracle_writer.h"
#include "sqltext/dialects/postgresql_writer.h"
#include "sqltext/dialects/sql_server_writer.h"
#include "sqltext/dialects/sqlite_writer.h"

namespace morvane {

std::unique_ptr<TExtractImp> CreateExtractImp(const QString& dialectName) {
    static const std::pair<QStringView, TExtractImpClass> kDialects[] = {
        {u"MySQL", MakeExtractImp<TMyExtractImp>},      {u"PostgreSQL", MakeExtractImp<TPgExtractImp>},
        {u"SQL Server", MakeExtractImp<TMsExtractImp>}, {u"Oracle", MakeExtractImp<TOraExtractImp>},
        {u"Firebird", MakeExtractImp<TIbFbExtractImp>}, {u"SQLite", MakeExtractImp<TSlExtractImp>},
    };
    for (const auto& [name, create] : kDialects) {
        if (name.compare(dialectName, Qt::CaseInsensitive) == 0)
            return create(nullptr, nullptr);
    }
    return nullptr;
}

} // namespace morvane
