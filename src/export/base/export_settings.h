/// Which records and columns an export takes, and what it calls them.
#pragma once

#include "export/base/export_formats.h"

#include <QStringList>

namespace morvane {

class IExportDBGrid;
class IExportListView;
class IExportStringGrid;
class TDataSet;
class TExportCustomSource;

/// An export has these once; a workbook has them for each of its sheets.
struct TExportDataSettings {
    /// Chooses among the five references below, which are borrowed for the run.
    TDocExportSource ExportSource = esDataSet;
    TDataSet* DataSet = nullptr;
    TExportCustomSource* CustomSource = nullptr;
    IExportListView* ListView = nullptr;
    IExportDBGrid* DBGrid = nullptr;
    IExportStringGrid* StringGrid = nullptr;

    /// "field" or "field=alias" lines. None means every field but the BLOBs.
    QStringList ExportedFields;
    bool OnlyVisibleFields = false;
    /// Gives the columns of a list view or string grid a type by their first text.
    bool AutoCalcStrType = false;
    /// The row of a string grid that holds the captions; -1 for none.
    int CaptionRow = -1;

    bool GoToFirstRecord = true;
    bool CurrentRecordOnly = false;
    int SkipRecCount = 0;
    /// 0 means no limit.
    int ExportRecCount = 0;

    QStringList Header;
    QStringList Footer;
    bool AllowCaptions = true;
    TDocExportFormats Formats;
    bool AutoCalcColWidth = false;

    /// "column=value" lines. TWriterTraits tells which of them a format takes.
    QStringList Captions;
    QStringList UserFormats;
    QStringList ColumnsWidth;
    QStringList ColumnsAlign;
    QStringList ColumnsLength;
};

/// The settings that shape a format's columns. The others count as absent.
struct TWriterTraits {
    bool TakesCaptions = true;
    bool TakesUserFormats = true;
    /// The columns carry the masks of Formats, and number columns are as wide as those masks need.
    bool TakesFormats = false;
    bool TakesWidths = false;
    bool TakesAligns = false;
    bool TakesLengths = false;
};

} // namespace morvane
