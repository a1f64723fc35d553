/// Hands out the pages of a Jet file and packs rows into them.
#pragma once

#include "jet/jet_format.h"

#include <functional>

namespace morvane {

using TJetPageList = QList<quint32>;

class TJetPages {
public:
    using TSink = std::function<void(quint32 page, const QByteArray& content)>;

    /// Pages below `first` are never handed out.
    TJetPages(quint32 first, TSink sink) : next_(first), sink_(std::move(sink)) {}

    void MarkUsed(quint32 page);
    bool IsUsed(quint32 page) const { return page < used_.size() && used_[page]; }
    /// The lowest page that is not in use.
    quint32 Allocate();
    /// One more than the highest page in use.
    quint32 Count() const { return quint32(used_.size()); }
    /// Fills the content up with zeros.
    void Write(quint32 page, QByteArray content) const;

private:
    std::vector<bool> used_;
    quint32 next_;
    TSink sink_;
};

/// Fills data pages one after the other. Rows lie at a page's end, their offsets at its start.
class TJetRowPacker {
public:
    /// The owner of pages that hold long values: "LVAL".
    static constexpr quint32 kLongValues = 0x4C41564C;

    /// `owner` is the definition page of the rows' table, 0 for usage maps, or kLongValues.
    /// Every page that it begins is added to `filled`.
    TJetRowPacker(TJetPages& pages, quint32 owner, TJetPageList& filled);

    TJetRowId Add(QByteArrayView row);
    /// Stores the content in as many rows as it needs, and gives the header by which a table's row points at it.
    QByteArray AddLongValue(QByteArrayView content);
    /// Writes the page that is being filled.
    void Finish();

private:
    int FreeSpace() const;

    TJetPages& pages_;
    quint32 owner_;
    TJetPageList& filled_;
    TJetBytes offsets_;
    QByteArray page_;
    int rowsStart_ = kJetPageSize;
};

/// The row that says which pages belong to a table, an index or a long column. Pages too far apart for the row itself
/// go into map pages, which this writes.
QByteArray MakeJetUsageMap(TJetPages& pages, const TJetPageList& members);

} // namespace morvane
