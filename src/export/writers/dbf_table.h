/// The bytes of a dBase III table and of its memo file.
#pragma once

#include "platform/files/file.h"

#include <vector>

namespace morvane {

struct TDBFField {
    /// At most kDBFNameLength bytes.
    QByteArray Name;
    char Type = 'C';
    int Length = 0;
    int Decimals = 0;
};

inline constexpr int kDBFNameLength = 10;
inline constexpr int kDBFMaxFieldLength = 254;

class TDBFMemoFile {
public:
    explicit TDBFMemoFile(const QString& path);

    /// Gives the number of the memo's first block.
    quint32 Add(QByteArrayView memo);
    void Close();

private:
    TOutputFile file_;
    quint32 nextBlock_ = 1;
};

/// Writes the header at once, and completes it on Finish. The stream must be able to seek.
class TDBFTable {
public:
    TDBFTable(QIODevice& stream, std::vector<TDBFField> fields, bool hasMemoFile);

    const TDBFField& Field(int index) const { return fields_[index]; }
    /// The next field of the record, in bytes that fit it. Texts go to the left, numbers to the right.
    void AddValue(int index, QByteArrayView bytes);
    void EndRecord();
    void Finish();

private:
    QIODevice& stream_;
    qint64 start_;
    std::vector<TDBFField> fields_;
    QByteArray record_{" "};
    quint32 recordCount_ = 0;
};

} // namespace morvane
