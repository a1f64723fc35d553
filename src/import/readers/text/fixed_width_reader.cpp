#include "import/readers/text/fixed_width_reader.h"

namespace morvane {

TDocImportTXT::TDocImportTXT(const QString& sourceName, TTextChunks text)
    : TDocImport(sourceName), scanner_(std::move(text)) {}

QStringList TDocImportTXT::ListColumns(bool) {
    return {}; // the file does not know its columns: the user draws them
}

int TDocImportTXT::FindColumn(const QString& key) {
    const TFixedWidthRange range = ParseFixedWidthMapValue(key);
    if (!range.IsValid())
        return kNoColumn;
    ranges_.push_back(range);
    return static_cast<int>(ranges_.size()) - 1;
}

bool TDocImportTXT::ReadRecord() {
    while (scanner_.SkipLineBreaks()) {
        rawLine_.clear();
        scanner_.ReadUntil(rawLine_, IsLineBreak);
        if (!QStringView(rawLine_).trimmed().isEmpty()) {
            line_ = ExpandTabs(QString::fromStdU16String(rawLine_));
            return true;
        }
    }
    return false;
}

TSourceValue TDocImportTXT::ColumnValue(int column) const {
    const TFixedWidthRange& range = ranges_[column];
    return {.Text = QStringView(line_).mid(range.Offset, range.Width).trimmed()};
}

} // namespace morvane
