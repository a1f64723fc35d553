/*
 * Resets and copies office options by whole-record assignment, then puts the target's own
 * BorderStyleNames back.
 */
#include "export/options/office_options.h"

namespace morvane {

void TOfficeExportOptions::Reset() {
    Assign({.StripStyles = {.Items = std::vector<TStyle>(StripStyles.Items.size())}});
}

void TOfficeExportOptions::Assign(const TOfficeExportOptions& source) {
    // Must be a copy, because the assignment below overwrites the list.
    const QStringList ownNames = BorderStyleNames;
    *this = source;
    BorderStyleNames = ownNames;
}

} // namespace morvane
