/*
 * Reads the first records of a source into a memory table, either as plain text or as an import
 * would convert them. The plain preview drives the reader itself. The result preview runs the real
 * import code, with a strategy that collects the rows instead of writing them to a database, so
 * both take the same path through conversion and errors.
 */
#include "import/preview.h"

#include "core/io/logger.h"
#include "import/readers/doc_import.h"
#include "import/source_import.h"
#include "platform/data/memory_table.h"

namespace morvane {

namespace {

// Keeps a reference to the column map, which must outlive the strategy.
class TPreviewStrategy : public TImportStrategy {
public:
    explicit TPreviewStrategy(const TImportTargetColumns& columns) : columns_(columns) {}

    void WriteRow(TRow& row, qint64) override {
        TRow& shown = rows_.emplace_back();
        // The row holds values for mapped columns only, in map order. If the first and third of
        // three columns are mapped, its two values go to those, and the second gets an empty value
        // so that the fields still line up.
        auto mappedValue = row.cbegin();
        for (const TImportTargetColumn& column : columns_)
            shown.push_back(column.IsMapped() ? *mappedValue++ : TValue());
    }

    qint64 StoredCount() const override { return std::ssize(rows_); }

    std::unique_ptr<TMemoryTable> ToTable() const {
        std::vector<TFieldDef> fields;
        for (const TImportTargetColumn& column : columns_)
            fields.push_back({column.Name, column.DataType});
        return std::make_unique<TMemoryTable>(fields, rows_);
    }

private:
    const TImportTargetColumns& columns_;
    std::vector<TRow> rows_;
};

} // namespace

std::unique_ptr<TMemoryTable> PreviewSourceData(TImportEngine& engine, const TImportSource& source,
                                                const QStringList& sourceColumns, int maxRows) {
    QStringList keys;
    std::vector<TFieldDef> fields;
    for (const QString& entry : sourceColumns) {
        // The number is taken before the key is added, so the fields start at FIELD_0.
        fields.push_back({QStringLiteral("FIELD_%1").arg(keys.size()), ftWideString});
        keys << SourceColumnKey(entry);
    }
    const std::unique_ptr<TDocImport> reader = engine.OpenReader(source);
    // Binding comes before the first record, and `Value(index)` below follows the order of these
    // keys.
    reader->BindColumns(keys);

    std::vector<TRow> rows;
    // The row limit is tested before `Next`, so no record is read in vain. With 2 skipped and a
    // limit of 100, at most 102 are read.
    for (qint64 recordNo = 1; std::ssize(rows) < maxRows && reader->Next(); ++recordNo) {
        if (recordNo <= engine.Options().SkipCount)
            continue;
        TRow& row = rows.emplace_back();
        for (qsizetype index = 0; index < keys.size(); ++index)
            row.emplace_back(reader->Value(index).ToText());
    }

    auto table = std::make_unique<TMemoryTable>(fields, std::move(rows));
    for (int index = 0; index < table->FieldCount(); ++index)
        table->Field(index).SetDisplayLabel(SourceColumnCaption(sourceColumns[index]));
    return table;
}

std::unique_ptr<TMemoryTable> PreviewImportResult(TImportEngine& engine, const TImportSource& source,
                                                  const TImportTargetColumns& columns, const TDataFormats& formats,
                                                  int maxRows) {
    // Errors of an earlier run would otherwise trigger the exception at the end.
    engine.Reset();
    TPreviewStrategy strategy(columns);
    // The other options keep their defaults, so the engine's scripts and update mode do not reach
    // the preview.
    const TImportOptions options{.SkipCount = engine.Options().SkipCount, .ImportAll = false, .RecordCount = maxRows};
    // The reader is a temporary that lives until this whole statement ends, and so throughout
    // `Run`.
    TSourceImport(engine, strategy, GetNullLogger(), {})
        .Run(*engine.OpenReader(source), source.Type, columns, formats, options);
    // With a callback the rows that succeeded are still shown; without one, a single error means
    // no table.
    if (!engine.OnRowFailed && !engine.ErrorList().isEmpty())
        throw EError(engine.ErrorList().join("\r\n"));
    return strategy.ToTable();
}

} // namespace morvane
