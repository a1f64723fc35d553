/// The worksheet of a workbook and its shared strings, both spooled as the rows come.
#pragma once

#include "export/office/package/zipped_document.h"

namespace morvane {

class TDecimal;

class TXlsxSheet {
public:
    /// Raises beyond the format's 16,384 columns, and StartRow beyond its 1,048,576 rows.
    explicit TXlsxSheet(int columnCount);

    qint64 RowCount() const { return rowCount_; }
    bool IsFull() const;
    void StartRow(int cellCount);
    /// The cells of a row follow each other from column A. An empty text gives a cell with nothing but its style.
    void AddText(QStringView text, int xf);
    /// `decimal`, where the number comes from one, spares a conversion.
    void AddNumber(double number, int xf, const TDecimal* decimal = nullptr);
    void EndRow();

    /// `widths` may be empty.
    void Pack(TZipWriter& zip, const QString& sheetPart, const std::vector<int>& widths);

private:
    /// Writes the start of a cell's element and gives where its rest goes, with room for `room` bytes.
    char* StartCell(qsizetype room, int xf);

    TSpooledPart rows_;
    TSpooledPart strings_;
    QByteArrayList columnLetters_;
    QByteArray rowNumber_;
    QString number_;
    qint64 rowCount_ = 0;
    qint64 stringCount_ = 0;
    int column_ = 0;
    int widestRow_ = 1;
};

} // namespace morvane
