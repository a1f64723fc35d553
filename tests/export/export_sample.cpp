// Exports a sample table for the tests that read it back with other programs:
//   export_sample <hostile|printable|long> <file> [<group>/<key>=<value>...]
// The file's extension chooses the format; the options are those of a template.

#include "core/storage/storage_item.h"
#include "export/export_engine.h"
#include "export/export_storage.h"
#include "platform/data/memory_table.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <iostream>

using namespace morvane;

namespace {

/// "printable" leaves out the last row, for which no standard font has characters.
TMemoryTable Hostile(bool printable) {
    std::vector<TRow> rows = {{"\"q\", a;b <&> \\ (é)", 9007199254740993, 1234.5, TDate{1800, 1, 1}, true},
                              {"# $ % & ^ _ { } ~", -1, -0.25, TDate{2024, 2, 29}, false},
                              {"a\tb\nc\r\nd"},
                              {"null", 0},
                              {{}, 7}};
    if (!printable)
        rows.push_back({"\x01😀Ж", 8});
    return TMemoryTable(
        {{"1st: text", ftWideString, 24}, {"big", ftLargeint}, {"real", ftFloat}, {"day", ftDate}, {"flag", ftBoolean}},
        rows);
}

/// A text taller than a page between ordinary rows.
TMemoryTable Long() {
    QString numbers;
    for (int number = 0; number < 12000; ++number)
        numbers += QString::number(100000 + number);
    return TMemoryTable({{"id", ftInteger}, {"note", ftWideMemo}}, {{1, "first"}, {2, numbers}, {3}, {4, "lést"}});
}

void ApplyOptions(TExportEngine& engine, const QStringList& options) {
    TStorageItem root;
    BindExportEngine(TOptionStorer(root), engine);
    for (const QString& option : options) {
        QStringList path = option.section(u'=', 0, 0).split(u'/');
        const QString key = path.takeLast();
        TStorageItem* item = &root;
        for (const QString& name : path)
            item = item->FindChild(name);
        item->Properties().WriteString(key, option.section(u'=', 1));
    }
    BindExportEngine(TOptionRestorer(root), engine);
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString& sample = arguments.at(1);
    const QString& file = arguments.at(2);
    try {
        TMemoryTable table = sample == u"long" ? Long() : Hostile(sample == u"printable");
        TExportEngine engine;
        engine.GetDataFormats().DateFormat = "yyyy-mm-dd";
        for (int index = 0; index < table.FieldCount(); ++index)
            engine.GetFieldOptions().Fields.append(table.Field(index).FieldName());
        ApplyOptions(engine, arguments.mid(3));
        engine.ExportData(GetExportTypeByExtension(QFileInfo(file).suffix()), table, file);
    } catch (const EError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
