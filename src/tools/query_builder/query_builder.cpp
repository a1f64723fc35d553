/*
 * Ties a tree of queries, a diagram, clause grids and an SQL preview to one model and to
 * `current_`, the selected query inside it. The grids and the diagram edit that query in place;
 * afterwards RowsChanged refreshes the preview, or ShowClauses binds all the views again. Cell
 * editing is ended before the selection or the structure changes, because the grids are bound to
 * the rows of the old query. Code that replaces or removes queries has to point `current_` at a
 * living one, through Select, before anything is shown.
 */
#include "tools/query_builder/query_builder.h"

#include "core/localization/localizer.h"
#include "settings/option_groups/tool_groups.h"
#include "tools/query_builder/clause_grid.h"
#include "tools/query_builder/query_diagram.h"
#include "widgets/action.h"
#include "widgets/guard.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"
#include "widgets/palettes.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

namespace morvane {
namespace {

constexpr int kPagePadding = 6;

// The sizes only matter in proportion, as the splitter scales them to its real extent: shares 1
// and 5 give a sixth and five sixths.
QSplitter* Split(Qt::Orientation orientation, QWidget* first, int firstShare, QWidget* second, int secondShare) {
    auto* splitter = new QSplitter(orientation);
    splitter->addWidget(first);
    splitter->addWidget(second);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({firstShare * 1000, secondShare * 1000});
    return splitter;
}

// The choices are captured by value, since the returned function outlives the list it was made
// from.
std::function<QStringList()> Fixed(const QStringList& choices) {
    return [choices] { return choices; };
}

QString ExpressionCaption() {
    return LookupLangString("langrsSelectOrderSourceFieldName", "Expression");
}

} // namespace

TSQLQueryBuilder::TSQLQueryBuilder(QWidget* parent)
    : QWidget(parent), actions_(new TActionList(this)), toolBar_(new QToolBar),
      tree_(NewControl<QTreeWidget>("tvQueries")), diagram_(new TQueryDiagram), tabs_(new QTabWidget),
      preview_(NewControl<QPlainTextEdit>("mmSQL")) {
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar_->setIconSize({16, 16});
    CreateActions();

    tree_->setHeaderHidden(true);
    Connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
        // This comes before `current_` moves, so that an open cell ends up in the query it was
        // typed for.
        EndEditing();
        // Items carry the name of their query, not its address, so the lookup depends on the names
        // within a model being distinct. Without a current item the selection stays as it was.
        model_.Root.Visit([this](TBuilderQuery& query, auto) {
            if (tree_->currentItem() && query.Name == tree_->currentItem()->data(0, Qt::UserRole))
                current_ = &query;
        });
        ShowClauses();
    });

    diagram_->OnGetFields = [this](const TQueryTable& table) { return FieldsOf(*current_, table); };
    // The diagram has already changed the query, so the edit itself is empty; Edit is called for
    // its refresh, which also rebuilds the boxes.
    diagram_->OnChange = [this] { Edit([](auto&) {}); };
    diagram_->OnFillMenu = [this](QMenu& menu) { Fire(OnFillMenu, menu); };

    const auto expressions = [this] { return Expressions(); };
    criteria_ = CreateCriteriaGrid("grCriteria", ExpressionCaption());
    sorting_ = NewControl<TClauseGrid>(
        "grSorting", std::vector<TClauseColumn>{
                         {ExpressionCaption(), expressions},
                         {LookupLangString("langrsSelectOrderSortOrder", "Order"), Fixed({"ASC", "DESC"}), false}});
    tabs_->addTab(CreateSelectionPage(), LookupLangString("langrsWindowSelection", "Selection"));
    tabs_->addTab(criteria_, LookupLangString("langrsWindowCriteria", "Criteria"));
    tabs_->addTab(CreateGroupingPage(), LookupLangString("langrsWindowGroupingCriteria", "Grouping criteria"));
    tabs_->addTab(sorting_, LookupLangString("langrsWindowSorting", "Sorting"));
    // Three of these grids are created by the page functions above, so the loop has to follow
    // them.
    for (TClauseGrid* grid : {selection_, criteria_, grouping_, groupCriteria_, sorting_})
        grid->OnChange = [this] { RowsChanged(); };

    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    QVBoxLayout* column = NewColumn(this);
    column->addWidget(toolBar_);
    column->addWidget(Split(Qt::Vertical, Split(Qt::Horizontal, tree_, 1, diagram_, 5), 4,
                            Split(Qt::Horizontal, tabs_, 2, preview_, 1), 3),
                      1);
    // Showing a query touches all the controls, so this waits until they exist.
    Select(current_);
}

