/// The options of an export engine as a branch of the storage tree, as templates hold them.
#pragma once

#include "core/storage/storage_binder.h"

namespace morvane {

class TExportEngine;

/// Storing appends one child for each group. The field options are not among them. Restoring leaves a missing group
/// as it is, and gives a missing or malformed key of a present group its default.
void BindExportEngine(TOptionStorer item, const TExportEngine& engine);
void BindExportEngine(TOptionRestorer item, TExportEngine& engine);

} // namespace morvane
