#include "tools/data/grid_settings.h"

#include "gui/grids/data_grid/grid_frame.h"
#include "platform/color.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"

#include <QColor>

namespace morvane {
namespace {

/// A colour of the settings; one that follows the desktop's theme leaves the palette's.
QColor OwnColor(TColor color) {
    return color < 0 ? QColor() : QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace

void ApplyGridSettings(TfrmcxGrid& grid) {
    const TDBAGrids& options = *GetDBAOptions().GetDBAProperties()->DBAGrids();
    grid.SetImmediateEditor(options.ImmediateEditor);
    grid.SetIncrementalSearch(options.AutoSearch);
    grid.SetMultiSelect(options.MultiSelect);
    grid.SetCaseInsensitiveFilter(options.FilterCaseInsensitive);
    grid.SetColumnFilterButtons(options.AlwaysShowColumnFilterButtons);
    grid.SetColumnFilterApplyImmediately(options.FilterColumnPopupApplyImmediate);
    grid.SetRelativeDateFilters(options.FilterRelativeDateTimeEnabled);
    grid.SetIgnoreTimeInDateFilters(options.FilterRelativeDateTimeIgnoreTimePart);
    const TGUIGridRowNumbers& numbers = *options.RowNumbers();
    grid.SetRowNumbers(numbers.DisplayRowNumbers, numbers.MaxDigitCount, numbers.DisplayLeadingZeros);
    grid.SetShowCellHints(options.ShowCellHints);
    grid.SetNullText(options.NullText);
    grid.SetStripedRows(options.StripedGrid);
    // The stored default of the NULL colour stands for the theme's grey: navy cannot be read on a dark theme.
    grid.SetColors({OwnColor(options.GridColor), OwnColor(options.StripesColor), OwnColor(options.RowColor),
                    options.NullColor == clNavy ? QColor() : OwnColor(options.NullColor)});
    grid.EnableFixedColumns(0, 1);
}

} // namespace morvane
