#include "object_editors/editors/duplicate_dialog.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "editor/sql/sql_edit.h"
#include "gui/common/help.h"
#include "gui/common/messages.h"
#include "gui/manager/dba_form_manager.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/database/server.h"
#include "metadata/database/server_manager.h"
#include "metadata/objects/meta_object.h"
#include "widgets/guard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace morvane {
namespace {

constexpr int kDuplicateHelp = 20011;

QString Lang(const char* key, const char* text) {
    return LookupLangString(key, text);
}

/// Where the copy goes: the owner, or the database when the owner is a namespace that the database does not
/// qualify names by.
TNvObject* CopyContainer(const TMetaObject& object) {
    TNvObject* owner = object.GetRawOwner();
    auto* list = dynamic_cast<TNvObjectList*>(owner);
    TNvObject* container = list ? list->GetOwner() : owner;
    const TMetaDatabase* database = object.GetDatabase();
    if (dynamic_cast<TMetaNameSpace*>(container) && database && !database->QualifyByNameSpace())
        return object.GetDatabase();
    return container;
}

} // namespace

TfmDuplicateSelected::TfmDuplicateSelected(QWidget* owner) : TfmOKDialog(owner) {
    setObjectName("fmDuplicateSelected");
    SetHelpContext(this, kDuplicateHelp);
    auto* top = new QWidget;
    top->setObjectName("pnlTop");
    auto* fields = new QFormLayout(top);
    fields->setContentsMargins(0, 0, 0, 0);
    databases_ = new QComboBox;
    databases_->setObjectName("cbDatabases");
    objectName_ = new QLineEdit;
    objectName_->setObjectName("edObjectName");
    auto* databaseLabel = new QLabel(Lang("langDestDatabase", "&Destination database"));
    databaseLabel->setBuddy(databases_);
    auto* nameLabel = new QLabel(Lang("langObjectName", "&Object name"));
    nameLabel->setBuddy(objectName_);
    fields->addRow(databaseLabel, databases_);
    fields->addRow(nameLabel, objectName_);
    Client()->addWidget(top);
    auto* definitionLabel = new QLabel(Lang("langObjectDefinition", "O&bject definition"));
    definitionLabel->setObjectName("laDefinition");
    Client()->addWidget(definitionLabel);
    definition_ = new TfrmEdit(this);
    definition_->setObjectName("pnlObjectDefinition");
    // The copy's script names objects that the copy does not have yet; a click on a name must not open one.
    definition_->SetHyperlinksEnabled(false);
    definitionLabel->setBuddy(definition_);
    Client()->addWidget(definition_, 1);
    resize(640, 480);

    Connect(databases_, &QComboBox::currentIndexChanged, this, [this](int index) {
        destination_ = index < 0 ? nullptr : databases_->itemData(index).value<TMetaDatabase*>();
    });
    Connect(objectName_, &QLineEdit::textEdited, this, [this](const QString& name) {
        if (TMetaObject* copy = GetCopy()) {
            copy->SetName(name);
            ShowCopyScript();
        }
    });
    OnCloseQuery = [this](TModalResult result) { return CloseQuery(result); };
}

TfmDuplicateSelected::~TfmDuplicateSelected() {
    FreeCopy();
}

void TfmDuplicateSelected::FillDatabases(TMetaDatabase* current) {
    const QSignalBlocker quiet(databases_);
    databases_->clear();
    QList<TMetaDatabase*> databases;
    for (TMetaServer* server : GetServerManager().GetServers().Items<TMetaServer>())
        for (TMetaDatabase* database : server->GetDatabases()->Items<TMetaDatabase>())
            if (database->IsConnected())
                databases.append(database);
    // The source's own database is offered even when no server lists it.
    if (current && current->IsConnected() && !databases.contains(current))
        databases.prepend(current);
    for (TMetaDatabase* database : databases)
        databases_->addItem(database->GetDisplayName(), QVariant::fromValue(database));
    databases_->setCurrentIndex(int(databases.indexOf(current)));
    destination_ = databases.contains(current) ? current : nullptr;
}

void TfmDuplicateSelected::SetSourceObject(TMetaObject& object) {
    source_.SetObject(&object);
    FillDatabases(object.GetDatabase());
    setWindowTitle(RemoveEllipsis(object.GetDescriptionText(acDuplicate)));
    definition_->SetDatabase(object.GetDatabase());
    if (TNvObject* container = CopyContainer(object))
        MakeCopy(*container);
    objectName_->setText(GetCopy() ? GetCopy()->GetName() : QString());
}

void TfmDuplicateSelected::MakeCopy(TNvObject& container) {
    TMetaObject* source = source_.GetObject();
    if (!destination_ || !source)
        return;
    GetFormManager().GetBehaviourManager().RefreshDetails(*source);
    FreeCopy();
    copy_.SetObject(dynamic_cast<TMetaObject*>(source->DuplicateInto(container, false)));
    ShowCopyScript();
}

void TfmDuplicateSelected::ShowCopyScript() {
    MORVANE_ASSERT(GetCopy());
    definition_->SetText(GetCopy()->GetCreateScript());
    definition_->SetModified(false);
}

void TfmDuplicateSelected::FreeCopy() {
    TMetaObject* copy = GetCopy();
    copy_.SetObject(nullptr);
    if (!copy)
        return;
    // The copy stands in its list as a new object that the database lacks; freeing it takes it out.
    if (TNvObjectList* list = copy->GetOwnerList())
        list->Remove(copy);
}

bool TfmDuplicateSelected::CloseQuery(TModalResult result) {
    if (result != mrOk)
        return true;
    if (!destination_) {
        ShowErrorMessage(Lang("langNoDestinationDatabase", "Choose the destination database."));
        return false;
    }
    try {
        destination_->ExecScriptOnHost(definition_->GetText());
        TNvObjectList* list = GetCopy() ? GetCopy()->GetOwnerList() : nullptr;
        FreeCopy();
        if (list)
            GetFormManager().GetBehaviourManager().RefreshDetails(*list);
        return true;
    } catch (const std::exception& error) {
        ShowExceptionMessage(error);
        return false;
    }
}

bool DuplicateObject(TMetaObject& object) {
    TfmDuplicateSelected dialog;
    dialog.SetSourceObject(object);
    return dialog.Execute();
}

} // namespace morvane
