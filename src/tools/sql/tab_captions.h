/// The captions of numbered tabs: "Query 1", "Result 2".
#pragma once

#include <QString>

class QTabWidget;

namespace morvane {

/// The pattern with the lowest number from 1 whose caption no tab carries, in any letter case.
QString FreeTabCaption(const QTabWidget& tabs, const QString& pattern);

} // namespace morvane
