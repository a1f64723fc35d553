/// What the XML templates of all jobs have in common.
#pragma once

#include "core/storage/storage_item.h"

#include <functional>

namespace morvane {

/// Called once a template's connection options are in the database object: it connects, and loads what the items name.
using TPrepareDatabase = std::function<void()>;

/// Raises for a file that is cut short, has the root of another kind of job, or lacks its items. A root name without
/// "mv_" is taken for any kind.
TStorageItem ReadTemplateTree(const QString& fileName, const QString& rootName);
void WriteTemplateTree(const QString& fileName, const TStorageItem& root);

} // namespace morvane
