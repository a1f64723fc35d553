#include "tools/data/grid_settings.h"

#include "gui/grids/data_grid/grid_frame.h"
#include "settings/option_groups/dba_groups.h"
#include "settings/option_groups/dba_settings.h"

namespace morvane {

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
    grid.EnableFixedColumns(0, 1);
}

} // namespace morvane
