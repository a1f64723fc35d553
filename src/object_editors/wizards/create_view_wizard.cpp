/*
 * Lets a user build a view from the columns of existing tables and views. A change of the source
 * selector goes through ShowContainer to the frame that offers the columns, and the columns
 * included there are the shared state from which the rest is derived. Entering the filter page
 * rebuilds the view's columns and the filter's fields from them, keeping the conditions that still
 * apply. At the end BeforeReady fills the columns once more and stores the statement that
 * BuildSelect has BuildViewSelect assemble.
 */
#include "object_editors/wizards/create_view_wizard.h"

#include "core/localization/localizer.h"
#include "gui/grids/data_grid/filter_builder.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/tables/field.h"
#include "metadata/tables/table.h"
#include "metadata/tables/view.h"
#include "object_editors/wizards/add_fields_frame.h"
#include "object_editors/wizards/view_select.h"
#include "widgets/guard.h"
#include "widgets/layouts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace morvane {
namespace {

TMetaDatabase* DatabaseOf(const TMetaObject& object) {
    return object.GetDatabase();
}

// A container without a field list is left alone. Both callers wrap this in RunGuarded, so a load
// that fails does not break off what they do next.
void EnsureColumnsLoaded(TMetaFieldContainer& container) {
    if (container.GetFields())
        GetFormManager().GetBehaviourManager().EnsureLoaded(*container.GetFields());
}

} // namespace

// The page builders run in the initialiser list and assign frmBasedOn_, frmFields_ and cxFilter_,
// which are declared after the page pointers. Those members must stay without default initialisers
// in the class, as these would run afterwards and overwrite the pointers.
TfmCreateViewWiz::TfmCreateViewWiz(QWidget* owner)
    : TfmCreateMetaObjectWizard(owner, false), tsFields_(CreateFieldsPage()), tsWhere_(CreateWherePage()) {
    setObjectName("fmCreateViewWiz");
    chGenerateWhere_ = new QCheckBox(
        LookupLangString("langGenerateWhereInsteadOfJoins", "Generate WHERE clauses instead of JOINs"), &BeginPage());
    chGenerateWhere_->setObjectName("chGenerateWhere");
    // Below the name and the place, above the stretch that ends the page.
    auto* column = static_cast<QVBoxLayout*>(BeginPage().layout());
    // The cast above is unchecked, so the inherited page must have a QVBoxLayout. With four items
    // in it, the stretch being the last, the box goes in at index 3.
    column->insertWidget(column->count() - 1, chGenerateWhere_);
    SetPageCommentTemplate(tsFields_,
                           LookupLangString("langSelectFieldsForView", "Select fields to include in the view"));
    SetPageCommentTemplate(&OptionsPage(), LookupLangString("langSpecifyOptions", "Specify %s options"));
    SetPageCommentTemplate(tsWhere_, LookupLangString("langSpecifyWhere", "Specify the WHERE condition"));
    // The fields page comes before the filter page because the filter is prepared from the
    // included columns.
    for (QWidget* page : {&BeginPage(), tsFields_, &OptionsPage(), tsWhere_, &SubItemsPage(), &FinishPage()})
        AddStandardPage(page);
}

QWidget* TfmCreateViewWiz::CreateFieldsPage() {
    auto* page = new QWidget;
    page->setObjectName("tsFields");
    QVBoxLayout* column = NewColumn(page);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    frmBasedOn_ = CreateFrame<TfrmSelectMetaObject>(page);
    frmBasedOn_->setObjectName("frmBasedOn");
    auto* label = new QLabel(LookupLangString("langBasedOn", "Based on"), page);
    label->setObjectName("laBasedOn");
    label->setBuddy(frmBasedOn_);
    form->addRow(label, frmBasedOn_);
    column->addLayout(form);
    frmFields_ = CreateFrame<TfrmAddFields>(page);
    frmFields_->setObjectName("frmFields");
    column->addWidget(frmFields_, 1);
    // CanGoNext depends on the number of included columns, so the actions are updated after an
    // addition and, by the copy below, after a removal.
    frmFields_->OnItemAdded = [this] { BaseActions().Update(); };
    frmFields_->OnItemRemoved = frmFields_->OnItemAdded;
    // An object that is no field container casts to null, which ShowContainer passes on as "no
    // source".
    frmBasedOn_->OnChange = [this](TfrmSelectMetaObject&, TNvObject* object) {
        ShowContainer(dynamic_cast<TMetaFieldContainer*>(object));
    };
    return page;
}

