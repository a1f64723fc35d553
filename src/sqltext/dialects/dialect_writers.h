#pragma once

#include "sqltext/extract/extract_imp.h"

namespace morvane {

struct TTargetDialect {
    QString Name;
    TExtractImpClass WriterClass;
};

/// The dialects that a dump can be written in besides the native one, in the order in which they are offered.
const QList<TTargetDialect>& GetTargetDialects();

/// The writer for one of those names, in any letter case, without server version and options; null for any other name.
std::unique_ptr<TExtractImp> CreateExtractImp(const QString& dialectName);

} // namespace morvane
