// Writes the rows of a JSON file as a script, for the tests that replay it on a real server:
//
//     dump_rows <dialect> <insert|multi|upsert> <rows.json> <script.sql>
//
// The file holds "table", "columns" (pairs of name and field type) and "rows" (texts, bytes in hexadecimal, or null).
// The first column is the key.

#include "core/system/version.h"
#include "platform/data/memory_table.h"
#include "platform/files/file.h"
#include "sqltext/dialects/dialect_writers.h"
#include "sqltext/dialects/postgresql_writer.h"
#include "sqltext/extract/script_extractor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace morvane;

namespace {

TValue ReadValue(const QJsonValue& cell, TFieldType type) {
    if (cell.isNull())
        return {};
    if (IsBinaryType(type))
        return QByteArray::fromHex(cell.toString().toLatin1());
    return ConvertForField(type, cell.toString());
}

TMemoryTable ReadTable(const QJsonObject& document) {
    std::vector<TFieldDef> fields;
    for (const QJsonValue column : document["columns"].toArray())
        fields.push_back({column[0].toString(), TFieldType(column[1].toInt())});
    std::vector<TRow> rows;
    for (const QJsonValue cells : document["rows"].toArray()) {
        TRow& row = rows.emplace_back();
        for (const TFieldDef& field : fields)
            row.push_back(ReadValue(cells[std::ssize(row)], field.DataType));
    }
    return TMemoryTable(fields, std::move(rows));
}

std::unique_ptr<TExtractImp> CreateWriter(const QString& dialect) {
    const TNvVersion withUpsert(MakeVersionNumber(9));
    return dialect == "PostgreSQL" ? MakeExtractImp<TPgExtractImp>(&withUpsert, nullptr) : CreateExtractImp(dialect);
}

std::unique_ptr<TDataDumper> CreateDumper(const QString& mode, const TExtractImp& writer) {
    if (mode == "multi")
        return std::make_unique<TMultiInsertDataDumper>(writer, 4);
    if (mode == "upsert")
        return std::make_unique<TUpsertDataDumper>(writer);
    return std::make_unique<TInsertDataDumper>(writer);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 5)
        return 2;
    const QJsonObject document = QJsonDocument::fromJson(ReadWholeFile(argv[3])).object();
    const auto writer = CreateWriter(argv[1]);
    const auto dumper = CreateDumper(argv[2], *writer);
    TMemoryTable table = ReadTable(document);
    TDatasetExtractSource source(table);
    for (int i = 0; i < table.FieldCount(); ++i) {
        const TFieldDef& field = table.Field(i).Def();
        source.AddColumn(field.Name, field.DataType, true, i == 0, writer->QuoteColumnName(field.Name));
    }
    TOutputFile script(argv[4]);
    const TBlockTransactionController controller(3);
    TDMLDataExtractorEx(*dumper, &controller, teUTF8, script)
        .Dump(source, writer->QuoteIdentifier(document["table"].toString()));
    script.Close();
}
