#pragma once

#include <QByteArray>

#include <mdbtools.h>

namespace morvane {

/// A text as an Access file stores it, in UTF-8. Access 97 files store code page 1252, whose five undefined bytes
/// become the control characters of their numbers, as Windows reads them; newer files store UTF-16, compressed or not,
/// which libmdb unpacks.
QByteArray AccessTextToUtf8(MdbHandle* mdb, const QByteArray& stored);

} // namespace morvane
