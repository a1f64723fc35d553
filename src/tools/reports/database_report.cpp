/*
 * Builds a linked set of pages in Document from a database, a list or a single object, and has a
 * writer put them out. Generate clears the old pages and runs Build, which refreshes the source,
 * makes the pages and then writes them. Pages grow by recursion: FillObjectTable asks
 * GetObjectPage for the page of a row, and FillObjectPage returns to FillObjectTable for the child
 * lists. A page is found again by the name computed from its object, which keeps the recursion
 * finite. ResetStyles must have run before pages are made, since they point at its styles.
 */
#include "tools/reports/database_report.h"

#include "core/io/files.h"
#include "core/localization/localizer.h"
#include "core/objects/event.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/saved_query.h"
#include "metadata/database/server.h"
#include "metadata/framework/union.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/routines/parameter.h"
#include "metadata/security/member.h"
#include "metadata/security/permission.h"
#include "metadata/security/user.h"
#include "metadata/tables/check.h"
#include "metadata/tables/foreign_key.h"
#include "metadata/tables/index.h"
#include "metadata/tables/table.h"
#include "platform/errors.h"
#include "platform/text/format.h"
#include "tools/reports/page_header.h"
#include "tools/reports/report_kinds.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>

namespace morvane {
namespace {

constexpr TRefreshFlags kReportRefresh = 61;

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// The room that each part of a page name may take, in UTF-8 bytes. A database on the built-in engine is named by
/// its file's path, which stands in the page name of every object in it; cut like this, a name with its extension
/// stays well below the 255 bytes that a file name may have.
constexpr qsizetype kPagePartBytes[] = {40, 40, 80};

/// The longest start of the text that fits the bytes, without cutting a character in two.
QString CutToBytes(const QString& text, qsizetype bytes) {
    QString cut;
    qsizetype used = 0;
    for (const QChar* it = text.begin(); it != text.end();) {
        // A surrogate pair is taken as one character, so that both halves are kept or dropped
        // together.
        const qsizetype length = it->isHighSurrogate() && it + 1 != text.end() ? 2 : 1;
        const QString character(it, length);
        used += character.toUtf8().size();
        // Tested before appending, so the result never exceeds the limit: 40 bytes hold 20
        // characters of two bytes each, but only 13 of three.
        if (used > bytes)
            break;
        cut += character;
        it += length;
    }
    return cut;
}

} // namespace

// The result depends on nothing but the parts and the id, because lookups compute the name again
// to find a page made earlier. Names that fit stay readable and carry no digest.
QString ShortPageName(const std::array<QString, 3>& parts, qint64 id) {
    const QString full = Format("%s_%s_%s_%d", parts[0], parts[1], parts[2], id);
    std::array<QString, 3> cut;
    bool shortened = false;
    for (size_t index = 0; index < parts.size(); ++index) {
        cut[index] = CutToBytes(parts[index], kPagePartBytes[index]);
        // A cut part is a prefix of the original, so comparing the lengths is enough.
        shortened |= cut[index].size() != parts[index].size();
    }
    if (!shortened)
        return full;
    // Two long names may share their start: the digest of the whole name keeps their pages apart.
    const QByteArray digest = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    // The parts take at most 160 bytes; four underscores, eight digits of the digest and an id of
    // 19 digits bring that to 191.
    return Format("%s_%s_%s_%d_%s", cut[0], cut[1], cut[2], id, QString::fromLatin1(digest));
}

namespace {

/// The first element of the row's cell in that column, when it links somewhere.
TReportPage* LinkOfRow(const TReportTable& table, int row, int column) {
    // The row must exist; only the column is checked, since a row may have fewer cells than the
    // table has columns.
    const TReportTableRow& tableRow = table.Row(row);
    if (column >= tableRow.Elements.Count())
        return nullptr;
    const TReportTableCell& cell = tableRow.Cell(column);
    return cell.Elements.IsEmpty() ? nullptr : cell.Elements.Item(0)->Link;
}

QString SentenceCase(const QString& text) {
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1).toLower();
}

/// The table of an object page; null for any other page.
TReportTable* PropertyTable(const TReportPage& page) {
    // Data holds an element only on object pages. GetIndexPage stores the address of an element
    // list there, so IsIndex has to be tested before the dynamic_cast touches the pointer.
    auto* element = static_cast<TReportElement*>(page.Data);
    return element && page.IsIndex == 0 ? dynamic_cast<TReportTable*>(element) : nullptr;
}

QElapsedTimer& PumpClock() {
    // Shared by all reports and never restarted, so its readings only grow and can be compared
    // with lastPump_.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

} // namespace

TReportPage* FindNextLinked(const TReportTable& table, int column, int from) {
    // A start below 0 is raised to the first row; one past the end finds nothing.
    for (int row = std::max(from, 0); row < table.RowCount(); ++row) {
        if (TReportPage* page = LinkOfRow(table, row, column))
            return page;
    }
    return nullptr;
}

TReportPage* FindPrevLinked(const TReportTable& table, int column, int from) {
    // The mirror of FindNextLinked: a start past the end is lowered to the last row, and -1 finds
    // nothing.
    for (int row = std::min(from, table.RowCount() - 1); row >= 0; --row) {
        if (TReportPage* page = LinkOfRow(table, row, column))
            return page;
    }
    return nullptr;
}

// Sets Chapter, Prev and Next on the pages that the rows link to, so the table must be complete.
// Rows without a link are stepped over: if the middle one of three has none, the first page's Next
// is the third and the third's Prev is the first.
void LinkNavigation(TReportTable& table, int column, TReportPage* chapter) {
    const int count = table.RowCount();
    // A field already set is kept. One page can be linked from several tables, and it belongs to
    // the chapter that was linked first; an object's child lists come before the list that holds
    // the object.
    const auto set = [](TReportPage*& field, TReportPage* value) {
        if (!field)
            field = value;
    };
    for (int row = 0; row < count; ++row) {
        TReportPage* page = LinkOfRow(table, row, column);
        if (!page)
            continue;
        // Called only for rows after the first, since LinkOfRow needs a valid row; `next` is
        // likewise called only before the last.
        const auto previous = [&] {
            TReportPage* link = LinkOfRow(table, row - 1, column);
            return link ? link : FindPrevLinked(table, column, row - 1);
        };
        const auto next = [&] {
            TReportPage* link = LinkOfRow(table, row + 1, column);
            return link ? link : FindNextLinked(table, column, row + 1);
        };
        set(page->Chapter, chapter);
        // With a single row, both directions lead back to the chapter.
        if (count == 1) {
            set(page->Prev, chapter);
            set(page->Next, chapter);
        } else if (row == 0) {
            set(page->Prev, chapter);
            set(page->Next, next());
        } else if (row == count - 1) {
            set(page->Prev, previous());
            set(page->Next, chapter);
        } else {
            set(page->Prev, previous());
            // Null when no row further down has a link; the chapter then closes the sequence.
            TReportPage* following = next();
            set(page->Next, following ? following : chapter);
        }
    }
}

TDatabaseReport::TDatabaseReport() {
    // Both sets are matched through ancestors, so derived classes are covered too. Excluded kinds
    // get no table at all, while kinds without pages are still listed, but their rows link
    // nowhere.
    ExcludedKinds = {TMetaIndexPart::StaticClass(), TMetaPermission::StaticClass(), TCustomMember::StaticClass()};
    NoPageKinds = {TMetaField::StaticClass(), TMetaForeignKey::StaticClass(), TMetaCheck::StaticClass(),
                   TMetaParameter::StaticClass(), TMetaForeignKeyReference::StaticClass()};
    ResetStyles();
}

TDatabaseReport::~TDatabaseReport() = default;

// Clearing the list ends the old styles, and the members below are then pointed at the new ones.
// Pages made earlier would still refer to the old ones, so this must not run between building and
// writing.
void TDatabaseReport::ResetStyles() {
    TElementStyleList& styles = Document.Styles;
    styles.Clear();
    // The base is read at once, so it must be made earlier in this method: BaseText before
    // Comment, Caption before ParamTableCaption. A null base gives a plain style without any
    // complaint.
    const auto make = [&styles](const char* name, const char* key, const char* caption,
                                const TElementStyle* base = nullptr) {
        TElementStyle* style =
            base ? styles.AddStyle(std::make_unique<TElementStyle>(*base, name)) : styles.NewStyle(name);
        style->Caption = LookupLangString(key, caption);
        return style;
    };
    const auto font = [](TElementStyle* style, const char* name, int size, bool bold = false) {
        style->Font.Name = name;
        style->Font.Size = size;
        style->Font.Bold = bold;
    };
    // Cells draw only their right and bottom lines, and the Table style draws the top and left
    // ones in the same colour, so no line of the grid is drawn twice.
    const auto rightBottomBorder = [](TElementStyle* style) {
        style->Border.Right = style->Border.Bottom = 1;
        style->Border.Color = MakeColor(0x5E, 0x7D, 0xC2);
        style->Border.Style = bsSolid;
    };
    const auto dottedBottom = [](TElementStyle* style) {
        style->Border.Bottom = 1;
        style->Border.Color = MakeColor(0xCC, 0xCC, 0xCC);
        style->Border.Style = bsDotted;
    };
    PageBody = make("PageBody", "langPageBody", "Page Body");
    PageBody->BackColor = clWhite;
    PageBody->Margin.SetAll(10);
    DatabaseName = make("DatabaseName", "langDatabaseName", "Database name");
    font(DatabaseName, "Arial", 10);
    DatabaseName->Font.Underline = DatabaseName->Font.StrikeOut = true;
    DatabaseName->Font.Color = clGray;
    PageTitle = make("PageTitle", "langPageTitle", "Page Title");
    font(PageTitle, "Courier New", 16, true);
    PageTitle->Font.Color = MakeColor(0x33, 0x33, 0x99);
    Table = make("Table", "langTable", "Table");
    Table->Font.Size = 100;
    // Makes the 100 above a percentage; the other sizes set here leave the unit alone.
    Table->FontSizeUnit = muPercent;
    Table->Border.Top = Table->Border.Left = 1;
    Table->Border.Color = MakeColor(0x5E, 0x7D, 0xC2);
    Table->Border.Style = bsSolid;
    Table->Margin.Left = 20;
    TableHeader = make("TableHeader", "langTableHeader", "Table Header");
    TableHeader->Align = eaLeft;
    TableHeader->BackColor = MakeColor(0xC4, 0xD6, 0xF5);
    font(TableHeader, "Arial", 10, true);
    rightBottomBorder(TableHeader);
    TableHeader->Margin.Top = 2;
    TableHeader->Margin.Bottom = 3;
    TableHeader->Margin.Right = 2;
    TableCell = make("TableCell", "langTableCell", "Table Cell");
    font(TableCell, "Arial", 8);
    rightBottomBorder(TableCell);
    TableCellImage = make("TableCellImage", "langTableCellImage", "Table Cell Image", TableCell);
    TableCellImage->Align = eaCenter;
    Caption = make("Caption", "langCaption", "Caption");
    Caption->Align = eaTop;
    font(Caption, "Arial", 10, true);
    Caption->Margin.Top = 4;
    Caption->Margin.Right = 4;
    Caption->Margin.Bottom = 3;
    BaseText = make("BaseText", "langBaseText", "Base Text");
    font(BaseText, "Tahoma", 8);
    Definition = make("Definition", "langDefinition", "Definition");
    font(Definition, "Courier New", 10);
    Definition->Margin.Top = 4;
    Definition->Margin.Right = 4;
    Definition->Margin.Bottom = 3;
    Definition->Margin.Left = 20;
    Comment = make("Comment", "langComment", "Comment", BaseText);
    Copyright = make("Copyright", "langCopyright", "Copyright");
    font(Copyright, "Arial", 8);
    Copyright->Font.Underline = Copyright->Font.StrikeOut = true;
    Copyright->Font.Color = clGray;
    HeaderLine = make("HeaderLine", "langHeaderLine", "Header Line");
    HeaderLine->BackColor = MakeColor(0xCC, 0xCC, 0xCC);
    ParamTable = make("ParamTable", "langParamTable", "Param Table");
    ParamTableCaption = make("ParamTableCaption", "langParamTableCaption", "Param Table Caption", Caption);
    dottedBottom(ParamTableCaption);
    ParamTableText = make("ParamTableText", "langParamTableText", "Param Table Text", BaseText);
    dottedBottom(ParamTableText);
    // IsLinkStyle marks the three link styles apart from the others; they differ among themselves
    // only in name, caption and colour.
    const auto link = [&make](const char* name, const char* key, const char* caption, TColor color) {
        TElementStyle* style = make(name, key, caption);
        style->IsLinkStyle = 1;
        style->Font.Color = color;
        return style;
    };
    Link = link("Link", "langLink", "Link", MakeColor(0, 0, 0xFF));
    LinkVisited = link("LinkVisited", "langLinkVisited", "Visited Link", MakeColor(0, 0, 0xFF));
    LinkNover = link("LinkNover", "langLinkHover", "Link Hover", MakeColor(0x33, 0x66, 0xFF));
    ParamTableNoValue = make("ParamTableNoValue", "langParamTableNoValue", "Param Table \"No Value\"", BaseText);
    ParamTableNoValue->Font.Color = clGray;
}

bool TDatabaseReport::IsExcluded(TNvClassRef objectClass) const {
    // A null class is neither excluded here nor has pages in HasPages, so lists without an item
    // class need no check by the caller.
    return objectClass && ExcludedKinds.ContainsAncestorOf(objectClass);
}

bool TDatabaseReport::HasPages(TNvClassRef objectClass) const {
    return objectClass && !NoPageKinds.ContainsAncestorOf(objectClass);
}

const std::vector<TReportKind>& TDatabaseReport::GetKinds() const {
    return StandardReportKinds();
}

const TReportKind* TDatabaseReport::FindListKind(const TNvObjectList& list) const {
    // The first match wins, so a derived class must stand before its ancestor in GetKinds to be
    // found. FindObjectKind follows the same order.
    for (const TReportKind& kind : GetKinds()) {
        if (list.GetItemClass() && list.GetItemClass()->InheritsFrom(kind.ObjectClass))
            return &kind;
    }
    return nullptr;
}

const TReportKind* TDatabaseReport::FindObjectKind(const TMetaObject& object) const {
    for (const TReportKind& kind : GetKinds()) {
        if (object.ClassType()->InheritsFrom(kind.ObjectClass))
            return &kind;
    }
    return nullptr;
}

QString TDatabaseReport::GetSafeName(const TNvObject* object) const {
    return object ? EncodeFileNameChars(object->GetName()) : QString();
}

QString TDatabaseReport::GetPageName(const TMetaObject& object) const {
    QString kind, container;
    // Without a container, or when the object is its own, both leading parts stay empty: an object
    // "orders" with id 42 becomes "__orders_42".
    if (const TMetaObject* owner = object.GetContainerObject(); owner && owner != &object) {
        kind = object.GetDescriptionText(acCaption);
        container = GetSafeName(owner);
    }
    return ShortPageName({kind, container, GetSafeName(&object)}, object.GetObjectId());
}

QString TDatabaseReport::GetPageNameFor(const TNvObject* object) const {
    const auto* meta = dynamic_cast<const TMetaObject*>(object);
    // Objects that are not TMetaObject have no page name, and the result is empty.
    return meta ? GetPageName(*meta) : QString();
}

QString TDatabaseReport::GetTitle(const TNvObject& object) const {
    return object.GetDescription() + " \"" + object.GetName() + '"';
}

// May be called while a report runs, for instance from an event handled in PumpMessages.
// AddKindRows reads the flag between lists; the writer has its own, reached only while Generate
// holds it.
void TDatabaseReport::SetCancelled(bool cancelled) {
    Cancelled = cancelled;
    if (Writer)
        Writer->Cancelled = cancelled;
}

bool TDatabaseReport::Generate(TReportWriter& writer) {
    Writer = &writer;
    Cancelled = false;
    // Both flags are cleared, or a report cancelled earlier would stop the next one at once.
    writer.Cancelled = false;
    // The writer's events go through the report's triggers, so that a report of a dialect sees them as well.
    writer.Events = {[this](int stage) { DoStage(stage); }, [this] { DoStep(); }, [this](int total) { DoStart(total); },
                     [this] { DoRowDone(); }, [this](int rows) { DoTableStart(rows); }};
    Document.ClearPages();
    // The start page was one of the pages just cleared, so the pointer must not outlive them.
    StartPage = nullptr;
    try {
        Build();
    } catch (...) {
        // The events capture this report and the writer belongs to the caller, so neither may keep
        // hold of the other after a failure. The same is done on the normal way out.
        writer.Events = {};
        Writer = nullptr;
        throw;
    }
    writer.Events = {};
    Writer = nullptr;
    // Cancelling is not an error: the result is false and nothing is thrown.
    return !Cancelled;
}

// Reached from Build for its own stages and from the writer through its Events, so listeners see
// one sequence of stages.
void TDatabaseReport::DoStage(int stage) {
    FireEvent(Events.OnStage, stage);
}

void TDatabaseReport::DoStep() {
    FireEvent(Events.OnStep);
}

void TDatabaseReport::DoStart(int total) {
    FireEvent(Events.OnStart, total);
}

void TDatabaseReport::DoRowDone() {
    FireEvent(Events.OnRowDone);
}

void TDatabaseReport::DoTableStart(int rows) {
    FireEvent(Events.OnTableStart, rows);
}

void TDatabaseReport::PumpMessages() {
    // Pumping after every row would cost more than the rows themselves in a large catalog.
    const qint64 now = PumpClock().elapsed();
    if (now - lastPump_ < 50)
        return;
    // Set before the events are handled, so a nested call from one of the handlers returns early
    // instead of pumping again.
    lastPump_ = now;
    QCoreApplication::processEvents();
}

void TDatabaseReport::Build() {
    // Checked before any stage is announced or any page is made.
    if (!Source)
        throw EError("The report has nothing to report");
    DoStage(rsRefreshing);
    // Lists and objects are read after this point, so the pages show the refreshed state.
    if (auto* refreshable = dynamic_cast<IRefreshable*>(Source))
        refreshable->Refresh(kReportRefresh, {});
    DoStage(rsBuildingLists);
    TReportTable* table = nullptr;
    if (auto* database = dynamic_cast<TMetaDatabase*>(Source)) {
        BuildDatabase(*database);
        // Item 0 is the line break that every page built here starts with, so item 1 is the table.
        table = static_cast<TReportTable*>(StartPage->Elements.Item(1));
    } else {
        if (auto* list = dynamic_cast<TNvObjectList*>(Source))
            StartPage = GetIndexPage(*list);
        else
            StartPage = GetObjectPage(dynamic_cast<TMetaObject*>(Source), true);
        // GetObjectPage returns null for a disabled object and for a source that is not a
        // TMetaObject; there is then no page to start from.
        if (!StartPage)
            throw EError("The reported object is not enabled");
        // The page was built under its own name and folder, and as the start page it takes the
        // report's name. Rows link to pages by pointer and are not affected, but lookups go by
        // name, hence the Reindex.
        StartPage->Name = Name;
        StartPage->Folder.clear();
        Document.Pages.Reindex();
        table = dynamic_cast<TReportTable*>(StartPage->Elements.Item(1));
    }
    StartPage->IsRoot = 1;
    // The first linked row becomes the next page, so that reading can go on from the start page.
    if (table)
        StartPage->Next = FindNextLinked(*table, 0, 0);
    Writer->ReportName = Name;
    Writer->SetOutputFolder(Path);
    Writer->Highlighter = Highlighter;
    const auto* meta = dynamic_cast<const TMetaObject*>(Source);
    const TMetaDatabase* database = meta ? meta->GetDatabase() : nullptr;
    // A list is asked for its database directly. When neither cast succeeds, the header gets an
    // empty name.
    if (auto* list = dynamic_cast<TMetaObjectList*>(Source))
        database = list->GetDatabase();
    // Both live on the stack and the writer only borrows them, so its pointers are cleared on each
    // way out, including the exception.
    TPageHeader header(*this, database ? database->GetName() : QString());
    TPageFooter footer(*this);
    Writer->Header = &header;
    Writer->Footer = &footer;
    try {
        Writer->Write(Document);
    } catch (...) {
        Writer->Header = nullptr;
        Writer->Footer = nullptr;
        throw;
    }
    Writer->Header = nullptr;
    Writer->Footer = nullptr;
}

void TDatabaseReport::BuildDatabase(TMetaDatabase& database) {
    auto kinds = std::make_unique<TReportTable>();
    kinds->Style = ParamTable;
    kinds->CellPadding = 3;
    kinds->Size.Width = 92;
    kinds->Size.WidthUnit = muPercent;
    // Must exist before the rows are added: LinkNavigation makes it the chapter of the index
    // pages.
    StartPage = NewPage(Name, {}, false, GetTitle(database));
    StartPage->Elements.AddNewLine();
    TReportTable& table = *StartPage->Elements.Add(std::move(kinds));
    StartPage->Elements.AddNewLine();
    std::vector<TNvObjectList*> unions;
    // Unions are listed only when the report qualifies by name space; they are passed as plain
    // lists, so AddKindRows treats both groups alike.
    if (QualifyByNameSpace) {
        for (TNvUnion* item : database.GetUnionList().Items())
            unions.push_back(item);
    }
    // The total counts every list, including those AddKindRows passes over, because it reports a
    // step for them too.
    DoStart(database.GetChildListCount() + int(unions.size()));
    AddKindRows(database.GetChildLists(), table);
    AddKindRows(unions, table);
    LinkNavigation(table, 0, StartPage);
}

void TDatabaseReport::AddKindRows(const std::vector<TNvObjectList*>& lists, TReportTable& kinds) {
    for (TNvObjectList* list : lists) {
        // Rows already added stay, and BuildDatabase still links them.
        if (Cancelled)
            return;
        if (HasPages(list->GetItemClass()) && !dynamic_cast<TMetaQueries*>(list)) {
            int count = 0;
            // A cheap count first: a list whose items are all disabled gets its row with "(0)" and
            // no index page is built for it.
            for (int index = 0; index < list->GetCount(); ++index)
                count += list->GetItem(index)->IsEnabled() ? 1 : 0;
            TReportTableCell& cell = kinds.AddRow().AddCell();
            cell.Style = ParamTableCaption;
            TReportElement* text = cell.Elements.AddText(list->GetDescription());
            cell.Elements.AddSpaces(1);
            if (count > 0) {
                TReportPage* index = GetIndexPage(*list);
                const auto* table = static_cast<const TReportTable*>(index->Elements.Item(1));
                // The rows of the page are the true count, since FillObjectTable can leave out
                // more than disabled items. Excluded kinds give no rows at all, and their index
                // page is removed again.
                count = table->RowCount();
                if (count > 0)
                    text->Link = index;
                else
                    Document.Pages.RemovePage(index);
            }
            text->Style = count > 0 ? Caption : DatabaseName;
            cell.Elements.AddText("(")->Style = DatabaseName;
            cell.Elements.AddText(QString::number(count))->Style = DatabaseName;
            cell.Elements.AddText(")")->Style = DatabaseName;
        }
        // Outside the test above, so that the steps add up to the total given to DoStart.
        DoStep();
    }
}

TReportPage* TDatabaseReport::NewPage(const QString& name, const QString& folder, bool index, const QString& title) {
    TReportPage* page = Document.Pages.AddPage(name, folder);
    page->Style = PageBody;
    // Also tells how Data is to be read; see PropertyTable.
    page->IsIndex = index ? 1 : 0;
    page->Title = title;
    return page;
}

// The page owns the table. The reference holds only while the table stays among its elements, and
// AddChildLists deletes it when it got no rows.
TReportTable& TDatabaseReport::NewKindTable(TReportPage& page) {
    auto& table = *page.Elements.Add(std::make_unique<TReportTable>());
    table.Style = Table;
    table.HeaderStyle = TableHeader;
    table.CellStyle = TableCell;
    table.Size.Width = 90;
    table.Size.WidthUnit = muPercent;
    table.CellPadding = 5;
    return table;
}

TReportPage* TDatabaseReport::GetIndexPage(TNvObjectList& list) {
    // Index pages share one name and differ by folder, which is the list's description.
    TReportPage* page = NewPage("Index", list.GetDescription(), true, list.GetDescription());
    page->Elements.AddNewLine();
    TReportTable& table = NewKindTable(*page);
    page->Elements.AddNewLine();
    // Column 0 receives the links to the objects' pages; the page itself becomes their chapter.
    FillObjectTable(*page, list, true, table);
    table.RemoveHiddenColumns();
    page->Data = &table.Elements;
    return page;
}

// Null and disabled objects give null, so the result of a cast or of FindOwnerObject can be passed
// in unchecked.
TReportPage* TDatabaseReport::GetObjectPage(TMetaObject* object, bool reuse) {
    if (!object || !object->IsEnabled())
        return nullptr;
    const TNvObjectList* ownerList = object->GetOwnerList();
    const QString folder = ownerList ? ownerList->GetDescription() : QString();
    const QString name = GetPageName(*object);
    if (reuse) {
        // A page found here may still be in the middle of being filled further up the call stack.
        // That is enough for a link, which needs only the pointer.
        if (TReportPage* page = Document.Pages.FindByNameAndFolder(name, folder))
            return page;
    }
    auto properties = std::make_unique<TReportTable>();
    properties->Name = "ParamTable";
    properties->CellPadding = 3;
    properties->Style = ParamTable;
    properties->Size.Width = 92;
    properties->Size.WidthUnit = muPercent;
    // The page is registered before it is filled. Filling asks for the owner's page and those of
    // the children, and a path that leads back to this object finds the page instead of recursing
    // without end.
    TReportPage* page = NewPage(name, folder, false, GetTitle(*object));
    page->Elements.AddNewLine();
    // Set before FillObjectPage, because AddPropertyRow reaches the table through Data and adds
    // nothing when it is missing.
    page->Data = page->Elements.Add(std::move(properties));
    FillObjectPage(*page, *object);
    return page;
}

TMetaObject* TDatabaseReport::FindOwnerObject(const TMetaObject& object) const {
    const TMetaDatabase* database = object.GetDatabase();
    if (!database)
        return nullptr;
    // A database with its own user list is the only place searched; the server's users are tried
    // only when there is none. A name that is not found gives null, and the owner is shown without
    // a page.
    if (const TMetaUsers* users = database->GetUsers())
        return dynamic_cast<TMetaObject*>(users->FindByName(object.GetOwnerName()));
    const TMetaServer* server = database->GetServer();
    const TMetaUsers* users = server ? server->GetUsers() : nullptr;
    return users ? dynamic_cast<TMetaObject*>(users->FindByName(object.GetOwnerName())) : nullptr;
}

// The order of the calls is the order on the page: properties first, then the child lists, and the
// script last.
void TDatabaseReport::FillObjectPage(TReportPage& page, TMetaObject& object) {
    const TMetaDatabase* database = object.GetDatabase();
    TMetaObject* container = object.GetContainerObject();
    // The container is named only where name spaces qualify names, and not for a name space
    // itself, for an object that is its own container or for an excluded container.
    if (database && database->QualifyByNameSpace() && !dynamic_cast<TMetaNameSpace*>(&object) && container &&
        container != &object && !IsExcluded(container->ClassType())) {
        // The label, the value and the link all name the same container: an index's qualifier would be its table.
        TReportPage* link = Document.Pages.FindByName(GetPageName(*container));
        AddProperty(page, container->GetDescription(), link, container->GetName());
    }
    if (object.ClassHasOwner()) {
        // Unlike the container's page, which is only looked up, the owner's page is built here if
        // it does not exist yet.
        TReportPage* owner = GetObjectPage(FindOwnerObject(object), true);
        AddProperty(page, Lang("langOwner", "Owner"), owner, object.GetOwnerName());
    }
    if (KindHasSystemFlag(object))
        AddBoolProperty(page, Lang("langSystem", "System"), object.IsSystemObject());
    // What is particular to a kind comes from its Details; a kind without them shows only the
    // common properties.
    if (const TReportKind* kind = FindObjectKind(object); kind && kind->Details)
        kind->Details(*this, page, object);
    if (const auto* body = dynamic_cast<const IBodyContainer*>(&object))
        AddTextProperty(page, Lang("langBody", "Body"), 200, body->GetDefinition());
    if (object.IsCommentable())
        AddTextProperty(page, Lang("langComment", "Comment"), 60, object.GetComment());
    AddObjectPageExtras(page, object);
    AddChildLists(page, object);
    if (object.UsesScriptGenerator())
        AddDefinition(page, object);
}

// Null when the page has no property table, and the callers then add nothing.
TReportTableCell* TDatabaseReport::AddPropertyRow(TReportPage& page, const QString& label) {
    TReportTable* table = PropertyTable(page);
    if (!table)
        return nullptr;
    TReportTableRow& row = table->AddRow();
    TReportTableCell& name = row.AddCell(eaNone, label + ':');
    name.Style = ParamTableCaption;
    // The label and the value share the width as 30 to 70.
    name.Size.Width = 30;
    TReportTableCell& cell = row.AddCell();
    cell.Style = ParamTableText;
    cell.Size.Width = 70;
    return &cell;
}

void TDatabaseReport::AddProperty(TReportPage& page, const QString& label, TReportPage* link, const QString& value) {
    // Empty values are dropped, or with ShowEmptyProperties shown as "(no value)", in which case
    // the link is not used.
    if (value.isEmpty() && !ShowEmptyProperties)
        return;
    TReportTableCell* cell = AddPropertyRow(page, label);
    if (!cell)
        return;
    if (value.isEmpty())
        cell->Elements.AddText(Lang("langNoValue", "(no value)"))->Style = ParamTableNoValue;
    else
        cell->Elements.AddLink(value, link);
}

void TDatabaseReport::AddIntProperty(TReportPage& page, const QString& label, qint64 value) {
    // A number is never empty text, so a zero is shown whatever ShowEmptyProperties says.
    AddProperty(page, label, nullptr, QString::number(value));
}

// The caller owns the element. With showNo off, a false flag gives a single space, so the cell
// still has content.
std::unique_ptr<TReportElement> TDatabaseReport::YesNoPicture(bool flag, bool showNo) const {
    if (flag)
        return std::make_unique<TReportPicture>("YES", TReportPicture::psResource);
    if (showNo)
        return std::make_unique<TReportPicture>("NO", TReportPicture::psResource);
    return std::make_unique<TReportSpaces>(1);
}

void TDatabaseReport::AddBoolProperty(TReportPage& page, const QString& label, bool flag) {
    if (TReportTableCell* cell = AddPropertyRow(page, label))
        cell->Elements.Add(YesNoPicture(flag, true));
}

void TDatabaseReport::AddTextProperty(TReportPage& page, const QString& label, int height, const QString& text) {
    // Empty text gives no row even with ShowEmptyProperties, unlike AddProperty.
    TReportTableCell* cell = text.isEmpty() ? nullptr : AddPropertyRow(page, label);
    if (!cell)
        return;
    auto* area = cell->Elements.Add(std::make_unique<TReportTextArea>(text));
    area->Style = Comment;
    area->Size.Height = height;
}

void TDatabaseReport::AddCheckCell(TReportTableCell& cell, bool flag) {
    // In a column of flags only the set ones get a picture, while a property row in
    // AddBoolProperty shows both states.
    cell.Elements.Add(YesNoPicture(flag, false));
    cell.Align = eaCenter;
}

void TDatabaseReport::AddChildLists(TReportPage& page, TMetaObject& object) {
    for (TMetaObjectList* list : object.GetChildMetaLists()) {
        if (!list)
            continue;
        if (list->IsEmpty()) {
            if (!IsExcluded(list->GetItemClass()))
                AddMissingNote(page, *list, object);
            continue;
        }
        // Remembered so that the heading can be taken back if the table gets no rows.
        const int start = page.Elements.Count();
        page.Elements.AddNewLine();
        page.Elements.AddText(list->GetDescription())->Style = Caption;
        page.Elements.AddNewLine();
        TReportTable& table = NewKindTable(page);
        FillObjectTable(page, *list, false, table);
        if (table.RowCount() > 0) {
            // Columns are found by caption, so these must be the same texts that FillObjectTable
            // used. They are removed only after filling, when every row already has its cells.
            table.HideColumn(Lang("langSystem", "System"));
            table.HideColumn(Lang("langOwner", "Owner"));
            table.RemoveHiddenColumns();
            continue;
        }
        // Deletes from the end back to the mark: with 5 elements before, the two line breaks, the
        // caption and the table at 5 to 8 go. `table` refers to nothing after this.
        while (page.Elements.Count() > start)
            page.Elements.Delete(page.Elements.Count() - 1);
        if (!IsExcluded(list->GetItem(0)->ClassType()))
            AddMissingNote(page, *list, object);
    }
}

void TDatabaseReport::AddMissingNote(TReportPage& page, const TNvObjectList& list, const TMetaObject& object) {
    if (!ShowEmptyProperties)
        return;
    // The sentence is put together first and then recased as a whole, so list names in the middle
    // lose their capitals.
    const QString note = SentenceCase(Format(Lang("langNoSubItems", "There are no %s for %s \"%s\""),
                                             list.GetDescription(), object.GetDescription(), object.GetName()));
    page.Elements.AddNewLine();
    page.Elements.AddText(list.GetDescription())->Style = Caption;
    page.Elements.AddNewLine();
    page.Elements.AddSpaces(6);
    page.Elements.AddText(note)->Style = BaseText;
    page.Elements.AddNewLine();
}

// The first item decides for the whole list which columns there are, so the items are expected to
// be of one kind. Nothing is added for an empty list or an excluded kind, and callers take a row
// count of 0 as the sign of it.
void TDatabaseReport::FillObjectTable(TReportPage& page, TNvObjectList& list, bool withContainer, TReportTable& table) {
    if (list.IsEmpty())
        return;
    auto* first = dynamic_cast<TMetaObject*>(list.GetItem(0));
    if (!first || IsExcluded(first->ClassType()))
        return;
    const bool commented = first->GetClassManagerInfo();
    const bool owners = first->ClassHasOwner();
    const bool systemFlag = KindHasSystemFlag(*first);
    TMetaObject* firstContainer = first->GetContainerObject();
    const TMetaDatabase* database = first->GetDatabase();
    // A container that is a name space earns a column only if the database qualifies by name
    // space; any other one, such as the table of an index, does so regardless. Child lists pass
    // withContainer as false, since their page already is about the container.
    const bool containerColumn =
        withContainer && firstContainer && firstContainer != first &&
        !(dynamic_cast<TMetaNameSpace*>(firstContainer) && !(database && database->QualifyByNameSpace()));
    const TReportKind* kind = FindListKind(list);
    // From here on, each header needs its cell in the loop below, under the same condition and in
    // the same order, or the values slide under the wrong captions. This holds for Columns and
    // Cells of a kind too.
    table.AppendColumn(first->GetDescriptionText(acCaption), 25);
    if (containerColumn)
        table.AppendColumn(firstContainer->GetDescription(), 15);
    if (owners)
        table.AppendColumn(Lang("langOwner", "Owner"), 15);
    if (systemFlag)
        table.AppendColumn(Lang("langSystem", "System"), 7);
    if (kind && kind->Columns)
        kind->Columns(*this, table, list);
    if (commented)
        table.AppendColumn(Lang("langComment", "Comment"), 20);
    const bool pages = HasPages(first->ClassType());
    for (int index = 0; index < list.GetCount(); ++index) {
        auto* item = dynamic_cast<TMetaObject*>(list.GetItem(index));
        // Left out here as in GetObjectPage, so no row stands for a disabled object.
        if (!item || !item->IsEnabled())
            continue;
        TReportTableRow& row = table.AddRow();
        row.Data = item;
        // Building the page fills its child lists first, so a single row can produce many pages.
        // LinkNavigation reads this link from column 0.
        row.AddCell(pages ? GetObjectPage(item, true) : nullptr, item->GetName());
        if (containerColumn) {
            TMetaObject* container = item->GetContainerObject();
            // Added even when it stays empty, to keep the later cells in their columns.
            TReportTableCell& cell = row.AddCell();
            if (container && !dynamic_cast<TMetaNameSpace*>(item))
                cell.Elements.AddLink(container->GetName(), Document.Pages.FindByName(GetPageName(*container)));
        }
        if (owners)
            row.AddCell(GetObjectPage(FindOwnerObject(*item), true), item->GetOwnerName());
        if (systemFlag)
            AddCheckCell(row.AddCell(), item->IsSystemObject());
        if (kind && kind->Cells)
            kind->Cells(*this, row, *item, list);
        if (commented)
            row.AddCell(eaNone, item->GetComment());
        // Event handlers run here, in the middle of the list, so they must not change the list or
        // the document.
        PumpMessages();
    }
    // Done after the loop, because each page's Next depends on the rows below it.
    LinkNavigation(table, 0, &page);
}

void TDatabaseReport::AddDefinition(TReportPage& page, TMetaObject& object) {
    page.Elements.AddNewLine();
    // Generated before the caption is added, so an empty script leaves only the line break.
    const QString script = object.GenerateScript();
    if (script.isEmpty())
        return;
    page.Elements.AddText(Lang("langDefinition", "Definition") + ':')->Style = Caption;
    page.Elements.AddStartFormatted();
    // The opening mark is styled as well as the text; Last() is that mark only until the next
    // element is added.
    page.Elements.Last()->Style = Definition;
    page.Elements.AddText(script)->Style = Definition;
    page.Elements.AddEndFormatted();
    page.Elements.AddNewLine();
}

} // namespace morvane
