/// The grid options of the settings, as every grid of data in the tools takes them.
#pragma once

namespace morvane {

class TfrmcxGrid;

/// Editing, searching, filtering, row numbers, hints and the text of NULL, from the settings' grid options.
void ApplyGridSettings(TfrmcxGrid& grid);

} // namespace morvane