QWidget* TfmCreateViewWiz::CreateWherePage() {
    auto* page = new QWidget;
    page->setObjectName("tsWhere");
    cxFilter_ = new TfrmFilterBuilder(page);
    cxFilter_->setObjectName("cxFilter");
    // The fields are named by their SQL names already.
    cxFilter_->NameWriter = [](const QString& name) { return name; };
    NewColumn(page)->addWidget(cxFilter_);
    // For a numeric column "12" becomes the integer 12, "1.5" fails as an integer and becomes the
    // real 1.5, and "abc" stays text. The integer is tried first because a double would round very
    // large whole numbers. A field missing from numericFields_ counts as not numeric.
    cxFilter_->ConvertValue = [this](const QString& field, const QString& text) {
        if (numericFields_.value(field)) {
            bool number = false;
            const qint64 whole = text.toLongLong(&number);
            if (number)
                return TValue(whole);
            const double real = text.toDouble(&number);
            if (number)
                return TValue(real);
        }
        return TValue(text);
    };
    return page;
}

// Null while there is no new object or when it is not a view, so callers have to test the result.
TMetaView* TfmCreateViewWiz::NewView() const {
    return dynamic_cast<TMetaView*>(GetNewObject());
}

void TfmCreateViewWiz::NewObjectChanged() {
    TfmCreateMetaObjectWizard::NewObjectChanged();
    // Every dialect of the model writes joins, so the box starts unticked and may be ticked.
    chGenerateWhere_->setEnabled(true);
    chGenerateWhere_->setChecked(false);
}

void TfmCreateViewWiz::RootChanged() {
    TfmCreateMetaObjectWizard::RootChanged();
    frmFields_->SetQualifiedMode(false);
    frmFields_->SetContainer(nullptr);
    frmFields_->SetQualifiedMode(true);
    TMetaDatabase* database = GetDatabase();
    frmBasedOn_->ClearObjectClasses();
    frmBasedOn_->AddObjectClass(TMetaTable::StaticClass());
    frmBasedOn_->AddObjectClass(TMetaView::StaticClass());
    const TNvObject* self = GetNewObject();
    // Keeps the new view from being its own source. The lambda compares with the pointer taken at
    // this call, so it does not follow a later change of the new object by itself.
    frmBasedOn_->SetOnFilterObject([self](TNvObject& object) { return &object != self; });
    frmBasedOn_->SetRootObject(database);
    SelectFirstSource();
}

// Prefers the first table of the root name space, or of the default one when the root is something
// else, and then the first view other than the new one. Without a candidate both frames are given
// null.
void TfmCreateViewWiz::SelectFirstSource() {
    TMetaDatabase* database = GetDatabase();
    auto* space = dynamic_cast<TMetaNameSpace*>(GetRoot());
    if (!space && database)
        space = database->GetDefaultNameSpace();
    TMetaFieldContainer* first = nullptr;
    if (space && space->GetTables() && !space->GetTables()->IsEmpty())
        first = As<TMetaFieldContainer>(space->GetTables()->GetItem(0));
    if (!first && space && space->GetViews()) {
        for (TMetaView* view : space->GetViews()->Items<TMetaView>())
            if (view != GetNewObject()) {
                first = view;
                break;
            }
    }
    frmBasedOn_->SetSelectedObject(first);
    ShowContainer(first);
}

void TfmCreateViewWiz::ShowContainer(TMetaFieldContainer* container) {
    // The selector is set only when it shows something else, so a call that comes from its own
    // OnChange does not set it again.
    if (frmBasedOn_->GetSelectedObject() != container)
        frmBasedOn_->SetSelectedObject(container);
    // A failed load is caught here, and the container is still handed to the frame below.
    RunGuarded([&] {
        if (container)
            EnsureColumnsLoaded(*container);
    });
    frmFields_->SetContainer(container);
}

// At least one column must be included to leave the fields page, since BuildViewSelect raises for
// none. On the filter page the inherited test is not asked.
bool TfmCreateViewWiz::CanGoNext() const {
    if (ActivePage() == tsFields_)
        return frmFields_->GetIncludedCount() > 0;
    if (ActivePage() == tsWhere_)
        return !IsLastPage();
    return TfmCreateMetaObjectWizard::CanGoNext();
}

