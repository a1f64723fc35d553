#include "import/readers/text/csv_reader.h"

#include <algorithm>
#include <span>

namespace morvane {

TDocImportCSV::TDocImportCSV(const QString& sourceName, TTextChunks text, QChar delimiter, QChar quote)
    : TPositionalImport(sourceName), scanner_(std::move(text)), delimiter_(delimiter), quote_(quote) {}

int TDocImportCSV::FindColumn(const QString& key) {
    const int number = key.toInt();
    return number > 0 ? number - 1 : kNoColumn;
}

bool TDocImportCSV::ReadRecord() {
    if (!scanner_.SkipLineBreaks())
        return false;
    ++recordNo_;
    fields_.clear();
    fieldEnds_.clear();
    longColumn_ = -1;
    do
        ReadField();
    while (scanner_.Accept(delimiter_));
    if (qsizetype(fields_.size()) >= TSourceValue::kLongText)
        MoveLongField();
    return true;
}

void TDocImportCSV::ReadField() {
    if (!quote_.isNull() && scanner_.Accept(quote_))
        ReadQuotedText();
    // A quote that does not open the field is an ordinary character, as is what follows a closing one.
    scanner_.ReadUntil(fields_, [delimiter = delimiter_](QChar next) {
        return next == delimiter || (next.unicode() <= u'\r' && IsLineBreak(next));
    });
    fieldEnds_.push_back(fields_.size());
}

void TDocImportCSV::ReadQuotedText() {
    for (;;) {
        scanner_.ReadUntil(fields_, [quote = quote_](QChar next) { return next == quote; });
        if (!scanner_.Accept(quote_))
            throw EError(QStringLiteral("A quote in record %1 is not closed").arg(recordNo_));
        if (!scanner_.Accept(quote_))
            return;
        fields_ += quote_.unicode();
    }
}

// The longest field moves to a string of its own, which its value takes over: else the value would be a copy. Not one
// that two values read, though.
void TDocImportCSV::MoveLongField() {
    size_t start = 0, longestStart = 0, longest = 0;
    for (int column = 0; column < RecordWidth(); start = fieldEnds_[column++]) {
        if (fieldEnds_[column] - start > longest && std::ranges::count(BoundColumns(), column) < 2) {
            longColumn_ = column;
            longestStart = start;
            longest = fieldEnds_[column] - start;
        }
    }
    if (qsizetype(longest) < TSourceValue::kLongText) {
        longColumn_ = -1;
        return;
    }
    longField_ = QStringView(fields_).sliced(qsizetype(longestStart), qsizetype(longest)).toString();
    fields_.erase(longestStart, longest);
    fields_.shrink_to_fit();
    for (size_t& end : std::span(fieldEnds_).subspan(longColumn_))
        end -= longest;
}

TSourceValue TDocImportCSV::ColumnValue(int column) const {
    if (column >= RecordWidth())
        return {};
    const size_t start = column == 0 ? 0 : fieldEnds_[column - 1], end = fieldEnds_[column];
    if (start == end && column == longColumn_)
        return {.Text = longField_, .Whole = &longField_};
    return {.Text = QStringView(fields_.data() + start, fields_.data() + end)};
}

int TDocImportCSV::RecordWidth() const {
    return static_cast<int>(fieldEnds_.size());
}

QString TDocImportCSV::ColumnKey(int column) const {
    return QString::number(column + 1);
}

} // namespace morvane
