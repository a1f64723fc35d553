/// Small tables for the export tests, and a run into memory.
#pragma once

#include "export/base/doc_export.h"
#include "platform/data/memory_table.h"
#include "support/test_support.h"

#include <QBuffer>

namespace morvane {

/// Like a query's cursor, it cannot go back.
class TForwardOnlyTable : public TMemoryTable {
public:
    using TMemoryTable::TMemoryTable;

    bool IsUniDirectional() const override { return true; }
    void First() override { MORVANE_ASSERT(RecordIndex() <= 0); }
    void GotoBookmark(TBookmark) override { FailAssertion("a forward-only table was asked to go back"); }
};

/// The column N holds 1 to `count`.
inline TForwardOnlyTable NumberedTable(int count) {
    std::vector<TRow> rows;
    for (int number = 1; number <= count; ++number)
        rows.push_back({number});
    return TForwardOnlyTable({{"N", ftInteger}}, rows);
}

inline TForwardOnlyTable LettersTable() {
    return TForwardOnlyTable({{"S", ftString, 3}, {"N", ftInteger}}, {{"a", 1}, {"b", 2}});
}

inline QByteArray Exported(TDocExport& writer) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    writer.CreateWriterAndRun(buffer);
    return buffer.data();
}

inline QByteArray Exported(TDocExport& writer, TDataSet&& table) {
    writer.DataSet = &table;
    return Exported(writer);
}

/// With "|" for each CR LF, to keep expectations short.
inline std::string Lines(QByteArray bytes) {
    return bytes.replace("\r\n", "|").toStdString();
}

} // namespace morvane
