#include "import/readers/text/csv_reader.h"

#include <algorithm>

namespace morvane {

TDocImportCSV::TDocImportCSV(const QString& sourceName, TTextChunks text, QChar delimiter, QChar quote,
                             std::shared_ptr<TReplacedPlaces> replaced)
    : TPositionalImport(sourceName), scanner_(std::move(text)), delimiter_(delimiter), quote_(quote),
      replaced_(std::move(replaced)) {}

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
    replacedFields_.clear();
    longColumn_ = -1;
    do
        ReadField();
    while (scanner_.Accept(delimiter_));
    return true;
}

void TDocImportCSV::ReadField() {
    const qint64 start = scanner_.Position();
    if (!quote_.isNull() && scanner_.Accept(quote_))
        ReadQuotedText();
    // A quote that does not open the field is an ordinary character, as is what follows a closing one.
    if (!scanner_.ReadUntilFound(fields_, FindFieldEnd(), TSourceValue::kLongText))
        ReadLongField(false);
    if (TakeReplacedBetween(replaced_.get(), start, scanner_.Position()))
        replacedFields_.push_back(RecordWidth());
    fieldEnds_.push_back(fields_.size());
}

void TDocImportCSV::ReadQuotedText() {
    for (;;) {
        if (!scanner_.ReadUntil(fields_, IsQuote(), TSourceValue::kLongText))
            return ReadLongField(true);
        if (!scanner_.Accept(quote_))
            FailOpenQuote();
        if (!scanner_.Accept(quote_))
            return;
        fields_ += quote_.unicode();
    }
}

void TDocImportCSV::FailOpenQuote() const {
    throw EError(QStringLiteral("A quote in record %1 is not closed").arg(recordNo_));
}

// Copied there once it is read, a long field would stand in memory twice. So once the record has grown long, the field
// being read moves to a string of its own while it is still short, if it is the long one, and goes on growing there.
// Its value takes that string over. Only one field of a record moves, and not one that two values read.
void TDocImportCSV::ReadLongField(bool inQuotes) {
    const size_t start = fieldEnds_.empty() ? 0 : fieldEnds_.back();
    const int column = RecordWidth();
    if (longColumn_ >= 0 || qsizetype(fields_.size() - start) < TSourceValue::kLongText / 2 ||
        std::ranges::count(BoundColumns(), column) > 1)
        return ReadRest(fields_, inQuotes);
    longColumn_ = column;
    longField_ = QStringView(fields_).sliced(qsizetype(start)).toString();
    fields_.resize(start);
    fields_.shrink_to_fit();
    ReadRest(longField_, inQuotes);
}

template <typename TText>
void TDocImportCSV::ReadRest(TText& text, bool inQuotes) {
    // Predicates of their own keep the search of the common case inline.
    while (inQuotes) {
        scanner_.ReadUntil(text, [isQuote = IsQuote()](QChar next) { return isQuote(next); });
        if (!scanner_.Accept(quote_))
            FailOpenQuote();
        inQuotes = scanner_.Accept(quote_);
        if (inQuotes)
            AppendCharacters(text, &quote_.unicode(), 1);
    }
    scanner_.ReadUntil(text, [isEnd = IsFieldEnd()](QChar next) { return isEnd(next); });
}

TSourceValue TDocImportCSV::ColumnValue(int column) const {
    if (column >= RecordWidth())
        return {};
    const size_t start = column == 0 ? 0 : fieldEnds_[column - 1], end = fieldEnds_[column];
    const bool replaced = !replacedFields_.empty() && std::ranges::count(replacedFields_, column) > 0;
    if (start == end && column == longColumn_)
        return {.Text = longField_, .Whole = &longField_, .Replaced = replaced};
    return {.Text = QStringView(fields_.data() + start, fields_.data() + end), .Replaced = replaced};
}

int TDocImportCSV::RecordWidth() const {
    return static_cast<int>(fieldEnds_.size());
}

QString TDocImportCSV::ColumnKey(int column) const {
    return QString::number(column + 1);
}

} // namespace morvane
