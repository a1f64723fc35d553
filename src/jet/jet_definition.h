/// Writes the definition of one table, with its usage maps.
#pragma once

#include "jet/jet_catalog.h"

namespace morvane {

struct TJetIndex {
    QString Name;
    std::vector<int> Columns;
    quint8 Flags = 0;
    bool Primary = false;

    quint32 Root = 0;
    quint32 DistinctKeys = 0;
    TJetPageList Pages;
};

/// A definition that is longer than its page goes on in further ones.
void WriteJetDefinition(TJetPages& pages, const TJetTable& table, const std::vector<TJetIndex>& indexes, bool system);

} // namespace morvane
