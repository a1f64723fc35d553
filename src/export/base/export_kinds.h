/// The small enumerations that the writers and their options share. Their numbers are stored in templates.
#pragma once

namespace morvane {

enum TDocExportSource { esDataSet, esListView, esDBGrid, esStringGrid, esCustom };

enum TDocExportColType {
    ectInteger,
    ectBigint,
    ectFloat,
    ectCurrency,
    ectDate,
    ectTime,
    ectDateTime,
    ectString,
    ectBoolean,
    ectUnknown
};

/// Not the order of the alignments in templates, which is left, right, centre.
enum TDocExportColAlign { ecaLeft, ecaCenter, ecaRight };

enum TDocExportPageOrientation { poPortrait, poLandscape };

/// Whether strip styles take turns by column or by row.
enum TStripType { stNone, stCol, stRow };

/// Not the order of TNvTextFileEncoding, which templates store.
enum TDocExportEncoding { weAnsi, weOEM, weMac, weUTF8, weUTF16, weUTF32 };

} // namespace morvane
