#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

/// Reports a row that was written. `rowCount` is -1 when it is unknown; setting `stop` ends the run after this row.
using TExtractProgressEvent = std::function<void(const QString& table, qint64 rowNo, qint64 rowCount, bool& stop)>;

/// Turns the rows of a source into statements, and hands each to OnStatement.
class TAbstractDataDumper {
public:
    TAbstractDataDumper() = default;
    virtual ~TAbstractDataDumper() = default;
    Q_DISABLE_COPY_MOVE(TAbstractDataDumper)

    virtual const TExtractImp& GetExtractImp() const = 0;
    /// `table` goes into the statements as it stands, so the caller quotes it.
    virtual void Dump(TExtractSource& source, const QString& table) = 0;

    TExtractProgressEvent OnProgress;
    /// The statement has no terminator.
    std::function<void(const QString& statement)> OnStatement;
    std::function<void(qint64 rowNo, qint64 rowCount, bool& skip)> OnFilterRow;
};

/// The row loop of the dumpers. A statement is a head, one or more rows, and a tail.
class TDataDumper : public TAbstractDataDumper {
public:
    explicit TDataDumper(const TExtractImp& writer) : writer_(writer) {}

    const TExtractImp& GetExtractImp() const override { return writer_; }
    void Dump(TExtractSource& source, const QString& table) override;

protected:
    virtual void FormatRow(QString& out, const TExtractSource& source, const QString& table,
                           bool firstOfStatement) const = 0;
    virtual bool IsBatchEnd(const TExtractSource&, qint64 /*writtenRows*/) const { return true; }
    virtual QString GetBatchHead(const TExtractSource&, const QString& /*table*/) const { return {}; }
    virtual QString GetBatchTail() const { return {}; }

private:
    bool IsSkipped(const TExtractSource& source) const;
    void FinishStatement();

    const TExtractImp& writer_;
    /// The statement under way; kept between rows and dumps for its capacity.
    QString statement_;
};

/// One INSERT for each row. Its head, the same for every row, is written once a dump.
class TInsertDataDumper : public TDataDumper {
public:
    using TDataDumper::TDataDumper;

protected:
    void FormatRow(QString& out, const TExtractSource& source, const QString& table, bool) const override;
    QString GetBatchHead(const TExtractSource& source, const QString& table) const override;
};

/// One upsert for each row.
class TUpsertDataDumper : public TDataDumper {
public:
    using TDataDumper::TDataDumper;

protected:
    void FormatRow(QString& out, const TExtractSource& source, const QString& table, bool) const override;
};

/// One INSERT for every so many rows.
class TMultiInsertDataDumper : public TDataDumper {
public:
    TMultiInsertDataDumper(const TExtractImp& writer, int rowsPerStatement)
        : TDataDumper(writer), rowsPerStatement_(std::max(rowsPerStatement, 1)) {}

protected:
    void FormatRow(QString& out, const TExtractSource& source, const QString& table,
                   bool firstOfStatement) const override;
    bool IsBatchEnd(const TExtractSource& source, qint64 writtenRows) const override;
    QString GetBatchHead(const TExtractSource& source, const QString& table) const override;
    QString GetBatchTail() const override;

private:
    int rowsPerStatement_;
};

/// Reports the source's current row to `onProgress`, if there is one, and answers whether the run is to stop.
bool ReportRowAndAskStop(const TExtractProgressEvent& onProgress, const TExtractSource& source, const QString& table);

} // namespace morvane
