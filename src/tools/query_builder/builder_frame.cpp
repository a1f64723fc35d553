/*
 * Connects the query builder widget to a database and to stored diagrams. Tables arrive from the
 * selection dialog or by a drop and pass through one method that writes their names as SQL, adds
 * them to the query and, if asked, links them along foreign keys. The builder asks back for field
 * names through a callback. SQL texts and loaded diagrams replace the whole model and set the
 * validity flag with it. The database is borrowed and may be null, in which case lookups find
 * nothing.
 */
#include "tools/query_builder/builder_frame.h"

#include "core/sql/sql_names.h"
#include "core/storage/registry_tree.h"
#include "core/storage/storage_binder.h"
#include "core/storage/xml_storage.h"
#include "gui/common/file_dialogs.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/object_menus.h"
#include "metadata/connection/eng_query.h"
#include "metadata/database/database.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "platform/text/format.h"
#include "platform/text/quoting.h"
#include "tools/query_builder/diagram_storage.h"
#include "tools/query_builder/query_diagram.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

namespace morvane {
namespace {

// The offset between boxes that are dropped together, so that they do not cover each other.
constexpr QPoint kCascade(20, 20);

// Loads a list only the first time; one that is already loaded is used as it stands, without
// asking the server again.
void EnsureListLoaded(TMetaObjectList& list) {
    if (!list.IsLoaded())
        list.Refresh(rfDetails | rfChildren);
}

// Loading and saving must use the same key, or a text kept in the registry is not found again.
const QString kUnparsedText = QStringLiteral("unparsed_text");

// Files and the registry share this form, so a change to it affects both.
TStorageItem DiagramItem(const TQueryModel& model) {
    TStorageItem item("diagram");
    StoreDiagram(model, item);
    return item;
}

} // namespace

TfrmSQLBuilder::TfrmSQLBuilder(QWidget* parent) : TfrmBase(parent), builder_(new TSQLQueryBuilder) {
    NewColumn(this)->addWidget(builder_);
    setAcceptDrops(true);
    // The callbacks read database_ when they run, so the database may be set or changed after
    // construction.
    builder_->OnGetTableFields = [this](const QString& name) { return GetTableFields(name); };
    builder_->OnFillMenu = [this](QMenu& menu) { BuildContextMenu(&menu); };

    TActionList& actions = FrameActions();
    TAction* addTables = actions.Add({"aAddTables",
                                      "Add Table(s)...",
                                      [this] { AddTables(); },
                                      [this] { return database_ != nullptr; },
                                      ThemeIcon("insert-table"),
                                      Qt::Key_Insert,
                                      3,
                                      {},
                                      "Add Table(s)"});
    TAction* load = actions.Add({"aLoadDiagram",
                                 "Load diagram",
                                 [this] { LoadDiagram(); },
                                 {},
                                 ThemeIcon("document-open"),
                                 {},
                                 1,
                                 {},
                                 "Load diagram"});
    TAction* save = actions.Add({"aSaveDiagram",
                                 "Save diagram",
                                 [this] { SaveDiagram(); },
                                 [this] { return !builder_->Model().Root.IsEmpty(); },
                                 ThemeIcon("document-save"),
                                 {},
                                 2,
                                 {},
                                 "Save diagram"});
    QToolBar* bar = builder_->ToolBar();
    // Puts the action before the builder's own, which relies on the tool bar having at least one
    // already.
    bar->insertAction(bar->actions().first(), addTables);
    bar->addSeparator();
    bar->addActions({load, save});
}

// Ends any editing first, so that the text is made from the finished model; the other methods that
// read the model out do the same.
QString TfrmSQLBuilder::GetSQL() const {
    builder_->EndEditing();
    return builder_->GetSQL();
}

QString TfrmSQLBuilder::GetCurrentQuerySQL() const {
    builder_->EndEditing();
    return builder_->GetCurrentQuerySQL();
}

void TfrmSQLBuilder::SetSQL(const QString& text) {
    try {
        // The text is parsed before the model is touched. On a parser error the builder is emptied
        // and marked invalid before the handler runs or the error is raised again, so both find
        // the same state.
        builder_->SetModel(ParseQuery(text));
        valid_ = true;
    } catch (const EQueryParserError& error) {
        builder_->SetModel({});
        valid_ = false;
        if (!OnParserError)
            throw;
        OnParserError(error.Message(), error.Column, error.Line);
    }
}

/// Quotes only where it must, so that the query stays readable.
QString TfrmSQLBuilder::SQLName(const QString& name) const {
    // Without Unicode properties \w matches ASCII only, so a name with an accented letter is
    // quoted, as are "Order Items" and "2024". \z also refuses a trailing line break, which $
    // would let through.
    static const QRegularExpression plain(R"(\A[A-Za-z_]\w*\z)");
    const bool bare = plain.match(name).hasMatch() && !GetDBACoreClassManager().IsKeyword(name);
    return bare ? name : WideQuoteText(name, u'"');
}

// Null without a database, for an unknown name, or for an object that is no field container.
TMetaFieldContainer* TfrmSQLBuilder::FindFieldContainer(const QString& name) const {
    if (!database_)
        return nullptr;
    const auto find = [&] {
        return dynamic_cast<TMetaFieldContainer*>(
            database_->FindObjectOfClass(name, TMetaFieldContainer::StaticClass()));
    };
    // Names are loaded only after a miss, and the search is then repeated. A name that does not
    // exist goes through the load at each call.
    if (!find())
        database_->LoadTablesAndViews(rfNames);
    return find();
}

// Takes the fields from the metadata if the name is known there, otherwise from the columns of an
// empty query. The name goes into that query unquoted, so it must already be in SQL form.
QStringList TfrmSQLBuilder::GetTableFields(const QString& name) const {
    const TWaitCursor waiting;
    QStringList fields;
    try {
        if (TMetaFieldContainer* object = FindFieldContainer(name)) {
            EnsureListLoaded(*object->GetFields());
            fields = object->GetFields()->GetNames();
        } else if (database_ && !name.endsWith(u')')) {
            // A procedure is not asked: finding out its columns would run it.
            const auto query = database_->OpenQuery(Format("SELECT * FROM %s WHERE 1 = 0", name));
            // The condition 1 = 0 lets no row through; only the column names are wanted.
            for (int i = 0; i < query->FieldCount(); ++i)
                fields += query->FieldName(i);
        }
    } catch (const EError&) {
        // The table's box then offers "*" alone.
    }
    // Both sources give raw names, which are quoted here where needed so that they can go straight
    // into a query.
    for (QString& field : fields)
        field = SQLName(field);
    return fields;
}

// Dereferences database_, so one must be set; the action's condition checks this, other callers
// have to do it themselves.
void TfrmSQLBuilder::AddTables() {
    const TNvClassList classes{TMetaTable::StaticClass(), TMetaView::StaticClass()};
    for (TMetaObject* object : GetDBAFormManager().RefreshSchemaObjects(*database_, classes))
        AddFieldContainer(dynamic_cast<TMetaFieldContainer*>(object));
}

// Ignores null, so callers can pass the result of a failed cast.
void TfrmSQLBuilder::AddFieldContainer(TMetaFieldContainer* object, QPoint place) {
    if (!object)
        return;
    const TWaitCursor waiting;
    QStringList parts;
    // An object of another database gets that database's name in front.
    if (object->GetDatabase() != database_)
        parts += SQLName(object->GetDatabase()->GetName());
    // Each part is unquoted and then quoted only if it must be: "Sales"."Order Items" becomes
    // Sales."Order Items", provided Sales is no keyword.
    for (const QString& part : SplitNameParts(object->GetDisplayNameFor(npQualified)))
        parts += SQLName(UnquoteIdentifier(part));

    // The table, its place and its links are made within one edit of the query.
    builder_->Edit([&](TBuilderQuery& query) {
        const int added = query.AddTable(parts.join(u'.'));
        if (place.x() != 0 && place.y() != 0)
            query.Tables[added].Bounds.moveTo(place);
        if (AutoLink)
            LinkByForeignKeys(query, added);
    });
}

// Compares the new table with those before it, so added has to be the last index. With added = 2,
// tables 0 and 1 are tried, each in both directions.
void TfrmSQLBuilder::LinkByForeignKeys(TBuilderQuery& query, int added) const {
    for (int other = 0; other < added; ++other) {
        LinkKeysOf(query, added, other);
        // A table that refers to itself is joined to its second copy once, not both ways.
        if (!SameSQLName(query.Tables[added].Name, query.Tables[other].Name))
            LinkKeysOf(query, other, added);
    }
}

// Adds a link for each column pair of the foreign keys by which one table refers to the other; a
// key of two columns gives two links. Only a table can be the source, as a view fails the cast.
void TfrmSQLBuilder::LinkKeysOf(TBuilderQuery& query, int table, int referenced) const {
    const TMetaFieldContainer* target = FindFieldContainer(query.Tables[referenced].Name);
    const auto* source = dynamic_cast<TMetaTable*>(FindFieldContainer(query.Tables[table].Name));
    if (!source || !target || !source->GetForeignKeys())
        return;
    EnsureListLoaded(*source->GetForeignKeys());
    for (const TMetaForeignKey* key : source->GetForeignKeys()->Items()) {
        // Compares objects, not names. Skipping here also avoids loading the parts of keys that
        // lead elsewhere.
        if (key->GetReferencedTable() != target)
            continue;
        EnsureListLoaded(*key->GetParts());
        for (const TMetaForeignKeyPart* pair : key->GetParts()->Items())
            query.AddLink(table, SQLName(pair->GetName()), referenced, SQLName(pair->GetPairedColumnName()));
    }
}

// Accepts only the application's own drag type. A single object from a database that cannot be
// queried together with this one rejects the whole drag, while objects that are not field
// containers are merely left out.
std::vector<TMetaFieldContainer*> TfrmSQLBuilder::DroppableObjects(const QMimeData* data) const {
    const auto* drag = qobject_cast<const TDragNvObject*>(data);
    if (!drag || !database_)
        return {};
    std::vector<TMetaFieldContainer*> objects;
    for (TNvObject* dragged : drag->Objects.Items()) {
        auto* object = dynamic_cast<TMetaObject*>(dragged);
        const TMetaDatabase* home = object ? object->GetDatabase() : nullptr;
        if (home && home != database_ &&
            !(database_->SupportsCrossDatabaseQueries() && home->GetServer() == database_->GetServer()))
            return {};
        if (auto* container = dynamic_cast<TMetaFieldContainer*>(object))
            objects.push_back(container);
    }
    return objects;
}

void TfrmSQLBuilder::dragEnterEvent(QDragEnterEvent* event) {
    event->setAccepted(!DroppableObjects(event->mimeData()).empty());
}

void TfrmSQLBuilder::dropEvent(QDropEvent* event) {
    const TQueryDiagram* diagram = builder_->Diagram();
    // From the frame to the viewport, then to the scene, so that scrolling and zoom are taken into
    // account.
    QPoint place = diagram->mapToScene(diagram->viewport()->mapFrom(this, event->position().toPoint())).toPoint();
    RunGuarded([&] {
        // Uses the current place and moves it on for the next: from (100, 50), the second object
        // goes to (120, 70).
        for (TMetaFieldContainer* object : DroppableObjects(event->mimeData()))
            AddFieldContainer(object, std::exchange(place, place + kCascade));
    });
}

// Marks the builder valid again, since the diagram replaces whatever text failed to parse before.
void TfrmSQLBuilder::TakeDiagram(TQueryModel model) {
    builder_->SetModel(std::move(model));
    valid_ = true;
}

bool TfrmSQLBuilder::LoadDiagram() {
    QString fileName;
    if (!ExecuteFileDialog(fdOpen, fileName, "Query Builder diagrams|*.vqb|All files|*.*", {}, "vqb", "Load diagram"))
        return false;
    TStorageItem item;
    // The file is read completely before the model is replaced, so an error while reading leaves
    // the present diagram in place.
    TRealXMLRestorer(fileName).Restore(item);
    TakeDiagram(RestoreDiagram(item));
    return true;
}

bool TfrmSQLBuilder::SaveDiagram() {
    // Comes before the dialog, so editing ends even if the user then cancels.
    builder_->EndEditing();
    QString fileName;
    if (!ExecuteFileDialog(fdSave, fileName, "Query Builder diagram|*.vqb|All files|*.*", {}, "vqb", "Save diagram as"))
        return false;
    TXMLStorer(fileName).Store(DiagramItem(builder_->Model()));
    return true;
}

bool TfrmSQLBuilder::LoadDiagramFromRegistry(const QString& keyPath, QString* unparsedText) {
    TStorageItem item;
    TRegistryRestorer(keyPath).Restore(item);
    // Returns before anything is changed: the builder and unparsedText keep what they had.
    if (item.IsEmpty())
        return false;
    // IsQueryValid is true after this load even when a text comes back, so the caller must look at
    // unparsedText itself.
    if (unparsedText)
        TOptionRestorer(item).BindUnless(kUnparsedText, *unparsedText, QString());
    TakeDiagram(RestoreDiagram(item));
    return true;
}

void TfrmSQLBuilder::SaveDiagramToRegistry(const QString& keyPath, const QString& unparsedText) const {
    builder_->EndEditing();
    TStorageItem item = DiagramItem(builder_->Model());
    // The text goes into the same item as the diagram, so that a single store writes both under
    // the key.
    TOptionStorer(item).BindUnless(kUnparsedText, unparsedText, QString());
    TRegistryStorer(keyPath, true).Store(item);
}

} // namespace morvane
