#include "metadata/scripts/common_data_extractor.h"

#include "metadata/connection/eng_query.h"
#include "metadata/host/host.h"
#include "metadata/objects/meta_object.h"
#include "sqltext/extract/script_extractor.h"

namespace morvane {

namespace {

std::unique_ptr<TEngQuery> OpenRowsOf(const TMetaObject* object) {
    const auto* container = dynamic_cast<const IDataContainer*>(object);
    if (!container)
        throw EError("Can`t find IDataContainer interface");
    std::unique_ptr<TEngQuery> query = object->GetHost()->CreateQuery();
    query->SetUniDirectional(true);
    query->SetSQL(container->GetSelectAllStatement());
    query->Open();
    return query;
}

} // namespace

QString TCommonDataExtractor::GetTableName() const {
    if (!TableName.isEmpty())
        return TableName;
    return SourceObject ? SourceObject->GetDisplayName() : "Data";
}

void TCommonDataExtractor::Extract(QIODevice& stream, const TExtractImp& writer, qint64 rowCount,
                                   TNvTextFileEncoding encoding) {
    stopped_ = false;
    if (!Database)
        throw EError("Can`t find Database");
    const std::unique_ptr<TEngQuery> ownQuery = SourceDataSet ? nullptr : OpenRowsOf(SourceObject);
    TDataSet& rows = SourceDataSet ? *SourceDataSet : ownQuery->DataSet();
    TDatasetExtractSource source(rows, rowCount);
    AddColumns(source, rows, writer);
    Write(source, stream, writer, encoding);
}

void TCommonDataExtractor::AddColumns(TExtractSource& source, const TDataSet& rows, const TExtractImp& writer) const {
    for (const TExtractColumnDef& column : Columns)
        source.AddColumn(column.Name, column.FieldType, true, column.Key, column.TargetName);
    for (int i = 0; Columns.GetCount() == 0 && i < rows.FieldCount(); ++i) {
        const TField& field = rows.Field(i);
        source.AddColumn(field.FieldName(), field.DataType(), true, false, writer.QuoteColumnName(field.FieldName()));
    }
}

void TCommonDataExtractor::Write(TExtractSource& source, QIODevice& stream, const TExtractImp& writer,
                                 TNvTextFileEncoding encoding) {
    TInsertDataDumper rowDumper(writer);
    TMultiInsertDataDumper blockDumper(writer, RowsPerStatement);
    const TBlockTransactionController commits(MultiRow ? 1 : CommitInterval);
    TDMLDataExtractorEx script(MultiRow ? static_cast<TDataDumper&>(blockDumper) : rowDumper,
                               !MultiRow || CommitEveryStatement ? &commits : nullptr, encoding, stream);
    script.OnProgress = [this](const QString& table, qint64 rowNo, qint64 rowCount, bool& stop) {
        if (OnProgress)
            OnProgress(table, rowNo, rowCount, stop);
        stopped_ = stop;
    };
    script.Dump(source, GetTableName());
}

} // namespace morvane
