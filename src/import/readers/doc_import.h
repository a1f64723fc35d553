#pragma once

#include "import/options/source_columns.h"
#include "import/values/source_value.h"
#include "platform/errors.h"

#include <QStringList>

namespace morvane {

/// A source that cannot be read. The message names the source.
class EImportSourceError : public EError {
public:
    EImportSourceError(const QString& sourceName, const QString& reason);
};

/// The base of all readers: an open source that hands out its records one by one.
/// A reader serves one pass: either `ReadColumns`, or `BindColumns` and then the records.
class TDocImport {
public:
    explicit TDocImport(QString sourceName);
    virtual ~TDocImport();

    /// The file name; for an ODBC source, the table or query.
    const QString& SourceName() const { return sourceName_; }

    /// The source's columns as plain names or key=caption entries.
    QStringList ReadColumns(bool hasHeaders);

    /// Chooses the columns to read. A key that the source lacks raises.
    void BindColumns(const QStringList& keys);

    /// Moves to the next record; false at the end of the source.
    bool Next();

    /// What the user should know about how the source is read, such as a guess it had to make; it reads on all the
    /// same.
    const QStringList& Warnings() const { return warnings_; }

    /// The current record's value for the key at that index of `BindColumns`.
    TSourceValue Value(qsizetype binding) const { return ColumnValue(boundColumns_[binding]); }

    /// Runs `step`, and puts the name of the source into any error that it raises.
    template <typename TStep>
    static auto NamingSource(const QString& sourceName, TStep step) {
        try {
            return step();
        } catch (const EImportSourceError&) {
            throw;
        } catch (const EError& error) {
            throw EImportSourceError(sourceName, error.Message());
        }
    }

protected:
    static constexpr int kNoColumn = -1;

    virtual QStringList ListColumns(bool hasHeaders) = 0;
    /// The number under which `ColumnValue` serves that key, or `kNoColumn`.
    virtual int FindColumn(const QString& key) = 0;
    virtual bool ReadRecord() = 0;
    /// It may set `Whole` only for a column that one binding reads.
    virtual TSourceValue ColumnValue(int column) const = 0;

    const std::vector<int>& BoundColumns() const { return boundColumns_; }
    void AddWarning(const QString& warning) { warnings_ << warning; }

private:
    QString sourceName_;
    QStringList warnings_;
    std::vector<int> boundColumns_;
};

/// A reader whose columns have positions in place of names, and may have a row of captions.
class TPositionalImport : public TDocImport {
public:
    using TDocImport::TDocImport;

protected:
    QStringList ListColumns(bool hasHeaders) override;

    virtual int RecordWidth() const = 0;
    virtual QString ColumnKey(int column) const = 0;
};

} // namespace morvane
