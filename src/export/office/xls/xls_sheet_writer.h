/// Writes the records of one worksheet, row by row.
#pragma once

#include "export/office/xls/xls_export.h"
#include "export/office/xls/xls_workbook.h"

#include <QSet>

namespace morvane {

class TxlsSheetWriter {
public:
    /// Borrows all of them. Raises when the columns do not fit a sheet.
    TxlsSheetWriter(TxlsWorkbook& workbook, int index, const TxlsSheet& sheet, const TDocExportColumns& columns,
                    const TDocExportXLS& owner);

    int Index() const { return index_; }
    /// The sheet's settings, the header lines and the captions.
    void Begin();
    /// Whether one more record would leave no room for the aggregates and the footer.
    bool IsFull() const;
    void WriteDataRow(TDocExportRow& row);
    void Finish();

private:
    struct TCellLook {
        QString code;
        TxlsFormat format;
        int xf;
    };
    /// Rows from `first` up to the one before `formulaRow`.
    struct TGroup {
        int first;
        int formulaRow;
    };

    void BuildLooks();
    const TxlsFieldFormat* FieldFormatOf(const TDocExportColumn& column) const;
    void WriteSettings();
    TBiffRecords ColumnsAndDimensions() const;
    void Flush();

    void WriteLines(const QStringList& lines, int count, const TxlsFormat& format, const TxlsEvents::TCellEvent& event);
    void WriteBeforeData();
    void WriteCaptions();
    void BreakGroup(const TDocExportRow& row);
    void WriteDataCell(TDocExportCol& cell, const TCellLook& usual);
    void WriteValue(const TDocExportCol& cell, const TValue& value, int xf);
    void WriteAggregates();
    void WriteUserCells();

    /// False where a user cell stands; otherwise the cell is counted as written.
    bool Claim(int col, const TxlsFont& font);
    void Track(int row, int col, const TxlsFont& font);
    void MeasureWidth(int column, const QString& text, const TxlsFont& font);
    void NoteValueAt(int row, int col);
    void AddLabel(int row, int col, const QString& text, int xf);
    void AddNumber(int row, int col, double number, int xf);
    void AddBoolean(int row, int col, bool value, int xf);
    int GeneralXF(const TxlsFormat& format);

    TxlsWorkbook& workbook_;
    int index_;
    const TxlsSheet& sheet_;
    const TDocExportColumns& columns_;
    const TDocExportXLS& owner_;

    TBiffRecords out_;
    /// One line of columns, or with strips by row one for each strip.
    std::vector<std::vector<TCellLook>> looks_;
    QSet<std::pair<int, int>> userCells_;
    /// The cells of the valid links, and those of them that a value was written to.
    QSet<std::pair<int, int>> linkCells_, linkedValues_;
    TxlsSheetExtent extent_;
    qint64 columnsPosition_ = 0;
    int row_ = 0;
    int recordCount_ = 0;
    int footerCount_;
    bool hasAggregates_ = false;
    int groupColumn_;
    int groupStart_ = 0;
    QString groupText_;
    std::vector<TGroup> groups_;
};

} // namespace morvane