// The column order has to match the member list `criterion` in ShowClauses. The empty operator
// leaves room for rows whose condition is complete without one, such as the EXISTS rows of
// CreateActions.
TClauseGrid* TSQLQueryBuilder::CreateCriteriaGrid(const QString& name, const QString& caption) {
    const auto expressions = [this] { return Expressions(); };
    return NewControl<TClauseGrid>(
        name, std::vector<TClauseColumn>{{"And/Or", Fixed({"AND", "OR"}), false},
                                         {caption, expressions},
                                         {"Operator", Fixed(QStringList{""} + CriterionOperators()), false},
                                         {LookupLangString("langrsDataValueOfField", "Value"), expressions}});
}

QWidget* TSQLQueryBuilder::CreateSelectionPage() {
    distinct_ =
        NewControl<QCheckBox>("chDistinct", LookupLangString("langrsSelectOrderDistinct", "Only &distinct rows"));
    top_ = NewControl<QLineEdit>("edTop");
    top_->setPlaceholderText("all");
    auto* topLabel = new QLabel(LookupLangString("langrsWindowFirst", "&Top:"));
    topLabel->setBuddy(top_);
    setOperator_ = NewControl<QComboBox>("cbSetOperator");
    setOperator_->addItems(SetOperators());
    const auto takeSettings = [this] {
        current_->Distinct = distinct_->isChecked();
        current_->Top = top_->text().trimmed();
        // The combo box holds a text even while it is hidden. Copying it unconditionally would
        // turn an ordinary query into a member of a union.
        if (!current_->SetOperator.isEmpty())
            current_->SetOperator = setOperator_->currentText();
        // The tree shows the set operator before the name, so it is rebuilt too.
        ShowTree();
        RowsChanged();
    };
    // These three signals come from user actions only, so ShowClauses can fill the controls
    // without running takeSettings halfway through.
    Connect(distinct_, &QCheckBox::clicked, this, takeSettings);
    Connect(top_, &QLineEdit::textEdited, this, takeSettings);
    Connect(setOperator_, &QComboBox::activated, this, takeSettings);

    selection_ = NewControl<TClauseGrid>(
        "grSelection", std::vector<TClauseColumn>{{ExpressionCaption(), [this] { return Expressions(); }},
                                                  {LookupLangString("langrsSelectOrderAggregate", "Aggregate"),
                                                   Fixed(QStringList{""} + AggregateFunctions()), false},
                                                  {LookupLangString("langAlias", "Alias")}});
    QHBoxLayout* settings = NewRow(nullptr, kPagePadding, kPagePadding);
    settings->addWidget(setOperator_);
    settings->addWidget(distinct_);
    settings->addStretch();
    settings->addWidget(topLabel);
    settings->addWidget(top_);
    auto* page = new QWidget;
    QVBoxLayout* column = NewColumn(page, 0, 0);
    column->addLayout(settings);
    column->addWidget(selection_);
    return page;
}

QWidget* TSQLQueryBuilder::CreateGroupingPage() {
    grouping_ = NewControl<TClauseGrid>(
        "grGrouping", std::vector<TClauseColumn>{{LookupLangString("langrsSelectOrderGroupBy", "Group by"),
                                                  [this] { return Expressions(); }}});
    groupCriteria_ = CreateCriteriaGrid("grGroupCriteria", "Having");
    return Split(Qt::Horizontal, grouping_, 1, groupCriteria_, 3);
}

