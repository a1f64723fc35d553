#include "import/readers/text/csv_reader.h"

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
    return true;
}

void AppendCharacters(TDocImportCSV::TFieldText& field, const char16_t* characters, size_t count) {
    field.Reader.Append(characters, count);
}

void TDocImportCSV::ReadField() {
    fieldStart_ = fields_.size();
    if (!quote_.isNull() && scanner_.Accept(quote_))
        ReadQuotedText();
    TFieldText field{*this};
    // A quote that does not open the field is an ordinary character, as is what follows a closing one.
    scanner_.ReadUntil(field, [this](QChar next) { return next == delimiter_ || IsLineBreak(next); });
    fieldEnds_.push_back(fields_.size());
}

void TDocImportCSV::ReadQuotedText() {
    TFieldText field{*this};
    for (;;) {
        scanner_.ReadUntil(field, [this](QChar next) { return next == quote_; });
        if (!scanner_.Accept(quote_))
            throw EError(QStringLiteral("A quote in record %1 is not closed").arg(recordNo_));
        if (!scanner_.Accept(quote_))
            return;
        const char16_t quote = quote_.unicode();
        Append(&quote, 1);
    }
}

// Copied from the other fields to a string, a long field would stand twice in memory, and once more in its value.
// So it moves while it is still short, and goes on to grow in a string that its value takes over.
void TDocImportCSV::Append(const char16_t* characters, size_t count) {
    if (longColumn_ == int(fieldEnds_.size())) {
        AppendCharacters(longField_, characters, count);
        return;
    }
    fields_.append(characters, count);
    if (longColumn_ < 0 && qsizetype(fields_.size() - fieldStart_) >= TSourceValue::kLongText) {
        longColumn_ = int(fieldEnds_.size());
        longField_ = QStringView(fields_).sliced(qsizetype(fieldStart_)).toString();
        fields_.resize(fieldStart_);
    }
}

TSourceValue TDocImportCSV::ColumnValue(int column) const {
    if (column >= RecordWidth())
        return {};
    if (column == longColumn_)
        return {.Text = longField_, .Whole = &longField_};
    const size_t start = column == 0 ? 0 : fieldEnds_[column - 1];
    return {.Text = QStringView(fields_.data() + start, fields_.data() + fieldEnds_[column])};
}

int TDocImportCSV::RecordWidth() const {
    return static_cast<int>(fieldEnds_.size());
}

QString TDocImportCSV::ColumnKey(int column) const {
    return QString::number(column + 1);
}

} // namespace morvane
