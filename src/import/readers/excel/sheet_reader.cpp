/*
 * Turns a stream of cells into records, one per sheet row, and converts between column letters and
 * numbers. TDocImportSheet stays one cell ahead: the constructor fetches the first, and ReadRecord
 * takes cells until one of another row turns up, which then waits in nextCell_ for the next call.
 * Cells must therefore arrive grouped by row.
 */
#include "import/readers/excel/sheet_reader.h"

namespace morvane {

namespace {

constexpr int kLetterCount = 26;
constexpr size_t kMaxLetters = 3;

} // namespace

int ColumnOfLetters(std::string_view letters) {
    if (letters.size() > kMaxLetters)
        return -1;
    int number = 0;
    for (const char letter : letters) {
        // Some writers put cell references in lower case, and other readers take them.
        const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
        if (upper < 'A' || upper > 'Z')
            return -1;
        // A to Z count as 1 to 26: "AB" gives 1, then 1 * 26 + 2 = 28, so column 27. No letters
        // leave 0, hence -1.
        number = number * kLetterCount + (upper - 'A' + 1);
    }
    return number - 1;
}

qsizetype IndexOfSheet(const QStringList& sheetNames, const QString& name) {
    const int index = IndexOfName(sheetNames, name);
    if (index < 0)
        throw EError(QStringLiteral("The workbook has no sheet \"%1\"").arg(name));
    return index;
}

void FailAsEncryptedWorkbook() {
    throw EError("The workbook is encrypted; save a copy without a password");
}

// ReadFilledCell uses cells_ and nextCell_, so hasNextCell_ has to be declared after both.
TDocImportSheet::TDocImportSheet(const QString& fileName, std::unique_ptr<ISheetCells> cells)
    : TPositionalImport(fileName), cells_(std::move(cells)), hasNextCell_(ReadFilledCell()) {}

int TDocImportSheet::FindColumn(const QString& key) {
    return ColumnOfLetters(key.toStdString());
}

bool TDocImportSheet::ReadRecord() {
    row_.clear();
    for (const int row = nextCell_.Row; hasNextCell_ && nextCell_.Row == row; hasNextCell_ = ReadFilledCell()) {
        if (nextCell_.Column >= RecordWidth())
            row_.resize(nextCell_.Column + 1);
        // A gap keeps an empty optional, and a second cell for the same column replaces the first.
        row_[nextCell_.Column] = std::move(nextCell_.Value);
    }
    return !row_.empty();
}

bool TDocImportSheet::ReadFilledCell() {
    while (cells_->Read(nextCell_)) {
        // NULL, which an error gives, is no text and so counts as filled.
        if (const auto* text = nextCell_.Value.GetIf<QString>(); !text || !text->isEmpty())
            return true;
    }
    return false;
}

TSourceValue TDocImportSheet::ColumnValue(int column) const {
    return {.Typed = column < RecordWidth() && row_[column] ? &*row_[column] : nullptr};
}

int TDocImportSheet::RecordWidth() const {
    return static_cast<int>(row_.size());
}

QString TDocImportSheet::ColumnKey(int column) const {
    QString letters;
    // For column 27, 28 gives "B" and then 27 / 26 = 1 gives "A".
    for (int number = column + 1; number > 0; number = (number - 1) / kLetterCount)
        letters.prepend(QChar(u'A' + (number - 1) % kLetterCount));
    return letters;
}

} // namespace morvane
