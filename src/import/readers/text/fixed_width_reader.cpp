#include "import/readers/text/fixed_width_reader.h"

#include <algorithm>

namespace morvane {

TDocImportTXT::TDocImportTXT(const QString& sourceName, TTextChunks text, std::shared_ptr<TReplacedPlaces> replaced)
    : TDocImport(sourceName), scanner_(std::move(text)), replaced_(std::move(replaced)) {}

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
        const qint64 start = scanner_.Position();
        scanner_.ReadUntil(line_, IsLineBreak);
        lineReplaced_ = TakeReplacedBetween(replaced_.get(), start, scanner_.Position());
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
    // Moved to the start of its room, rather than have the room start later, which a string that shrinks would copy.
    QChar* const characters = line_.data();
    if (start > 0)
        std::copy(characters + start, characters + start + size, characters);
    line_.truncate(size);
    longColumn_ = longest;
}

TSourceValue TDocImportTXT::ColumnValue(int column) const {
    TSourceValue value;
    if (longColumn_ < 0)
        value = {.Text = Range(column)};
    else if (column == longColumn_)
        value = {.Text = line_, .Whole = &line_};
    else
        value = {.Text = shortValues_[column]};
    value.Replaced = lineReplaced_ && value.Text.contains(QChar(QChar::ReplacementCharacter));
    return value;
}

} // namespace morvane
