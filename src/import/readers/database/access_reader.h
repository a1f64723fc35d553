#pragma once

#include "import/readers/database/access_file.h"
#include "import/readers/database/table_reader.h"

namespace morvane {

/// Reads a user table of an Access database, .mdb or .accdb.
class TDocImportAccess : public TTableImport {
public:
    TDocImportAccess(const QString& fileName, const QString& password, const QString& tableName);

protected:
    bool ReadRecord() override;

private:
    TAccessTableScan scan_;
    TAccessRow stored_;
};

} // namespace morvane
