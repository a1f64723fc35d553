/// What a Jet file of ours holds, and the pages that describe it to Access.
#pragma once

#include "jet/jet_pages.h"

class QIODevice;

namespace morvane {

struct TJetTable {
    QString Name;
    std::vector<TJetColumn> Columns;
    /// A serial date.
    double Created = 0;
    /// Every data page names it, so it never moves.
    quint32 DefinitionPage = 0;
    quint32 RowCount = 0;
    TJetPageList DataPages;
    /// One list for each column.
    std::vector<TJetPageList> LongValuePages;
};

struct TJetCatalog {
    /// The pages below it are those of an empty database.
    static constexpr quint32 kFirstUserPage = 19;

    double Created = 0;
    std::vector<TJetTable> Tables;

    /// The pages with the tables taken, and all others from `first` on free to be handed out.
    TJetPages OccupiedPages(quint32 first, TJetPages::TSink sink) const;

    /// Writes every page that holds no user's row: header, usage maps, definitions, the system tables and their
    /// indexes. The same catalog always gives the same pages. Gives the number of pages of the database.
    quint32 WriteStructure(const TJetPages::TSink& sink) const;

    /// The catalog itself, as free pages for the end of the file.
    QByteArray ToManifest() const;
    /// Nothing unless the file ends in a manifest and its structure is still the one that the manifest gives.
    static std::optional<TJetCatalog> FromFile(QIODevice& file);
};

} // namespace morvane
