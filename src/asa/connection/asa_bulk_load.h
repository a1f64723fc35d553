#pragma once

#include "sqltext/extract/bulk_command.h"

namespace morvane {

/// The LOAD TABLE statement for a UTF-8 data file on this machine. Columns that it leaves out get their defaults.
QString BuildLoadTableCommand(const TColumnDefs& columns, const QString& table, const QString& dataFileName);

/// Has the server read a data file, which it is allowed to do for the time of the load only.
class TASAExecuteBulkInsertCommandStrategy : public TExecuteBulkInsertCommandStrategy {
public:
    using TExecuteBulkInsertCommandStrategy::TExecuteBulkInsertCommandStrategy;

    void Execute(const TColumnDefs& columns, const QString& table, TNvTextFileEncoding encoding,
                 const QString& dataFileName) override;
};

} // namespace morvane
