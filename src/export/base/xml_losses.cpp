/*
 * Tallies forbidden characters per column as cells are noted, and turns the tallies into log lines
 * at the end. Counts add up until Clear is called.
 */
#include "export/base/xml_losses.h"

#include "export/base/export_routines.h"
#include "platform/text/format.h"

#include <QFileInfo>

#include <algorithm>

namespace morvane {

void TXmlLosses::Note(const TDocExportCol& cell, QStringView text) {
    const char16_t* const units = text.utf16();
    const qint64 lost = std::count_if(units, units + text.size(), IsForbiddenInXml);
    if (lost == 0)
        return;
    // Grows only on a loss: a first loss in column 4 makes five entries, the earlier ones zero.
    if (counts_.size() <= size_t(cell.ColumnIndex))
        counts_.resize(size_t(cell.ColumnIndex) + 1);
    counts_[size_t(cell.ColumnIndex)] += lost;
}

QStringList TXmlLosses::Warnings(const TDocExportColumns& columns, const QString& fileName) const {
    QStringList lines;
    for (size_t index = 0; index < counts_.size(); ++index) {
        // The index is the ColumnIndex given to Note, so `columns` must be the list those cells
        // came from.
        if (counts_[index] > 0)
            lines.append(Format("%d character(s) of column %s that XML cannot hold were written to %s as U+FFFD",
                                counts_[index], columns.at(index).Name, QFileInfo(fileName).fileName()));
    }
    return lines;
}

} // namespace morvane
