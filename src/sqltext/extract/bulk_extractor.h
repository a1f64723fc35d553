#pragma once

#include "sqltext/extract/data_extractor.h"

#include <QHash>

namespace morvane {

/// Names the files of the values that a bulk load keeps outside its data file, relative to the BLOB folder.
class TGenerateBlobFileNameStrategy {
public:
    virtual ~TGenerateBlobFileNameStrategy() = default;

    virtual QString GetFolderName(const QString& /*table*/, const QString& /*column*/) const { return {}; }
    virtual QString NextFileName(const QString& table, const TExtractSource& source, int column) = 0;
};

/// "EMP_PHOTO_values/1.bin", "EMP_PHOTO_values/2.bin" and so on.
class TSequenceBlobFileNameGeneratorStrategy : public TGenerateBlobFileNameStrategy {
public:
    explicit TSequenceBlobFileNameGeneratorStrategy(qint64 start = 1) : start_(start) {}

    QString GetFolderName(const QString& table, const QString& column) const override;
    QString NextFileName(const QString& table, const TExtractSource& source, int column) override;

private:
    qint64 start_;
    QHash<QString, qint64> filesInFolder_;
};

/// Writes one line of a bulk-load data file for each row. A row with a value that cannot be written leaves nothing in
/// the stream, so the caller may report it and go on.
class TBulkInsertDataExtractor : public TDataExtractor {
public:
    /// The folder and the strategy, which is borrowed, are needed only when the dialect keeps values in files.
    explicit TBulkInsertDataExtractor(const TExtractImp& writer, QString blobFolder = {},
                                      TGenerateBlobFileNameStrategy* fileNames = nullptr)
        : TDataExtractor(writer), blobFolder_(std::move(blobFolder)), fileNames_(fileNames) {}

protected:
    void WriteRows(TExtractSource& source, const QString& table) override;

private:
    /// A stretch of the line whose characters stand for bytes.
    struct TByteRange {
        qsizetype Start;
        qsizetype End;
    };

    void BuildLine(const TExtractSource& source, const QString& table);
    void AppendValue(const TExtractSource& source, int column, const QString& table);
    QString WriteValueFile(const TExtractSource& source, int column, const QString& table);
    void WriteLine();

    QString blobFolder_;
    TGenerateBlobFileNameStrategy* fileNames_;
    const QString separator_ = GetExtractImp().GetBulkSeparator();
    QString line_;
    std::vector<TByteRange> byteRanges_;
};

} // namespace morvane
