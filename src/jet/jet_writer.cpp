/*
 * Builds the new database beside the old one, which is only read. The constructor loads the
 * catalog, or starts an empty one; CreateTable and EmptyTable change it in memory alone.
 * BeginAppend opens the output, copies the pages that hold rows and sets up the packers that
 * AppendRow feeds. Commit flushes the packers, then writes the structure and the manifest, both
 * derived from the catalog. Creating and emptying must therefore come before BeginAppend, and a
 * writer takes a single BeginAppend.
 */
#include "jet/jet_writer.h"

#include "platform/files/file.h"
#include "platform/system/clock.h"
#include "platform/text/format.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <deque>

namespace morvane {
namespace {

// Gives the end iterator if no item has the name. Serves tables and columns alike, as both have a
// Name.
template <class TItems>
auto FindByName(TItems& items, const QString& name) {
    return std::ranges::find_if(items,
                                [&](const auto& item) { return name.compare(item.Name, Qt::CaseInsensitive) == 0; });
}

// Shared by CheckName, which refuses these characters, and ToJetName, which replaces them, so the
// two cannot disagree.
const QRegularExpression& Forbidden() {
    static const QRegularExpression forbidden(R"([.!`\[\]\x00-\x1F])");
    return forbidden;
}

void CheckName(const QString& name) {
    if (name.isEmpty() || name.size() > kJetMaxNameLength || name.startsWith(u' ') || name.contains(Forbidden())) {
        throw EJetError(Format("'%s' is not a valid name in Access: it takes 1 to 64 characters, no leading blank, "
                               "and none of . ! ` [ ]",
                               name));
    }
}

void CheckDistinct(const QStringList& columnNames) {
    QSet<QString> seen;
    for (const QString& name : columnNames) {
        if (seen.contains(name.toCaseFolded()))
            throw EJetError(Format("Column [%s] is named more than once", name));
        seen += name.toCaseFolded();
    }
}

double SerialNow() {
    return TTimestamp::FromQt(Now()).Serial();
}

} // namespace

// The result passes CheckName, but different names can become the same: a.b and a!b both give a_b.
// Callers that need distinct names must see to that themselves.
QString ToJetName(const QString& name) {
    QString taken = QString(name).replace(Forbidden(), QStringLiteral("_"));
    // Blanks go before the cut, so they do not use up any of the 64 places.
    while (taken.startsWith(u' '))
        taken.remove(0, 1);
    // If the 64th unit is the first half of a surrogate pair, the cut falls before it and leaves
    // 63 units rather than half a character.
    if (taken.size() > kJetMaxNameLength)
        taken.truncate(kJetMaxNameLength - (taken[kJetMaxNameLength - 1].isHighSurrogate() ? 1 : 0));
    return taken.isEmpty() ? QStringLiteral("_") : taken;
}

// The state between BeginAppend and Commit. It refers into the catalog's tables, so these must not
// be added to or moved while it lives; the assertions on file_ in CreateTable and EmptyTable
// ensure that.
struct TJetWriter::TAppending {
    TJetTable& table;
    TJetRowPacker rows;
    /// One for each column of the table.
    std::deque<TJetRowPacker> longValues;
    /// The table's column for each of the caller's values.
    std::vector<size_t> targets;
};

TJetWriter::TJetWriter(const QString& path) : path_(path), catalog_{.Created = SerialNow()} {
    // A missing file has size 0 too. oldFile_ then stays null, which BeginFile can bear because a
    // catalog that starts empty has no pages to copy.
    if (QFileInfo(path).size() == 0)
        return;
    oldFile_ = OpenInputFile(path);
    auto catalog = TJetCatalog::FromFile(*oldFile_);
    if (!catalog) {
        throw EJetError(
            Format("Cannot add to \"%s\": another program made or changed it. Export to a new file.", path));
    }
    catalog_ = *std::move(catalog);
}

// Defined here because the header only declares TAppending, TOutputFile and QFile, and the
// unique_ptr members need the complete types to delete them.
TJetWriter::~TJetWriter() = default;

QStringList TJetWriter::TableNames() const {
    QStringList names;
    for (const TJetTable& table : catalog_.Tables)
        names += table.Name;
    return names;
}

bool TJetWriter::HasTable(const QString& name) const {
    return FindByName(catalog_.Tables, name) != catalog_.Tables.end();
}

// The reference holds only until a table is added to the catalog.
TJetTable& TJetWriter::Table(const QString& name) {
    if (!HasTable(name))
        throw EJetError(Format("Table [%s] does not exist in \"%s\"", name, path_));
    return *FindByName(catalog_.Tables, name);
}

void TJetWriter::CreateTable(const QString& name, const std::vector<TJetColumn>& columns) {
    MORVANE_ASSERT(!file_);
    CheckName(name);
    const QStringList systemTables{"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships"};
    if (HasTable(name) || systemTables.contains(name, Qt::CaseInsensitive))
        throw EJetError(Format("Table [%s] already exists", name));
    if (columns.empty() || columns.size() > kJetMaxColumns)
        throw EJetError(Format("An Access table has 1 to %d columns, not %d", kJetMaxColumns, columns.size()));
    QStringList names;
    for (const TJetColumn& column : columns) {
        CheckName(column.Name);
        // A Numeric column is described by precision and scale, the others by Length. Wrong values
        // are a caller's mistake and so assert, while bad names raise.
        if (column.Type == TJetType::Numeric)
            MORVANE_ASSERT(column.Precision() > 0 && column.Precision() <= kJetMaxPrecision &&
                           column.Scale() <= column.Precision());
        else
            MORVANE_ASSERT(column.Length > 0 && column.Length <= kJetMaxTextLength);
        names += column.Name;
    }
    CheckDistinct(names);

    // The definition page is the lowest that the existing tables leave free. The sink can be
    // empty, since Allocate writes nothing. LongValuePages gets one list for each column, as the
    // manifest and the packers index it by column.
    catalog_.Tables.push_back({.Name = name,
                               .Columns = columns,
                               .Created = SerialNow(),
                               .DefinitionPage = catalog_.OccupiedPages(TJetCatalog::kFirstUserPage, {}).Allocate(),
                               .LongValuePages = std::vector<TJetPageList>(columns.size())});
}

// Dropping the page lists is enough: BeginFile does not copy pages that are in no list. The
// columns and the definition page stay.
void TJetWriter::EmptyTable(const QString& name) {
    MORVANE_ASSERT(!file_);
    TJetTable& table = Table(name);
    table.RowCount = 0;
    table.DataPages.clear();
    table.LongValuePages.assign(table.Columns.size(), {});
}

void TJetWriter::WritePage(quint32 page, const QByteArray& content) {
    // Seeks only when the page does not follow the last one written.
    if (const qint64 position = qint64(page) * kJetPageSize; file_->pos() != position)
        file_->seek(position);
    file_->Write(content);
}

void TJetWriter::BeginFile() {
    // Called by BeginAppend and again by Commit, so that a writer that only created or emptied
    // tables also produces a file.
    if (file_)
        return;
    file_ = std::make_unique<TOutputFile>(path_, TWriteMode::Replace);
    // Starts with the catalog's pages marked as used, so new rows cannot land on the pages copied
    // below.
    pages_ = catalog_.OccupiedPages(TJetCatalog::kFirstUserPage, std::bind_front(&TJetWriter::WritePage, this));

    // Only the pages with rows are taken over, so nothing of an emptied table lingers in the new file.
    TJetPageList kept;
    for (const TJetTable& table : catalog_.Tables) {
        kept += table.DataPages;
        for (const TJetPageList& list : table.LongValuePages)
            kept += list;
    }
    // In ascending order, neighbouring pages are copied without seeking in the output.
    std::ranges::sort(kept);
    QByteArray content(kJetPageSize, Qt::Uninitialized);
    for (const quint32 page : std::as_const(kept)) {
        if (!oldFile_->seek(qint64(page) * kJetPageSize) ||
            ReadBytes(*oldFile_, content.data(), kJetPageSize) != kJetPageSize)
            throw EJetError(Format("File \"%s\" is damaged", path_));
        WritePage(page, content);
    }
}

void TJetWriter::BeginAppend(const QString& tableName, const QStringList& columnNames) {
    MORVANE_ASSERT(!appending_);
    CheckDistinct(columnNames);
    TJetTable& table = Table(tableName);
    std::vector<size_t> targets;
    // Names are resolved before BeginFile, so an unknown column raises while tables can still be
    // created or emptied.
    for (const QString& name : columnNames) {
        const auto column = FindByName(table.Columns, name);
        if (column == table.Columns.end())
            throw EJetError(Format("Table [%s] has no column [%s]", table.Name, name));
        targets.push_back(size_t(column - table.Columns.begin()));
    }

    BeginFile();
    // The two arguments fill the struct's first fields by position, so their order there matters.
    // The packer begins a fresh page and leaves the table's existing ones as they are.
    appending_ = std::make_unique<TAppending>(table, TJetRowPacker(*pages_, table.DefinitionPage, table.DataPages));
    appending_->targets = std::move(targets);
    // Every column gets a packer, so that a column's index finds its own. Those of short columns
    // are never fed and take no page.
    for (TJetPageList& list : table.LongValuePages)
        appending_->longValues.emplace_back(*pages_, TJetRowPacker::kLongValues, list);
}

void TJetWriter::AppendRow(const TRow& values) {
    MORVANE_ASSERT(appending_ && values.size() == appending_->targets.size());
    TJetTable& table = appending_->table;
    TRow row(table.Columns.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t target = appending_->targets[i];
        // The row holds short values and NULLs directly. For other long values it holds just the
        // header that AddLongValue returns.
        if (!table.Columns[target].IsLongValue() || values[i].IsNull())
            row[target] = values[i];
        else if (table.Columns[target].Type == TJetType::Memo)
            row[target] = appending_->longValues[target].AddLongValue(JetText(values[i].ToText()));
        else
            row[target] = appending_->longValues[target].AddLongValue(values[i].ToBytes());
    }
    appending_->rows.Add(EncodeJetRow(table.Columns, row));
    // Counted last, so a row that raises is not counted.
    ++table.RowCount;
}

void TJetWriter::Commit() {
    BeginFile();
    if (appending_) {
        // The pages being filled exist only in memory until now.
        appending_->rows.Finish();
        std::ranges::for_each(appending_->longValues, &TJetRowPacker::Finish);
    }
    const quint32 pageCount = catalog_.WriteStructure(std::bind_front(&TJetWriter::WritePage, this));
    // The manifest goes right behind the structure and ends the file, which is where FromFile
    // looks for it. This one call writes all of its pages.
    WritePage(pageCount, catalog_.ToManifest());
    file_->Close();
}

} // namespace morvane
