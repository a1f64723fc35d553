/*
 * Loads a data file by sending the server a LOAD TABLE statement that reads the file from the
 * client. The server must permit this through a connection option, so Execute looks at the option
 * first and, if needed, turns it on around the load.
 */
#include "asa/connection/asa_bulk_load.h"

#include "asa/connection/asa_connection.h"
#include "asa/sql/asa_literals.h"
#include "core/tasks/clean_up.h"
#include "core/text/strings.h"
#include "platform/text/format.h"

#include <QDir>

namespace morvane {

namespace {

constexpr char kClientFileOption[] = "allow_read_client_file";

} // namespace

QString BuildLoadTableCommand(const TColumnDefs& columns, const QString& table, const QString& dataFileName) {
    QStringList names;
    for (const TExtractColumnDef& column : columns)
        names.append(column.TargetName);
    return Format("LOAD TABLE %s (%s)  USING CLIENT FILE %s ENCODING 'UTF-8' DEFAULTS ON", table,
                  JoinStrings(names, ",\r\n"), QuoteASAString(QDir::fromNativeSeparators(dataFileName)));
}

void TASAExecuteBulkInsertCommandStrategy::Execute(const TColumnDefs& columns, const QString& table,
                                                   TNvTextFileEncoding encoding, const QString& dataFileName) {
    MORVANE_ASSERT(encoding == teUTF8);
    TASAConnection& connection = *As<TASAConnection>(&Connection());
    const auto load = [&] { connection.Execute(BuildLoadTableCommand(columns, table, dataFileName)); };
    // An option that is already on is left alone, since switching it off afterwards would change a
    // setting that this load did not make.
    if (connection.GetConnectionProperty(kClientFileOption) == u"On")
        return load();
    connection.SetOption(kClientFileOption, "On");
    RunThenCleanUp(load, [&] { connection.SetOption(kClientFileOption, "Off"); });
}

} // namespace morvane
