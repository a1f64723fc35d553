// A file is added to without parsing Jet's own structures: its last pages, which Access sees as free, say what we
// wrote. If writing that again does not give the file's pages, another program has changed it.

#include "jet/jet_catalog.h"
#include "platform/files/file.h"

#include <QCryptographicHash>
#include <QDataStream>

namespace morvane {
namespace {

const QByteArray kSignature = "Morvane catalog 1";
// A manifest page starts with its two-byte type, which ReadManifestContent skips again.
constexpr int kPagePayload = kJetPageSize - 2;
constexpr int kDigestSize = 32;

QByteArray Digest(const QByteArray& content) {
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

/// The signature, the content's size and its digest end the last page.
qsizetype TrailerSize() {
    return kSignature.size() + 4 + kDigestSize;
}

// Gives the content without padding and trailer, or nothing if the size, the signature or the
// digest is wrong.
QByteArray ReadManifestContent(QIODevice& file) {
    const qint64 pageCount = file.size() / kJetPageSize;
    if (pageCount == 0 || file.size() % kJetPageSize != 0 || !file.seek(file.size() - TrailerSize()))
        return {};
    const QByteArray trailer = file.read(TrailerSize());
    if (trailer.size() != TrailerSize() || !trailer.startsWith(kSignature))
        return {};
    const qint64 size = qFromLittleEndian<quint32>(trailer.constData() + kSignature.size());
    // Rounds up to whole pages. With 4094 bytes of payload a page, 5000 bytes of content and the
    // 53 of the trailer take 2 pages. The size comes from the file, so it is checked against the
    // page count before the seek.
    const qint64 manifestPages = (size + TrailerSize() + kPagePayload - 1) / kPagePayload;
    if (manifestPages > pageCount || !file.seek((pageCount - manifestPages) * kJetPageSize))
        return {};
    QByteArray content;
    for (qint64 i = 0; i < manifestPages; ++i)
        content += file.read(kJetPageSize).mid(kJetPageSize - kPagePayload);
    content.truncate(size);
    return trailer.endsWith(Digest(content)) ? content : QByteArray();
}

// Reads what QDataStream writes for a QList: the count, then the numbers. The status is tested at
// each step, so a count larger than the data ends the loop instead of growing the list.
TJetPageList ReadPageList(QDataStream& in) {
    TJetPageList pages;
    quint32 count = 0;
    for (in >> count; count > 0 && in.status() == QDataStream::Ok; --count)
        in >> pages.emplace_back();
    return pages;
}

// Must read the fields in the order in which ToManifest writes them. A failed read is not reported
// here; it stays in the stream's status, which FromFile tests.
TJetTable ReadTable(QDataStream& in) {
    TJetTable table;
    quint8 columnCount = 0;
    in >> table.Name >> table.Created >> table.DefinitionPage >> table.RowCount >> columnCount;
    table.DataPages = ReadPageList(in);
    table.Columns.resize(columnCount);
    for (TJetColumn& column : table.Columns) {
        in >> column.Name >> column.Type >> column.Length;
        table.LongValuePages.push_back(ReadPageList(in));
    }
    return table;
}

bool HasStructureOf(QIODevice& file, const TJetCatalog& catalog) {
    // Merely opening a database changes its users' slots at the end of the header page.
    constexpr int kHeaderBytesThatLast = 0x100;
    // Once false it stays false: the && then skips further reads, though WriteStructure still runs
    // to its end.
    bool same = true;
    try {
        catalog.WriteStructure([&](quint32 page, const QByteArray& content) {
            const int length = page == 0 ? kHeaderBytesThatLast : kJetPageSize;
            same = same && file.seek(qint64(page) * kJetPageSize) && file.read(length) == content.first(length);
        });
    } catch (const EJetError&) {
        // A catalog from which no structure can be built counts as one that does not match.
        return false;
    }
    return same;
}

} // namespace

QByteArray TJetCatalog::ToManifest() const {
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    // Fixed to the version that FromFile sets, so the layout does not depend on the Qt library in
    // use.
    out.setVersion(QDataStream::Qt_6_4);
    out << Created;
    for (const TJetTable& table : Tables) {
        out << table.Name << table.Created << table.DefinitionPage << table.RowCount << quint8(table.Columns.size())
            << table.DataPages;
        // LongValuePages runs parallel to Columns, with an empty list for a column that has no
        // such pages.
        for (size_t i = 0; i < table.Columns.size(); ++i)
            out << table.Columns[i].Name << table.Columns[i].Type << table.Columns[i].Length << table.LongValuePages[i];
    }

    // Makes the trailer end exactly at the end of a page, where the reader looks for it. For 5000
    // bytes of content, 5053 % 4094 is 959 and the padding 3135, which gives 2 full pages. The
    // outer remainder turns a padding of a whole page into none.
    const qsizetype padding = (kPagePayload - (content.size() + TrailerSize()) % kPagePayload) % kPagePayload;
    const QByteArray payload =
        TJetBytes().Raw(content).Zeros(padding).Raw(kSignature).U32(content.size()).Raw(Digest(content));
    TJetBytes pages;
    for (qsizetype start = 0; start < payload.size(); start += kPagePayload)
        pages.PageType(TJetPageType::Free).Raw(payload.mid(start, kPagePayload));
    return pages;
}

std::optional<TJetCatalog> TJetCatalog::FromFile(QIODevice& file) {
    // If the content is empty, reading Created fails and the status below rejects the file.
    QDataStream in(ReadManifestContent(file));
    in.setVersion(QDataStream::Qt_6_4);
    TJetCatalog catalog;
    // The number of tables is not stored; they follow one another until the content ends.
    for (in >> catalog.Created; !in.atEnd() && in.status() == QDataStream::Ok;)
        catalog.Tables.push_back(ReadTable(in));
    if (in.status() != QDataStream::Ok || !TTimestamp::FromSerial(catalog.Created) || !HasStructureOf(file, catalog))
        return {};
    return catalog;
}

} // namespace morvane
