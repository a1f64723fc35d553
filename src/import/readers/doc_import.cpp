#include "import/readers/doc_import.h"

#include <QSet>

namespace morvane {

namespace {

// A title above a table is narrower than the table, so the first record alone does not tell the width.
constexpr int kRecordsToMeasure = 100;

} // namespace

EImportSourceError::EImportSourceError(const QString& sourceName, const QString& reason)
    : EError(QStringLiteral("Cannot read %1: %2").arg(sourceName, reason)) {}

TDocImport::TDocImport(QString sourceName) : sourceName_(std::move(sourceName)) {}

TDocImport::~TDocImport() = default;

QStringList TDocImport::ReadColumns(bool hasHeaders) {
    return NamingSource(sourceName_, [&] { return ListColumns(hasHeaders); });
}

void TDocImport::BindColumns(const QStringList& keys) {
    boundColumns_.clear();
    for (const QString& key : keys) {
        const int column = NamingSource(sourceName_, [&] { return FindColumn(key); });
        if (column == kNoColumn)
            throw EImportSourceError(sourceName_, QStringLiteral("The source has no column \"%1\"").arg(key));
        boundColumns_.push_back(column);
    }
}

bool TDocImport::Next() {
    return NamingSource(sourceName_, [this] { return ReadRecord(); });
}

QStringList TPositionalImport::ListColumns(bool hasHeaders) {
    QStringList captions;
    int width = 0;
    for (int record = 0; record < kRecordsToMeasure && ReadRecord(); ++record) {
        width = std::max(width, RecordWidth());
        for (int column = 0; hasHeaders && record == 0 && column < width; ++column)
            captions << ColumnValue(column).ToText().trimmed();
    }

    QStringList entries;
    QSet<QString> taken;
    for (int column = 0; column < width; ++column) {
        const QString key = ColumnKey(column);
        QString caption = captions.value(column);
        // The map editor finds a key by its caption, so twins have to differ.
        if (!caption.isEmpty() && taken.contains(caption))
            caption += " (" + key + ")";
        taken.insert(caption);
        entries << MakeSourceColumn(key, caption);
    }
    return entries;
}

} // namespace morvane
