#pragma once

#include <QString>

namespace morvane {

/// The page to read a DBF table's texts in. Where the user has chosen none (`chosen` is 0, the page of the locale) or
/// UTF-8, the one that the table's language driver byte names, where it can be read; otherwise the chosen one, and
/// `warning` says so, unless the byte is 0 and names nothing.
int TableCodePage(int chosen, quint8 driver, QString& warning);

} // namespace morvane
