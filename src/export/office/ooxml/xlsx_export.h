/// Writes an Excel 2007 workbook with one sheet.
#pragma once

#include "export/office/ooxml/xlsx_styles.h"
#include "export/office/package/zipped_document.h"

namespace morvane {

class TXlsxSheet;

class TDocExportXlsx : public TDocExportZipped {
public:
    TDocExportXlsx();
    ~TDocExportXlsx() override;

    /// Empty stands for the default.
    QString SheetName = "sheet1";
    TDocExportXlsxOptions XlsxOptions;
    /// Cuts a text that is too long for a cell, and does not fail.
    bool AutoTruncateValue = false;
    /// Column and row count from 1. The changed style counts only when `useStyle` is set.
    std::function<void(int col, qint64 row, TXlsxCellStyle& style, bool& useStyle)> OnGetDataParams;

    TWriterTraits Traits() const override { return {.TakesFormats = true}; }

protected:
    void BeginDocument() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;
    void Pack(TZipWriter& zip) override;
    void ReleaseDocument() override;

private:
    struct TColumnStyle {
        TXlsxCellStyle style;
        int xf;
    };

    void BuildColumnStyles();
    void WriteLines(const QStringList& lines, int xf, const TXlsxCellStyle& style);
    void Measure(int column, const QString& text, const TExportFont& font);
    void AddWorkbook(TZipWriter& zip, const QString& sheetName) const;

    std::unique_ptr<TXlsxSheet> sheet_;
    std::optional<TXlsxStyleTable> styles_;
    /// One line of columns, or with strips by row one for each strip.
    std::vector<std::vector<TColumnStyle>> columnStyles_;
    std::vector<int> widths_;
    qint64 recordIndex_ = 0;
};

} // namespace morvane
