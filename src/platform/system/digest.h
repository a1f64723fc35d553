/// Message digests.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace morvane {

/// MD2, MD4, MD5, SHA1 and so on; an algorithm's number is its position.
QStringList DigestNames();

/// The digest's bytes. An unknown number raises "Invalid encryption algorithm".
QByteArray ComputeDigest(QByteArrayView data, int algorithm);

} // namespace morvane
