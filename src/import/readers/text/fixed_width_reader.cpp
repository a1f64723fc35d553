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
    longColumn_ = -1;
    while (scanner_.SkipLineBreaks()) {
        line_.resize(0);
        scanner_.ReadUntil(line_, IsLineBreak);
        if (!QStringView(line_).trimmed().isEmpty()) {
            if (line_.contains(u'\t'))
                line_ = ExpandTabs(line_);
            if (line_.size() >= TSourceValue::kLongText)
                CutLongValue();
            return true;
        }
    }
    return false;
}

QStringView TDocImportTXT::Range(int column) const {
    const TFixedWidthRange& range = ranges_[column];
    return QStringView(line_).mid(range.Offset, range.Width).trimmed();
}

// The line would stand twice in memory, once in itself and once in the value of its long column. So the other values
// are copied out, and the line is cut down to the long one in its own place, for that value to take over.
void TDocImportTXT::CutLongValue() {
    if (ranges_.empty())
        return;
    int longest = 0;
    for (int column = 1; column < int(ranges_.size()); ++column)
        if (Range(column).size() > Range(longest).size())
            longest = column;
    const QStringView value = Range(longest);
    if (value.size() < TSourceValue::kLongText)
        return;
    shortValues_.resize(ranges_.size());
    for (int column = 0; column < int(ranges_.size()); ++column)
        shortValues_[column] = column == longest ? QString() : Range(column).toString();
    const qsizetype start = value.data() - QStringView(line_).data(), size = value.size();
    line_.truncate(start + size);
    line_.remove(0, start);
    longColumn_ = longest;
}

TSourceValue TDocImportTXT::ColumnValue(int column) const {
    if (longColumn_ < 0)
        return {.Text = Range(column)};
    if (column == longColumn_)
        return {.Text = line_, .Whole = &line_};
    return {.Text = shortValues_[column]};
}

} // namespace morvane
