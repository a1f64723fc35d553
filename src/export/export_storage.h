/// The options of an export engine as a branch of the storage tree, as templates hold them.
#pragma once

namespace morvane {

class TExportEngine;
class TStorageItem;

/// Appends one child for each group to `item`. The field options are not among them.
void StoreExportEngine(const TExportEngine& engine, TStorageItem& item);
/// A missing group stays as it is; a missing or malformed key of a present group gets its default.
void RestoreExportEngine(TExportEngine& engine, const TStorageItem& item);

} // namespace morvane
