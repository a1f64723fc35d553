#pragma once

#include "core/io/encoding.h"
#include "sqltext/extract/data_dumper.h"

class QIODevice;

namespace morvane {

class TMetaDatabase;
class TMetaObject;

/// Writes the rows of a dataset, or of a table or view, as a script of INSERT statements.
class TCommonDataExtractor {
public:
    explicit TCommonDataExtractor(TMetaDatabase* database = nullptr) : Database(database) {}

    /// `rowCount` is only reported; -1 when it is unknown.
    void Extract(QIODevice& stream, const TExtractImp& writer, qint64 rowCount, TNvTextFileEncoding encoding);
    /// Whether OnProgress stopped the last run.
    bool Stopped() const { return stopped_; }
    QString GetTableName() const;

    TMetaDatabase* Database;
    /// Read from its current record on. Without one, the rows of SourceObject are queried.
    TDataSet* SourceDataSet = nullptr;
    TMetaObject* SourceObject = nullptr;
    /// As the statements write it; by default the name of SourceObject.
    QString TableName;
    /// By default every field.
    TColumnDefs Columns;
    int CommitInterval = 0;
    bool MultiRow = false;
    /// These two count for multi-row statements only.
    int RowsPerStatement = 1;
    bool CommitEveryStatement = false;
    TExtractProgressEvent OnProgress;

private:
    void Write(TExtractSource& source, QIODevice& stream, const TExtractImp& writer, TNvTextFileEncoding encoding);
    void AddColumns(TExtractSource& source, const TDataSet& rows, const TExtractImp& writer) const;

    bool stopped_ = false;
};

} // namespace morvane
