/// The stored form of a diagram, in ".vqb" files and in the registry: every query with its tables, links and rows.
#pragma once

#include "tools/query_builder/query_model.h"

namespace morvane {

class TStorageItem;

void StoreDiagram(const TQueryModel& model, TStorageItem& item);
/// Raises when the item holds no diagram, or a damaged one.
TQueryModel RestoreDiagram(const TStorageItem& item);

} // namespace morvane
