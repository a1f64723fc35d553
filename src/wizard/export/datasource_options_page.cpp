/*
 * Shows a job's export items in an upper grid and, below it, an editable copy of the current
 * item's fields. When the current row changes, the copy is first written back to the item shown so
 * far and then filled from the new one. Field edits reach the item only then or through
 * StoreCurrentItem, so call that before reading the items.
 */
#include "wizard/export/datasource_options_page.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/grids/grid_presentation.h"
#include "jobs/export/export_items.h"
#include "pages/export/export_fields.h"
#include "widgets/layouts.h"
#include "wizard/export/item_controllers.h"

#include <QSplitter>

namespace morvane {

TfrmMVDatasourceOptions::TfrmMVDatasourceOptions(TExportItems& items, QWidget* parent)
    : TfrmBase(parent), controller_(new TEditableExportItemsGUIController(this)),
      list_(NewControl<TfrmCoreGridPresentation>("frmDatasourceList", controller_)),
      fields_(NewControl<TfrmExportFieldsProperties>("frmFields")) {
    controller_->SetAccepter([](TCoreObject& item) { return As<TExportItem>(&item)->HasFields(); });
    controller_->SetCollection(&items);
    // The order matters: shown_ still points to the previous item until ShowFields replaces it.
    list_->OnCurrentChanged = [this] {
        StoreFields();
        ShowFields();
    };

    auto* objects = new TfrmTitled(LookupLangString("langObjects", "Objects"), ObjectImage(262));
    objects->Client()->addWidget(list_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(kSectionSpacing);
    splitter->addWidget(objects);
    splitter->addWidget(fields_);
    splitter->setSizes({200, 300});
    PlaceControl(splitter, this);
}

void TfrmMVDatasourceOptions::SetExportType(int type) {
    controller_->SetExportType(type);
    fields_->SetColumnStates(SupportsColumnWidth(type), SupportsColumnAlign(type));
}

void TfrmMVDatasourceOptions::StoreCurrentItem() {
    // StoreFields ends editing in the field grid only, so an open cell of the upper grid is ended
    // here.
    list_->EndEditing();
    StoreFields();
}

void TfrmMVDatasourceOptions::RefreshList() {
    // With shown_ cleared, StoreFields returns at once if the refresh changes the current row, so
    // an outdated copy cannot overwrite the item's fields.
    shown_ = nullptr;
    controller_->Refresh();
    ShowFields();
}

// By name, since an edited query may have given the item other fields meanwhile.
void TfrmMVDatasourceOptions::StoreFields() {
    if (!shown_)
        return;
    fields_->EndEditing();
    for (const TExportField* edited : fields_->Fields()) {
        // If the copy holds fields a and b and the item now has a and c, only a is written back; b
        // is skipped and c stays as it is.
        if (TExportField* field = shown_->Fields().FindByName(edited->Name())) {
            field->Assign(*edited);
            shown_->SetFieldExported(*field, fields_->IsFieldChecked(edited));
        }
    }
}

void TfrmMVDatasourceOptions::ShowFields() {
    shown_ = As<TExportItem>(list_->CurrentObject());
    if (!shown_) {
        fields_->Fields().Clear();
        return;
    }
    fields_->Fields().Assign(shown_->Fields());
    for (const TExportField* field : fields_->Fields())
        fields_->SetFieldChecked(field, shown_->IsFieldExported(*field));
}

} // namespace morvane
