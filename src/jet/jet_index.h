/// Builds the indexes of a Jet file's system tables.
#pragma once

#include "jet/jet_pages.h"

namespace morvane {

/// The bytes by which an integer or a name sorts in an ascending index.
QByteArray JetIndexKey(const TValue& value);

/// An index entry: the keys of the row's columns, then the row's address.
QByteArray JetIndexEntry(const QByteArray& keys, TJetRowId row);

/// Writes the tree over the entries with its top in `root`, and gives all of its pages.
TJetPageList WriteJetIndex(TJetPages& pages, quint32 tablePage, quint32 root, QByteArrayList entries);

} // namespace morvane
