/// Reduces the cell formats of a workbook to its FONT, FORMAT and XF records, each written once.
#pragma once

#include "export/office/xls/biff_records.h"
#include "export/options/xls_options.h"

namespace morvane {

class TxlsFormatTable {
public:
    static constexpr int kDefaultXF = 15;

    /// `code` is a spreadsheet's format code; empty is "General". Without a format the cell looks as the default does.
    int GetXFIndex(const QString& code, const TxlsFormat* format);
    int GetFontIndex(const TxlsFont& font);
    bool HasFont(int index) const { return index < fonts_.first + fonts_.records.size(); }

    /// Fonts, number formats, cell formats, styles and the palette.
    void Save(TBiffRecords& out, const std::array<TColor, 4>& customColors) const;

private:
    struct TRecordList {
        int first;
        QByteArrayList records = {};
        QHash<QByteArray, int> indexes = {};

        int IndexOf(const QByteArray& record);
    };

    // Font 4 does not exist, and the formats up to 49 are built in.
    TRecordList fonts_{5}, numberFormats_{50}, cellFormats_{kDefaultXF + 1};
};

} // namespace morvane
