/// The cell styles of a workbook, and the numbered tables that its styles part lists them in.
#pragma once

#include "export/base/export_font.h"
#include "export/base/export_kinds.h"
#include "export/options/office_names.h"

#include <QByteArrayList>
#include <QHash>
#include <vector>

namespace morvane {

struct TXlsxBorder {
    TXlsxBorderStyle Style = xbsThin;
    TColor Color = clBlack;
};

struct TXlsxCellStyle {
    TExportFont Font{"Calibri", 11};
    TColor BackgroundColor = clWhite;
    bool UseBackground = false;
    TMSCellAlignment Alignment = caLeft;
    TMSCellVerticalAligment VerticalAligment = cvaBottom;
    bool WrapText = false;
    bool UseBorder = false;
    TXlsxBorder Border;
    /// A spreadsheet's format code; the writer fills in the column's.
    QString NumberFormat;
};

struct TDocExportXlsxOptions {
    TXlsxCellStyle HeaderStyle;
    TXlsxCellStyle CaptionRowStyle;
    TXlsxCellStyle DataStyle;
    TXlsxCellStyle FooterStyle;
    TStripType StripStyleType = stNone;
    std::vector<TXlsxCellStyle> StripStylesList;
};

class TXlsxStyleTable {
public:
    /// The cell formats that every workbook has, equal or not.
    enum TBuiltIn { kDefault, kHeader, kFooter, kCaption, kData };

    explicit TXlsxStyleTable(const TDocExportXlsxOptions& options);

    /// The style's cell format, which is added when it is new.
    int XfIndex(const TXlsxCellStyle& style);
    /// The styles part.
    QByteArray ToXml() const;

private:
    /// Elements in the order of their numbers. Their markup is what tells them apart.
    struct TElements {
        QByteArrayList markup;
        QHash<QByteArray, int> numbers;

        int Append(const QByteArray& element);
        int NumberOf(const QByteArray& element);
    };

    int FontId(const TExportFont& font);
    int FillId(const TXlsxCellStyle& style);
    int BorderId(const TXlsxCellStyle& style);
    QByteArray CellFormat(const TXlsxCellStyle& style);

    TElements numberFormats_, fonts_, fills_, borders_, cellFormats_;
};

} // namespace morvane
