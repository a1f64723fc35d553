/*
 * Lets the user gather database objects in a grid with Add and Remove actions. The grid shows
 * selected_ itself, so changes made through the actions or by a caller of Selected() work on the
 * same list. AddSources asks the form manager for objects and filters what it offers;
 * RemoveSources takes out the highlighted rows.
 */
#include "wizard/common/source_selection.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/common/menus.h"
#include "gui/grids/grid_presentation.h"
#include "gui/manager/dba_form_manager.h"
#include "widgets/icons.h"
#include "widgets/layouts.h"

#include <QPushButton>
#include <QTableView>

namespace morvane {
namespace {

constexpr int kSourcesImage = 35;

} // namespace

TfrmSourceSelection::TfrmSourceSelection(TMetaDatabase& database, TNvClassList classes,
                                         std::function<bool(TMetaObject&)> offered, QWidget* parent)
    : TfrmTitled(LookupLangString("langDataSources", "Data sources"), ObjectImage(kSourcesImage), parent),
      database_(database), classes_(std::move(classes)), offered_(std::move(offered)),
      list_(NewControl<TfrmCoreGridPresentation>("frmSources", new TCoreGuiController)) {
    AddColumns();
    // The controller gets a pointer to the member list, not a list of its own, which is why the
    // destructor has to delete the grid first.
    list_->Controller().SetCollection(&selected_);
    list_->SetMultiSelect(true);
    list_->SetEmptyText(LookupLangString("langClickAddHereToAddDataSources", "Click Add to add data sources"));
    Client()->addWidget(list_);
    AddActions();
    // Comes after AddActions, so the frame's actions exist when the grid's view gets its context
    // menu.
    UseContextMenuFor(list_->View());
}

TfrmSourceSelection::~TfrmSourceSelection() {
    // The grid goes before the list that it shows.
    delete list_;
}

void TfrmSourceSelection::AddColumns() {
    list_->Controller().AddColumn<TMetaObject>(
        {.Name = "name",
         .Caption = LookupLangString("langName", "Name"),
         .Get = [](TMetaObject& source) { return source.GetDisplayName(); },
         .Image = [](TMetaObject& source) { return ObjectImage(source.GetImageIndex()); }});
    list_->Controller().AddColumn<TMetaObject>(
        {"object_type", LookupLangString("langType", "Type"),
         [](TMetaObject& source) { return source.GetDescriptionText(acClassCaption); }});
}

void TfrmSourceSelection::AddActions() {
    TAction* add = FrameActions().Add({"aAddSources",
                                       LookupLangString("angAddDataSources", "Add data sources..."),
                                       [this] { AddSources(); },
                                       {},
                                       ThemeIcon("list-add"),
                                       Qt::Key_Insert});
    // The second function is the condition for the action: it holds only while at least one row is
    // highlighted.
    TAction* remove = FrameActions().Add(
        {"aRemove", LookupLangString("langRemove", "Remove"), [this] { RemoveSources(); },
         [this] { return !list_->SelectedObjects().isEmpty(); }, ThemeIcon("list-remove"), Qt::Key_Delete});
    QHBoxLayout* buttons = NewRow();
    buttons->addWidget(NewActionButton(add, this));
    buttons->addStretch();
    buttons->addWidget(NewActionButton(remove, this));
    Client()->addLayout(buttons);
}

void TfrmSourceSelection::AddSources() {
    const std::vector<TMetaObject*> chosen =
        GetDBAFormManager().SelectObjects(database_, classes_, [this](TMetaObject& source) {
            // Objects already in the list are not offered, which keeps each one single. An empty
            // offered_ must be tested before the call, since calling an empty std::function
            // throws.
            return !selected_.Contains(&source) && (!offered_ || offered_(source));
        });
    // One update scope spans the whole loop, so that the additions count as a single change of the
    // list.
    const TUpdateScope update(selected_);
    for (TMetaObject* source : chosen)
        selected_.Add(source);
}

void TfrmSourceSelection::RemoveSources() {
    const TUpdateScope update(selected_);
    // SelectedObjects() means the rows highlighted in the grid, while selected_ holds all the
    // sources that were picked.
    for (TCoreObject* source : list_->SelectedObjects())
        selected_.Remove(source);
}

} // namespace morvane
