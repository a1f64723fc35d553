#pragma once

#include "core/io/stream_writer.h"
#include "sqltext/extract/data_dumper.h"

namespace morvane {

/// Writes the rows of a source into a stream, without a byte-order mark. One extractor serves any number of calls, so
/// an import may hand it a row at a time.
class TDataExtractor {
public:
    explicit TDataExtractor(const TExtractImp& writer) : writer_(writer) {}
    virtual ~TDataExtractor() = default;
    Q_DISABLE_COPY_MOVE(TDataExtractor)

    const TExtractImp& GetExtractImp() const { return writer_; }
    void Extract(TExtractSource& source, QIODevice& stream, TNvTextFileEncoding encoding, const QString& table);

    TExtractProgressEvent OnProgress;

protected:
    virtual void WriteRows(TExtractSource& source, const QString& table) = 0;
    TStreamWriter& Output() { return output_; }

private:
    const TExtractImp& writer_;
    TStreamWriter output_{nullptr, false, teUTF8};
};

/// One statement for each row, each on a line of its own, with a COMMIT line every so many statements.
class TSingleStatementDMLDataExtractor : public TDataExtractor {
public:
    /// Fires at each commit point, which is after every statement when the interval is 0.
    std::function<void()> OnCommit;

protected:
    /// An interval of 0 writes no COMMIT lines. An empty terminator stands for the dialect's.
    TSingleStatementDMLDataExtractor(std::unique_ptr<TDataDumper> dumper, int commitInterval,
                                     const QString& terminator);

    void WriteRows(TExtractSource& source, const QString& table) override;

private:
    void WriteStatement(const QString& statement);
    void Commit();

    std::unique_ptr<TDataDumper> dumper_;
    int commitInterval_;
    QString statementEnd_;
    int uncommitted_ = 0;
};

class TInsertDataExtractor : public TSingleStatementDMLDataExtractor {
public:
    explicit TInsertDataExtractor(const TExtractImp& writer, int commitInterval = 0, const QString& terminator = {})
        : TSingleStatementDMLDataExtractor(std::make_unique<TInsertDataDumper>(writer), commitInterval, terminator) {}
};

class TUpsertDataExtractor : public TSingleStatementDMLDataExtractor {
public:
    explicit TUpsertDataExtractor(const TExtractImp& writer, int commitInterval = 0, const QString& terminator = {})
        : TSingleStatementDMLDataExtractor(std::make_unique<TUpsertDataDumper>(writer), commitInterval, terminator) {}
};

} // namespace morvane
