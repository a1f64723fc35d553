/*
 * Adapts the shared compile-object editor to tables, users, databases and servers by overriding
 * its hooks. Most overrides call the base version first and then adjust what it left; table page
 * restoring and the user's content refresh do work before that call too. Refreshes drive the
 * state: actions and pages are built hidden in the constructors and shown once the current object
 * is known to support them. The database and server editors share one filter that drops servers
 * without databases, and the server editor takes its object from the database selector.
 */
#include "object_editors/editors/special_editors.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/forms/nav_child.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/objects/items_frame.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/server.h"
#include "metadata/properties/value_properties.h"
#include "metadata/security/user.h"
#include "object_editors/editors/data_page.h"
#include "object_editors/privileges/grants_frames.h"
#include "settings/option_groups/dba_settings.h"
#include "widgets/action.h"
#include "widgets/layouts.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace morvane {
namespace {

// Reads a text by its key; the English text beside it is passed along as the default.
QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// The values of Objects.Tables.InitTab that choose a page.
enum TInitialTableTab { itStored = 0, itProperties = 1, itData = 2, itPropertiesToo = 3 };

} // namespace

TfmTableEditor::TfmTableEditor(TDBACoreClassManager& classManager) : TfmDBCompileObject(classManager) {
    if (TAction* configure = ObjectActions().Find("aConfigure")) {
        configure->setText(Lang("langConfigureTableEditor", "Configure table editor"));
        configure->setToolTip(configure->text());
    }
    // The data page is shown from the start, in keeping with KeepsDataPage.
    SetPageVisible(DataPage(), true);
    showDetails_ = ObjectActions().Add({"aShowDetails",
                                        Lang("langShowHideDetails", "Show/Hide details"),
                                        [this] {
                                            // One action toggles: open details are closed,
                                            // otherwise they are opened for the current object.
                                            // Without an object the second branch does nothing.
                                            if (Data().HasDetails())
                                                Data().CloseDetails();
                                            else if (GetCurrentObject())
                                                Data().ShowDetails(*GetCurrentObject());
                                        },
                                        {},
                                        MenuImage(79),
                                        {},
                                        0,
                                        "7_Data"});
    showDetails_->setVisible(false);
    // First in the Data Management group.
    for (QObject* holder : DataAction("aGenerateQuery")->associatedObjects())
        if (auto* group = qobject_cast<TNavGroup*>(holder)) {
            // AddAction comes before the move, since an item must be in the group before it can go
            // to position 0. The loop covers each navigation group that holds aGenerateQuery and
            // skips its other holders, such as menus.
            group->AddAction(showDetails_);
            MoveNavItem(*group, *showDetails_, 0);
        }
    // Runs when the data page reports that it has opened, and opens the details by itself if the
    // option asks for it. The object is looked up at that moment, not captured, because the editor
    // may have moved to another one.
    Data().OnOpened = [this] {
        if (GetDBAProperties().Objects()->Tables()->ShowDetailsByDefault && GetCurrentObject())
            Data().ShowDetails(*GetCurrentObject());
    };
}

void TfmTableEditor::UpdateObjectActions() {
    TfmDBCompileObject::UpdateObjectActions();
    const TMetaObject* object = GetCurrentObject();
    // Details need three things: an object, its data on screen, and keys that refer to it.
    // HasReferencingKeys takes a reference, so the null test has to stay first.
    const bool enabled = object && IsDataShown() && TObjectDataPage::HasReferencingKeys(*object);
    showDetails_->setEnabled(enabled);
    showDetails_->setVisible(enabled);
}

void TfmTableEditor::ConfigureEditor() {
    GetFormManager().ShowOptionsPage(4010);
}

// The option overrides the remembered page by writing its index before the base class restores it.
// With 1 or 3 the Properties page wins, with 2 the Data page; 0 or an unknown value keeps the
// remembered index.
void TfmTableEditor::RestoreActivePage() {
    switch (GetDBAProperties().Objects()->Tables()->InitTab) {
    case itProperties:
    case itPropertiesToo: StoredPageIndex() = Pages().indexOf(&PropertiesPage()); break;
    case itData: StoredPageIndex() = Pages().indexOf(&DataPage()); break;
    default: break;
    }
    TfmDBCompileObject::RestoreActivePage();
}

TfmUserEditor::TfmUserEditor(TDBACoreClassManager& classManager) : TfmDBCompileObject(classManager) {
    DatabaseSelector().SetServerMode(true);
    tsOwnObjects_ = new QWidget;
    tsOwnObjects_->setObjectName("tsOwnObjects");
    // The page gets its layout here, and RefreshContent later adds the list to it. Until then the
    // page is empty.
    NewColumn(tsOwnObjects_);
    Pages().insertTab(Pages().indexOf(&DependenciesPage()), tsOwnObjects_, ObjectImage(129),
                      Lang("langOwnObjectsPage", "Objects"));
    SetPageVisible(*tsOwnObjects_, false);
    changePassword_ = ObjectActions().Add({"aChangePassword",
                                           Lang("langChangePassword", "Change Password"),
                                           [this] { ChangePassword(); },
                                           {},
                                           MenuImage(404)});
    changePassword_->setVisible(false);
    GeneralGroup()->AddAction(changePassword_);
    ArrangeNavItems(*GeneralGroup(), {"aChangePassword"});
}

TfmUserEditor::~TfmUserEditor() {
    // The list goes first, before the base class takes down the pages. Qt removes a deleted child
    // from its parent, so the page does not delete it again. Deleting null is harmless when the
    // page was never visited.
    delete ownObjects_;
}

