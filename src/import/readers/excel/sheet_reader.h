#pragma once

#include "import/readers/doc_import.h"
#include "platform/data/value.h"

namespace morvane {

struct TSheetCell {
    int Row = 0;
    int Column = 0;
    /// NULL for an error.
    TValue Value;
};

/// The cells of a sheet that hold something, row by row.
class ISheetCells {
public:
    virtual ~ISheetCells() = default;
    /// False after the last cell.
    virtual bool Read(TSheetCell& cell) = 0;
};

/// The column that letters such as "A" or "xfd" name, from 0; -1 when they name none.
int ColumnOfLetters(std::string_view letters);

/// The position of a worksheet, whose name ignores case; raises when the workbook has no such sheet.
qsizetype IndexOfSheet(const QStringList& sheetNames, const QString& name);

[[noreturn]] void FailAsEncryptedWorkbook();

/// Reads the rows of an Excel sheet of either format, passing over empty ones. Its column keys are letters.
class TDocImportSheet : public TPositionalImport {
public:
    TDocImportSheet(const QString& fileName, std::unique_ptr<ISheetCells> cells);

protected:
    int FindColumn(const QString& key) override;
    bool ReadRecord() override;
    TSourceValue ColumnValue(int column) const override;
    int RecordWidth() const override;
    QString ColumnKey(int column) const override;

private:
    bool ReadFilledCell();

    std::unique_ptr<ISheetCells> cells_;
    TSheetCell nextCell_;
    bool hasNextCell_;
    std::vector<std::optional<TValue>> row_;
};

} // namespace morvane
