#pragma once

// The first rows of a source in a memory table. Both previews skip the records that the engine's options skip.

#include "import/import_engine.h"

namespace morvane {

class TMemoryTable;

inline constexpr int kPreviewRowCount = 100;

/// The rows as the source has them: one text field "FIELD_%d" for each source column, labelled with its caption.
std::unique_ptr<TMemoryTable> PreviewSourceData(TImportEngine& engine, const TImportSource& source,
                                                const QStringList& sourceColumns, int maxRows = kPreviewRowCount);

/// The rows as an import would store them: one field for each target column. Failing rows are left out and go to the
/// engine's `OnRowFailed`; without that callback their messages are raised as one exception.
std::unique_ptr<TMemoryTable> PreviewImportResult(TImportEngine& engine, const TImportSource& source,
                                                  const TImportTargetColumns& columns, const TDataFormats& formats,
                                                  int maxRows = kPreviewRowCount);

} // namespace morvane
