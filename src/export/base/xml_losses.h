/// Counts, column by column, the characters that XML cannot hold in any form, for the log.
#pragma once

#include "export/base/export_columns.h"

#include <QStringList>

#include <vector>

namespace morvane {

/// The DOCX, ODT, ODS and XML writers put such a character down as U+FFFD, where the spreadsheet of XLSX has an escape
/// for it; the log says how many each column lost, as it does for what an encoding lacks.
class TXmlLosses {
public:
    void Clear() { counts_.clear(); }
    /// `text` is what the writer puts down for the cell.
    void Note(const TDocExportCol& cell, QStringView text);
    /// A line for each column that lost characters, naming the column and the file. A run writes into a folder of its
    /// own first, so the file goes by its name alone.
    QStringList Warnings(const TDocExportColumns& columns, const QString& fileName) const;

private:
    std::vector<qint64> counts_;
};

} // namespace morvane
