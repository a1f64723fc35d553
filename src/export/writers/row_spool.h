/// Keeps the texts of rows in a temporary file, for a layout that is known only after the last record.
#pragma once

#include "platform/files/file.h"

#include <functional>
#include <vector>

namespace morvane {

class TRowSpool {
public:
    explicit TRowSpool(int columnCount) : columnCount_(columnCount) {}

    /// Call it once for each column, then EndRow.
    void AddCell(QStringView text);
    void EndRow();
    /// Hands over the rows in their order. The texts are valid during the call.
    void Replay(const std::function<void(const std::vector<QStringView>& cells)>& onRow);

private:
    struct TBlockHeader {
        qint64 rows = 0;
        qint64 units = 0;
    };

    void WriteBlock();

    int columnCount_;
    std::unique_ptr<TOutputFile> file_ = CreateSpoolFile();
    /// Cells, each as two units that hold its length, then its text.
    QString block_;
    qint64 blockRows_ = 0;
};

/// Writes all that a spool file holds.
void CopySpool(TOutputFile& spool, QIODevice& target);

} // namespace morvane
