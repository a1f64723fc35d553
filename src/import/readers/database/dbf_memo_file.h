#pragma once

#include "import/readers/source_file.h"

namespace morvane {

/// The .dbt or .fpt file beside a dBase or FoxPro table, which holds its long values.
class TDbfMemoFile {
public:
    /// `version` is the first byte of the table.
    TDbfMemoFile(const QString& tableFileName, quint8 version);

    QByteArray Read(qint64 block);

private:
    QByteArray ReadToEndMark(qint64 start);

    QString fileName_;
    TSourceFile file_;
    bool isFoxPro_;
    qint64 blockSize_ = 512;
};

} // namespace morvane
