/*
 * Turns a query text into a view by way of a temporary view object in the default name space. The
 * dialog edits that object, ApplyChanges writes the input into it, and its change script goes to
 * the text command the user chose. The object is then removed again, and the list it belonged to
 * is refreshed to read what the command created.
 */
#include "object_editors/wizards/view_from_sql.h"

#include "core/localization/localizer.h"
#include "gui/forms/dialog.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/objects/meta_object_list.h"
#include "metadata/tables/view.h"
#include "object_editors/properties/object_properties.h"
#include "widgets/guard.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace morvane {

// schema_ is created inside pnlSchema_, so the panel must stay declared before it in the class.
TfrmGenerateViewFromSQL::TfrmGenerateViewFromSQL(TMetaView& view, TMetaDatabase& database, QWidget* parent)
    : TfrmGenerateCustomScript(parent), view_(view), database_(database), pnlSchema_(new QWidget(this)),
      schema_(CreateFrame<TfrmMetaObjectComboBox>(pnlSchema_)) {
    pnlSchema_->setObjectName("pnlSchema");
    auto* row = new QFormLayout(pnlSchema_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(LookupLangString("langSchema", "Schema"), pnlSchema_);
    label->setObjectName("laSchema");
    label->setBuddy(schema_->Box());
    row->addRow(label, schema_);
    schema_->SetDatabase(&database, TMetaNameSpace::StaticClass());
    schema_->SetSelectedObject(database.GetDefaultNameSpace());
    // ApplyChanges tests the same condition, so a hidden schema box never moves the view.
    pnlSchema_->setVisible(database.QualifyByNameSpace());
    GenerationOptions()->addWidget(pnlSchema_);

    TfrmCustomObjectProperties* frame = GetFormManager().CreateObjectPropertiesFrame(view, this);
    properties_ = dynamic_cast<TfrmObjectProperties*>(frame);
    // A frame of another class is of no use here and is deleted. properties_ then stays null,
    // IsValid answers true, and ApplyChanges skips the properties.
    if (!properties_) {
        delete frame;
        return;
    }
    properties_->SetTitleVisible(false);
    properties_->SetObject(&view);
    GenerationOptions()->addWidget(properties_, 1);
}

bool TfrmGenerateViewFromSQL::IsValid() const {
    return !properties_ || properties_->IsInputComplete();
}

void TfrmGenerateViewFromSQL::ApplyChanges() {
    if (properties_)
        properties_->ApplyToObject();
    if (database_.QualifyByNameSpace())
        view_.MoveToContainer(dynamic_cast<TMetaObject*>(schema_->GetSelectedObject()));
}

bool CreateViewFromSQL(const QString& text, TMetaDatabase& database) {
    TMetaNameSpace* space = database.GetDefaultNameSpace();
    TMetaViews* views = space ? space->GetViews() : nullptr;
    if (!views)
        return false;
    auto* view = As<TMetaView>(views->AddNew());
    view->SetDefinition(text);
    view->AssignDefaultName();
    TMetaObjectList* target = nullptr;
    bool confirmed = false;
    RunGuarded([&] {
        TfrmGenerateViewFromSQL frame(*view, database);
        frame.Initialize();
        if (!ExecuteFrameDialog(QApplication::activeWindow(),
                                LookupLangString("langCreateViewFromSQL", "Create view from SQL"), frame))
            return;
        // Set before the work starts, so the result is true even if applying the changes or the
        // command raises.
        confirmed = true;
        frame.ApplyChanges();
        // Taken after ApplyChanges, which may have moved the view to another schema, and kept
        // because the view leaves this list before the refresh.
        target = dynamic_cast<TMetaObjectList*>(view->GetOwnerList());
        GetDBAFormManager().PerformTextCommand(view->GetChangeScript(),
                                               TDBAFormManager::TTextCommand(frame.GetCommand()), &database);
    });
    // The view only described the statement: it goes however the dialog ended, before the list reads what the
    // statement made. RunGuarded has caught whatever failed.
    if (TNvObjectList* list = view->GetOwnerList())
        list->Remove(view);
    // target is still null when ApplyChanges raised, and then nothing is refreshed.
    if (confirmed && target)
        RunGuarded([target] { target->Refresh(rfDetails); });
    return confirmed;
}

} // namespace morvane
