// Prints what the import's readers make of a file, one JSON array a line, for comparison with other readers:
//   read_source FILE                        the data sources
//   read_source FILE DATA_SOURCE [PASSWORD] the column keys, then the records as "kind:text" or null

#include "import/import_engine.h"
#include "import/readers/doc_import.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <iostream>

using namespace morvane;

namespace {

void Print(const QJsonArray& line) {
    std::cout << QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString() << '\n';
}

QJsonValue Describe(TSourceValue source) {
    // In the order of TValueKind.
    static const QStringList kKinds{"",     "bool", "int",       "float", "decimal",
                                    "date", "time", "timestamp", "text",  "bytes"};
    const TValue value = source.Typed ? *source.Typed : TValue(source.ToText());
    if (value.IsNull())
        return {};
    const QString text =
        value.Kind() == TValueKind::Bytes ? QString::fromLatin1(value.ToBytes().toHex()) : value.ToText();
    return QString(kKinds[static_cast<int>(value.Kind())] + u':' + text);
}

void PrintRecords(TImportEngine& engine, const TImportSource& source) {
    const QStringList keys = engine.ReadSourceColumns(source, false);
    Print(QJsonArray::fromStringList(keys));
    const std::unique_ptr<TDocImport> reader = engine.OpenReader(source);
    for (reader->BindColumns(keys); reader->Next();) {
        QJsonArray record;
        for (qsizetype index = 0; index < keys.size(); ++index)
            record.append(Describe(reader->Value(index)));
        Print(record);
    }
}

} // namespace

int main(int argc, char** argv) try {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const TImportSource source{ImportTypeOfFileName(arguments.value(1)), arguments.value(1), arguments.value(2),
                               arguments.value(3)};
    TImportEngine engine;
    if (arguments.size() > 2)
        PrintRecords(engine, source);
    else
        Print(QJsonArray::fromStringList(engine.ListDataSources(source)));
    return 0;
} catch (const EError& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