// The view's own column list is kept out of the sub-items: FillViewColumns clears and refills it,
// so edits made there would be lost.
bool TfmCreateViewWiz::AcceptSubItemList(const TNvObjectList& list) const {
    const TMetaView* view = NewView();
    return (!view || &list != view->GetFields()) && TfmCreateMetaObjectWizard::AcceptSubItemList(list);
}

void TfmCreateViewWiz::PageEntered(QWidget* page) {
    TfmCreateMetaObjectWizard::PageEntered(page);
    if (page == tsWhere_)
        PrepareFilter();
}

void TfmCreateViewWiz::FillViewColumns() {
    TMetaView* view = NewView();
    if (!view || !view->GetFields())
        return;
    TMetaFields& columns = *view->GetFields();
    // This runs on each entry to the filter page and again in BeforeReady; without clearing, the
    // columns would pile up.
    columns.Clear();
    for (int index = 0; index < frmFields_->GetIncludedCount(); ++index) {
        const TMetaField* source = frmFields_->GetIncludedField(index);
        if (!source)
            continue;
        TNvObject* column = columns.AddNew();
        // Columns of different sources may share a name, such as ID, so the name is made unique
        // within the view.
        column->SetName(columns.MakeUniqueName(source->GetName()));
    }
}

namespace {

/// The conditions on the offered fields; one on a field that is no longer offered goes, rather than being taken for
/// a condition on another.
TFilterGroup KeepOffered(const TFilterGroup& group, const QStringList& offered) {
    TFilterGroup kept{group.Join, {}, {}};
    for (const TFilterCondition& condition : group.Conditions)
        if (offered.contains(condition.FieldName, Qt::CaseInsensitive))
            kept.Conditions.push_back(condition);
    // A nested group left with nothing is dropped. From "A and (B or C)" with only A offered, the
    // condition on A alone remains.
    for (const TFilterGroup& nested : group.Groups)
        if (TFilterGroup inner = KeepOffered(nested, offered); !inner.IsEmpty())
            kept.Groups.push_back(std::move(inner));
    return kept;
}

} // namespace

void TfmCreateViewWiz::PrepareFilter() {
    FillViewColumns();
    // Read before SetFields replaces the fields, so that the conditions entered on an earlier
    // visit can be put back at the end.
    const TFilterGroup kept = cxFilter_->Filter();
    numericFields_.clear();
    QStringList names;
    QStringList captions;
    std::vector<TMetaFieldContainer*> sources;
    for (int index = 0; index < frmFields_->GetIncludedCount(); ++index) {
        const TMetaField* column = frmFields_->GetIncludedField(index);
        auto* source = column ? column->FindOwnerOfClass<TMetaFieldContainer>() : nullptr;
        if (source && std::ranges::count(sources, source) == 0)
            sources.push_back(source);
    }
    for (TMetaFieldContainer* source : sources) {
        RunGuarded([&] { EnsureColumnsLoaded(*source); });
        const TMetaDatabase* database = DatabaseOf(*source);
        // Offers all columns of a source, not just the included ones, so the view can filter by a
        // column it does not show.
        for (const TMetaField* column : source->GetFields()->Items<TMetaField>()) {
            const QString name = database->GetObjectSQLName(*column, true);
            names << name;
            captions << database->QualifyName(*source) + "." + column->GetName();
            // The key has to be the same string as the field name given to the filter, because
            // ConvertValue looks it up by that name.
            numericFields_[name] = column->IsNumericType();
        }
    }
    cxFilter_->SetFields(names, captions);
    cxFilter_->SetFilter(KeepOffered(kept, names));
}

QString TfmCreateViewWiz::BuildSelect() const {
    TViewSelectRequest request;
    for (int index = 0; index < frmFields_->GetIncludedCount(); ++index)
        if (TMetaField* column = frmFields_->GetIncludedField(index))
            request.Columns.push_back(column);
    request.GenerateWhere = chGenerateWhere_->isChecked();
    request.Filter = cxFilter_->FilterText();
    return BuildViewSelect(request);
}

bool TfmCreateViewWiz::BeforeReady() {
    TMetaView* view = NewView();
    if (!view)
        return true;
    // Filled here as well, so that the columns do not depend on the filter page having been
    // entered.
    FillViewColumns();
    view->SetDefinition(BuildSelect());
    return true;
}

} // namespace morvane