void TSQLQueryBuilder::CreateActions() {
    using TNew = std::unique_ptr<TBuilderQuery>;
    // Union members all hang on the head query, not on each other: if B is a member of A's union
    // and is selected, a new C also goes into A's unions.
    const auto addUnion = [this](TNew query) -> auto& {
        query->SetOperator = SetOperators().first();
        TBuilderQuery* head = current_->SetOperator.isEmpty() ? current_ : ParentOf(*current_);
        return *head->Unions.emplace_back(std::move(query));
    };
    const auto addTable = [this](TNew query) -> auto& {
        // The reference is to the query on the heap, so it stays valid when the vector grows. The
        // new table bears the subquery's reference, by which FieldsOf can find its result columns.
        TBuilderQuery& added = *current_->Subqueries.emplace_back(std::move(query));
        current_->AddTable(added.Reference());
        return added;
    };
    const auto addCriterion = [this](TNew query) -> auto& {
        // The reference is read before the next line moves the query away and leaves the pointer
        // null.
        current_->Where.push_back({"EXISTS " + query->Reference()});
        return *current_->Subqueries.emplace_back(std::move(query));
    };
    const auto remove = [this] {
        EndEditing();
        // The parent has to be found while the query is still in the tree. After RemoveChild
        // `current_` must not be used until Select replaces it. The action is disabled for the
        // root, which has no parent.
        TBuilderQuery* parent = ParentOf(*current_);
        parent->RemoveChild(*current_);
        Select(parent);
    };

    auto* menu = new QMenu(LookupLangString("langrsQueryInsert", "Add query"), this);
    menu->setIcon(ThemeIcon("list-add"));
    // The actions copy the attaching lambdas, which are locals and would be gone by the time a
    // command is chosen.
    menu->addAction(
        actions_->Add({"aAddUnion", LookupLangString("langrsUnion", "Union"), [=, this] { AddQuery(addUnion); }}));
    menu->addAction(actions_->Add({"aAddDerivedTable", "Subquery as a table", [=, this] { AddQuery(addTable); }}));
    menu->addAction(actions_->Add({"aAddSubquery", "Subquery in the criteria", [=, this] { AddQuery(addCriterion); }}));
    const QList<QAction*> commands{
        menu->menuAction(),
        actions_->Add({"aDeleteQuery", LookupLangString("langrsQueryDelete", "Delete query"), remove,
                       [this] { return current_ != &model_.Root; }, ThemeIcon("list-remove")})};
    toolBar_->addActions(commands);
    // The tool bar creates the button when the action is added, so it can be looked up only now.
    // The popup mode makes a click open the menu directly.
    qobject_cast<QToolButton*>(toolBar_->widgetForAction(commands.first()))->setPopupMode(QToolButton::InstantPopup);
    tree_->addActions(commands);
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TSQLQueryBuilder::ApplyOptions(const TDBAQueryBuilder& options) {
    format_ = {options.Format()->UpperCaseKeywords, options.Format()->Indent};
    // White is the default, which stands for the theme's own colour.
    const auto color = [](TColor chosen) { return chosen == clWhite ? QColor() : ToQColor(chosen); };
    diagram_->SetTableColor(color(options.Palette()->TableClientColor));
    // This reaches the buttons that exist now, including commands the owner has already put in the
    // tool bar; buttons added later are not touched.
    for (QToolButton* button : toolBar_->findChildren<QToolButton*>())
        button->setAutoRaise(options.Style()->FlatButtons);
    for (TClauseGrid* grid : findChildren<TClauseGrid*>()) {
        const bool rows = options.General.testFlag(TDBAQueryBuilder::qboRowSelect);
        grid->setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    }
    // The preview depends on the new format and the boxes take their colour when they are built,
    // so both are shown anew.
    ShowClauses();
}

// Editing ends while the old rows still exist. The assignment may free the query that `current_`
// points to, so Select moves it to the root before any view reads it. Clearing the known fields
// makes the builder ask for them again.
void TSQLQueryBuilder::SetModel(TQueryModel model) {
    EndEditing();
    model_ = std::move(model);
    knownFields_.clear();
    Select(&model_.Root);
}

// The change may alter anything inside the selected query but must not destroy that query, which
// is shown right afterwards.
void TSQLQueryBuilder::Edit(const std::function<void(TBuilderQuery&)>& change) {
    EndEditing();
    change(*current_);
    ShowClauses();
}

void TSQLQueryBuilder::EndEditing() {
    for (TClauseGrid* grid : findChildren<TClauseGrid*>())
        grid->EndEditing();
}

// `attach` takes ownership, puts the query somewhere under the model and returns it there. Editing
// ends first because attaching can add rows to a list that a grid is bound to.
void TSQLQueryBuilder::AddQuery(const std::function<TBuilderQuery&(std::unique_ptr<TBuilderQuery>)>& attach) {
    EndEditing();
    Select(&attach(model_.NewQuery()));
}

// Queries do not know their parent, so the tree is walked and addresses are compared. The result
// is null for the root and for a query outside the model.
TBuilderQuery* TSQLQueryBuilder::ParentOf(const TBuilderQuery& query) {
    TBuilderQuery* found = nullptr;
    model_.Root.Visit([&](const TBuilderQuery& visited, TBuilderQuery* parent) {
        if (&visited == &query)
            found = parent;
    });
    return found;
}

// A subquery takes precedence over a database table of the same name. Its columns are computed
// each time, since any edit can change them, while the fields of a database table are asked for
// once and kept, even if the answer is empty. Without a handler the list is empty and nothing is
// kept.
QStringList TSQLQueryBuilder::FieldsOf(const TBuilderQuery& query, const TQueryTable& table) {
    if (const TBuilderQuery* subquery = query.FindSubquery(table.Name))
        return subquery->ResultNames();
    if (!knownFields_.contains(table.Name) && OnGetTableFields)
        knownFields_.insert(table.Name, OnGetTableFields(table.Name));
    return knownFields_.value(table.Name);
}

// The grids hold this as a function rather than a list, so the choices follow the selected query:
// the fields of its tables in diagram order, then its subqueries.
QStringList TSQLQueryBuilder::Expressions() {
    QStringList expressions;
    for (const TQueryTable& table : current_->Tables) {
        for (const QString& field : FieldsOf(*current_, table))
            expressions += current_->QualifiedField(table, field);
    }
    for (const auto& subquery : current_->Subqueries)
        expressions += subquery->Reference();
    return expressions;
}

// This does not end editing; callers do so beforehand, while the old query still exists.
void TSQLQueryBuilder::Select(TBuilderQuery* query) {
    current_ = query;
    ShowClauses();
    ShowTree();
}

void TSQLQueryBuilder::ShowTree() {
    // Clearing the tree and setting its current item would otherwise run the selection handler,
    // which changes `current_` in the middle of the rebuild.
    const QSignalBlocker silence(tree_);
    tree_->clear();
    // The null entry gives the root query a parent item. The others rely on Visit reaching a
    // parent before its children, or the lookup would find no item.
    QHash<const TBuilderQuery*, QTreeWidgetItem*> items{{nullptr, tree_->invisibleRootItem()}};
    model_.Root.Visit([&](const TBuilderQuery& query, const TBuilderQuery* parent) {
        // Trimming removes the leading space of a query without a set operator.
        auto* item = new QTreeWidgetItem(items.value(parent), {(query.SetOperator + u' ' + query.Name).trimmed()});
        item->setData(0, Qt::UserRole, query.Name);
        items.insert(&query, item);
    });
    tree_->expandAll();
    tree_->setCurrentItem(items.value(current_));
}

void TSQLQueryBuilder::ShowClauses() {
    TBuilderQuery& query = *current_;
    // One member for each column, in the order of the columns in CreateCriteriaGrid; both criteria
    // grids share it.
    const std::vector criterion{&TCriterion::Connective, &TCriterion::Left, &TCriterion::Operator, &TCriterion::Right};
    selection_->Bind(query.Columns, {&TSelectItem::Expression, &TSelectItem::Aggregate, &TSelectItem::Alias});
    criteria_->Bind(query.Where, criterion);
    grouping_->Bind(query.GroupBy, {&TGroupItem::Expression});
    groupCriteria_->Bind(query.Having, criterion);
    sorting_->Bind(query.OrderBy, {&TSortItem::Expression, &TSortItem::Direction});

    // A member of a union cannot be sorted by itself, as ORDER BY applies to the whole union, so
    // its sorting tab is disabled. Only members show the set operator.
    const bool inUnion = !query.SetOperator.isEmpty();
    tabs_->setTabEnabled(tabs_->indexOf(sorting_), !inUnion);
    setOperator_->setVisible(inUnion);
    setOperator_->setCurrentText(query.SetOperator);
    distinct_->setChecked(query.Distinct);
    top_->setText(query.Top);
    diagram_->ShowQuery(&query);
    preview_->setPlainText(GetSQL());
}

// The lighter refresh, for changes that came from a grid or the settings: the grids are not bound
// again, so the one in use is left undisturbed, and the boxes are repainted but not rebuilt.
void TSQLQueryBuilder::RowsChanged() {
    diagram_->viewport()->update();
    preview_->setPlainText(GetSQL());
}

} // namespace morvane