ISecureObject* TfmUserEditor::Secure() const {
    return dynamic_cast<ISecureObject*>(GetCurrentObject());
}

// True for a user that is not locked against renaming and has a list of own objects. A null or
// different object fails the cast and gives false. RefreshContent relies on this check for its
// static_cast.
bool TfmUserEditor::CanOwnObjects() const {
    const auto* user = dynamic_cast<const TMetaUser*>(GetCurrentObject());
    return user && !user->IsRenameLocked() && user->GetOwnObjects();
}

void TfmUserEditor::ChangePassword() {
    ISecureObject* secure = Secure();
    TMetaPassword* password = secure ? secure->GetPassword() : nullptr;
    // Objects without a password leave here, as does a cancelled dialog below, so neither marks
    // the editor as modified.
    if (!password)
        return;
    QString text;
    if (!GetDBAFormManager().ShowPasswordDialog(text))
        return;
    password->SetPassword(text);
    UpdateModifiedState(true);
}

void TfmUserEditor::ObjectChanged() {
    TfmDBCompileObject::ObjectChanged();
    SetPageVisible(*tsOwnObjects_, CanOwnObjects());
}

void TfmUserEditor::RefreshContent() {
    // The list exists only while its page is the current one. Leaving the page drops it at the
    // next refresh, and coming back builds a new one.
    const bool onOwnObjects = Pages().currentWidget() == tsOwnObjects_;
    if (!onOwnObjects && ownObjects_) {
        delete ownObjects_;
        ownObjects_ = nullptr;
    }
    TfmDBCompileObject::RefreshContent();
    const bool changeable = Secure() && Secure()->GetPassword();
    changePassword_->setEnabled(changeable);
    changePassword_->setVisible(changeable);
    // Beyond this point the page is in front and the object is a TMetaUser with a list.
    if (!onOwnObjects || !CanOwnObjects())
        return;
    TNvObjectList* list = static_cast<TMetaUser*>(GetCurrentObject())->GetOwnObjects();
    if (!ownObjects_) {
        ownObjects_ = new TfrmOwnObjectsPresentation(tsOwnObjects_);
        tsOwnObjects_->layout()->addWidget(ownObjects_);
    }
    // The same list only has its items refreshed; SetObjectList is for a new frame or another
    // user.
    if (ownObjects_->GetObjectList() == list)
        ownObjects_->RefreshItems();
    else
        ownObjects_->SetObjectList(list);
}

void TfmUserEditor::DatabaseChanged() {
    auto* grants = dynamic_cast<TfrmActiveGrants*>(GrantsFrame());
    auto* server = dynamic_cast<TMetaServer*>(GetCurrentDatabaseObject());
    if (!grants || !server) {
        TfmDBCompileObject::DatabaseChanged();
        return;
    }
    // The base call must not fill the grants while their database is still the old one. The lock
    // holds that back until the database is chosen below, and the final Refresh fills them.
    grants->LockFill();
    TfmDBCompileObject::DatabaseChanged();
    grants->UnlockFill();
    TMetaDatabase* connected = nullptr;
    // The first connected database wins: with A closed and B and C connected, B is taken. If none
    // is connected, the grants get null.
    for (TMetaDatabase* database : server->GetDatabases()->Items<TMetaDatabase>())
        if (database->IsConnected()) {
            connected = database;
            break;
        }
    grants->SetDatabase(connected);
    grants->Refresh();
}

TfmDBEditor::TfmDBEditor(TDBACoreClassManager& classManager) : TfmDBCompileObject(classManager) {
    DatabaseSelector().SetListConnectedChildren(false);
}

// A database that is not connected is refused without asking the base class. Objects of other
// kinds go on to the base rules.
bool TfmDBEditor::AcceptsTreeObject(TNvObject& object) const {
    const auto* database = dynamic_cast<const TMetaDatabase*>(&object);
    return (!database || database->IsConnected()) && TfmDBCompileObject::AcceptsTreeObject(object);
}

bool TfmDBEditor::IsServerVisible(const TNvObject& object) {
    return HoldsDatabases(object) && TfmDBCompileObject::IsServerVisible(object);
}

// Objects that are not servers pass, so callers can apply this to any node and let the base class
// decide the rest.
bool HoldsDatabases(const TNvObject& object) {
    const auto* server = dynamic_cast<const TMetaServer*>(&object);
    return !server || server->HasDatabases();
}

TfmServerEditor::TfmServerEditor(TDBACoreClassManager& classManager) : TfmDBCompileObject(classManager) {
    // The object follows the database selector, so a second selector would have nothing to choose.
    ObjectSelector().setVisible(false);
    DatabaseSelector().SetServerMode(true);
}

void TfmServerEditor::DatabaseChanged() {
    TfmDBCompileObject::DatabaseChanged();
    // The selector may hold a server or an object below one; in the second case its server is
    // taken.
    auto* server = dynamic_cast<TMetaServer*>(GetCurrentDatabaseObject());
    if (!server)
        if (TMetaObject* object = GetCurrentDatabaseObject())
            server = object->GetServer();
    // Setting the object only when it differs avoids loading the same server again at each change.
    if (server && server != GetCurrentObject())
        SetCurrentObject(server);
}

bool TfmServerEditor::IsServerVisible(const TNvObject& object) {
    return HoldsDatabases(object) && TfmDBCompileObject::IsServerVisible(object);
}

void TfmServerEditor::UpdateObjectActions() {
    TfmDBCompileObject::UpdateObjectActions();
    // This has to follow the base update, which could otherwise switch Compile on again.
    CompileAction().setEnabled(false);
    CompileAction().setVisible(false);
}

} // namespace morvane
