#include "object_editors/properties/object_properties.h"

#include "core/localization/localizer.h"
#include "gui/common/images.h"
#include "gui/manager/dba_form_manager.h"
#include "gui/manager/form_manager.h"
#include "gui/manager/password_dialog.h"
#include "gui/objects/meta_tree_lists.h"
#include "metadata/database/database.h"
#include "metadata/database/name_space.h"
#include "metadata/dialect/class_manager.h"
#include "metadata/dialect/dictionary.h"
#include "metadata/objects/refresh.h"
#include "metadata/properties/data_type.h"
#include "metadata/properties/properties.h"
#include "metadata/properties/value_properties.h"
#include "metadata/security/user.h"
#include "object_editors/properties/key_column_pickers.h"
#include "widgets/property_grid.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace morvane {
namespace {

const TDBACoreDictionary* DictionaryOf(const TMetaObject* object) {
    return object && object->GetDatabase() ? &GetDBACoreClassManager().GetDictionary() : nullptr;
}

} // namespace

TfrmObjectProperties::TfrmObjectProperties(QWidget* parent) : TfrmGridObjectProperties(parent) {
    Grid().OnChange = [this](const QString& name) {
        RowEdited(name);
        const TMetaObject* object = GetMetaObject();
        // A live row has written the value already, so there is nothing to compare it with.
        if (name != u"vrComment" || !object || !object->IsCommentable() || AppliesImmediately()) {
            MarkModified();
            return;
        }
        // A comment typed back to the stored one is no change of its own.
        MarkValueEdited(Grid().Value(name).toString() != object->GetComment());
    };
}

TMetaObject* TfrmObjectProperties::GetMetaObject() const {
    return dynamic_cast<TMetaObject*>(Object());
}

TMetaDatabase* TfrmObjectProperties::GetDatabase() const {
    const TMetaObject* object = GetMetaObject();
    return object ? object->GetDatabase() : nullptr;
}

bool TfrmObjectProperties::IsNewObject() const {
    const TMetaObject* object = GetMetaObject();
    return object && object->IsNew();
}

ISecureObject* TfrmObjectProperties::SecureObject() const {
    return dynamic_cast<ISecureObject*>(Object());
}

void TfrmObjectProperties::AttachObject() {
    password_.clear();
    confirmation_.clear();
    TfrmGridObjectProperties::AttachObject();
    // A name is typed in the letter case that the database's profile asks for, as in the creation wizard.
    auto* name = qobject_cast<QLineEdit*>(Grid().Editor("vrName"));
    auto* tools = dynamic_cast<TDBAFormManager*>(&GetFormManager());
    if (name && tools && GetMetaObject())
        tools->SetEditCharCaseForObject(*name, *GetMetaObject());
}

std::vector<TPropertyRow> TfrmObjectProperties::CreateRows() {
    std::vector<TPropertyRow> rows;
    if (!GetMetaObject())
        return rows;
    Grid().SetHeaderWidth(GetHeaderWidth());
    AddCommonRows(rows);
    AddPropertySetRows(rows);
    TPropertyRow additional = CategoryRow(GetMetaObject()->GetClassLocalizedCaption());
    additional.Name = "vcAdditional";
    rows.push_back(std::move(additional));
    AddAdditionalRows(rows);
    AddPasswordRows(rows);
    return rows;
}

void TfrmObjectProperties::AddCommonRows(std::vector<TPropertyRow>& rows) {
    TMetaObject& object = *GetMetaObject();
    const TDBACoreDictionary* dictionary = DictionaryOf(&object);
    TPropertyRow general = CategoryRow(LookupLangString("langCommon", "Common"));
    general.Name = "vcGeneral";
    rows.push_back(std::move(general));

    const QStringList allowedNames = object.GetNameSuggestions();
    if (allowedNames.isEmpty()) {
        rows.push_back({"vrName", LookupLangString("langName", "Name"), TRowKind::Text,
                        [&object] { return object.GetName(); },
                        [&object](const QVariant& name) { object.SetName(name.toString().trimmed()); }});
    } else {
        rows.push_back(
            {"vrName", LookupLangString("langName", "Name"), TRowKind::Choice,
             [&object, allowedNames] { return std::max<int>(0, allowedNames.indexOf(object.GetName())); },
             [&object, allowedNames](const QVariant& index) { object.SetName(allowedNames.value(index.toInt())); },
             allowedNames});
    }
    rows.back().Enabled = [this, &object] {
        return object.IsNew() || GetFormManager().GetBehaviourManager().CanRename(object);
    };

    const QString ownerCaption = dictionary ? dictionary->GetOwnerCaption() : LookupLangString("langOwner", "Owner");
    rows.push_back({"vrOwner", ownerCaption, TRowKind::EditableChoice,
                    [&object] {
                        if (object.IsNew() && !object.CanChangeOwner() && object.GetDatabase())
                            return QVariant(object.GetDatabase()->GetLogin());
                        return QVariant(object.GetOwnerName());
                    },
                    [&object](const QVariant& owner) {
                        // A new object belongs to the place where it is made, which the window chooses elsewhere.
                        if (!object.IsNew() && object.CanChangeOwner())
                            object.SetOwnerName(owner.toString().trimmed());
                    },
                    OwnerNames()});
    // The owner is one of the users that may own the object, never a typed name.
    rows.back().FixedList = true;
    rows.back().ItemIcons = OwnerImages();
    rows.back().Enabled = [&object] { return object.HasOwner() && !object.IsNew() && object.CanChangeOwner(); };

    const QString commentCaption =
        dictionary ? dictionary->GetCommentCaption() : LookupLangString("langComment", "Comment");
    rows.push_back({"vrComment", commentCaption, TRowKind::Memo, [&object] { return object.GetComment(); },
                    [&object](const QVariant& comment) {
                        if (object.IsCommentable())
                            object.SetComment(comment.toString());
                    }});

    const QString idCaption = dictionary ? dictionary->GetIDCaption() : LookupLangString("langID", "ID");
    rows.push_back({"vrOid", idCaption, TRowKind::Text, [&object] { return QString::number(object.GetObjectId()); }});
    rows.back().Enabled = [] { return false; };
}

QStringList TfrmObjectProperties::OwnerNames() const {
    QStringList names;
    const TMetaObject& object = *GetMetaObject();
    if (const TMetaObjectList* users = object.GetUsersList()) {
        for (const TNvObject* user : users->Items()) {
            if (const auto* meta = dynamic_cast<const TMetaObject*>(user); meta && AcceptOwner(*meta))
                names << meta->GetName();
        }
    }
    if (object.IsNew())
        names << QString();
    return names;
}

QList<QIcon> TfrmObjectProperties::OwnerImages() const {
    QList<QIcon> images;
    if (const TMetaObjectList* users = GetMetaObject()->GetUsersList()) {
        for (const TNvObject* user : users->Items()) {
            if (const auto* meta = dynamic_cast<const TMetaObject*>(user); meta && AcceptOwner(*meta))
                images << ObjectImage(meta->GetImageIndex());
        }
    }
    return images;
}

bool TfrmObjectProperties::AcceptOwner(const TMetaObject& user) const {
    const auto* common = dynamic_cast<const TMetaCommonUser*>(&user);
    return common && common->CanOwn(GetMetaObject());
}

void TfrmObjectProperties::AddPropertySetRows(std::vector<TPropertyRow>& rows) {
    propertySetRows_.clear();
    const TMetaObject& object = *GetMetaObject();
    const TCustomMetaObjectProperties* properties = object.GetProperties();
    if (!ShowsPropertySetRows() || object.IsNew() || !properties)
        return;
    const TDBACoreDictionary* dictionary = DictionaryOf(&object);
    for (int index = 0; index < properties->GetCount(); ++index) {
        const QString name = properties->GetItem(index)->GetName();
        if (name.isEmpty() || name.compare("Name", Qt::CaseInsensitive) == 0 ||
            (dictionary && !dictionary->ShowsProperty(name)))
            continue;
        // A row knows its property by name, and looks it up again for every load: the set may be filled anew.
        rows.push_back({PropertySetRowName(name), dictionary ? dictionary->GetPropertyCaption(name) : name,
                        TRowKind::Text, [&object, name]() -> QVariant {
                            const TCustomMetaObjectProperties* set = object.GetProperties();
                            for (int each = 0; set && each < set->GetCount(); ++each) {
                                if (set->GetItem(each)->GetName() == name)
                                    return set->GetItem(each)->GetValueText();
                            }
                            return QString();
                        }});
        rows.back().Enabled = [] { return false; };
        propertySetRows_ << name;
    }
}

void TfrmObjectProperties::AddPasswordRows(std::vector<TPropertyRow>& rows) {
    const ISecureObject* secure = SecureObject();
    TMetaPassword* password = secure ? secure->GetPassword() : nullptr;
    if (!password)
        return;
    TPropertyRow authentication = CategoryRow(LookupLangString("langAuthentication", "Authentication"));
    authentication.Name = "vcAuthentication";
    rows.push_back(std::move(authentication));
    if (IsNewObject()) {
        rows.push_back({"vrPassword", password->GetCaption(), TRowKind::Password, [this] { return password_; },
                        [this](const QVariant& value) { password_ = value.toString(); }});
        rows.push_back({"vrPasswordConfirmation", password->GetConfirmCaption(), TRowKind::Password,
                        [this] { return confirmation_; },
                        [this](const QVariant& value) { confirmation_ = value.toString(); }});
        return;
    }
    TPropertyRow change{"vrPassword", password->GetCaption(), TRowKind::Button, [] {
                            return LookupLangString("langChangePasswordInvitation",
                                                    "Click here and press the button to change the password.");
                        }};
    change.OnButtonClick = [this] { ChangePassword(); };
    rows.push_back(std::move(change));
}

void TfrmObjectProperties::FillControls() {
    TfrmGridObjectProperties::FillControls();
}

void TfrmObjectProperties::UpdateControlStates() {
    TfrmGridObjectProperties::UpdateControlStates();
    const TMetaObject* object = GetMetaObject();
    if (!object)
        return;
    TPropertyGrid& grid = Grid();
    // Where names are qualified by schema, the schema that holds a new object is its owner: the window that makes
    // the object chooses it, and a second control for the same choice could only disagree with it.
    const TMetaDatabase* database = object->GetDatabase();
    const bool ownerIsPlace = object->IsNew() && database && database->QualifyByNameSpace() &&
                              object->FindOwnerOfClass<TMetaNameSpace>() != nullptr;
    grid.SetRowVisible("vrOwner", object->HasOwner() && !ownerIsPlace);
    grid.SetRowVisible("vrComment", object->IsCommentable());
    grid.SetRowVisible("vrOid", object->HasLoadedObjectId() && !object->IsNew());
}

void TfrmObjectProperties::UpdateLayout() {
    Grid().HideEmptyCategories();
}

TPropertyRow TfrmObjectProperties::PickerRow(const QString& name, const QString& caption, TfrmDualList& picker) {
    TPropertyRow row{name, caption, TRowKind::Button, [&picker] { return picker.GetSelectedItemsText(); }};
    row.OnButtonClick = [this, name, caption, &picker] {
        if (ExecutePicker(this, caption, picker)) {
            Grid().SetValue(name, picker.GetSelectedItemsText());
            MarkModified();
        }
    };
    return row;
}

void TfrmObjectProperties::ResizeKeepingScale(TMetaDataType& type, int size, std::optional<int>& wantedScale) {
    if (!wantedScale)
        wantedScale = type.GetScale();
    type.SetSize(size);
    if (type.HasEditableScale())
        type.SetScale(*wantedScale);
    type.ResetSizes();
}

TPropertyRow TfrmObjectProperties::TypePickerRow(const QString& name, const QString& caption,
                                                 std::function<QVariant()> get,
                                                 std::function<void(const QVariant&)> set, TNvClassRef context,
                                                 const TNvObject* excluded) {
    TPropertyRow row{name, caption, TRowKind::Popup, std::move(get), std::move(set)};
    row.CreatePopup = [this, name, context, excluded](QWidget* parent) {
        auto* types = new TcxTypeTreeList(parent);
        types->setObjectName("tlTypes" + name);
        types->SetExcludedType(excluded);
        types->SetTypeContext(context);
        types->SetDatabase(GetDatabase());
        types->OnCloseRequest = [this, name, types](bool accepted) {
            if (accepted && !types->GetSelectedTypeText().isEmpty())
                Grid().PickValue(name, types->GetSelectedTypeText());
            else
                Grid().ClosePopup(name);
        };
        return types;
    };
    row.OnPopup = [this, name](QWidget& popup) {
        static_cast<TcxTypeTreeList&>(popup).FocusType(Grid().Value(name).toString());
    };
    return row;
}

TPropertyRow TfrmObjectProperties::ObjectPickerRow(const QString& name, const QString& caption,
                                                   std::function<QVariant()> get,
                                                   std::function<void(const QVariant&)> set,
                                                   std::vector<TNvClassRef> classes,
                                                   std::function<QString(const TNvObject&)> textOf, bool refresh) {
    TPropertyRow row{name, caption, TRowKind::Popup, std::move(get), std::move(set)};
    row.CreatePopup = [this, name, classes = std::move(classes), textOf](QWidget* parent) {
        auto* list = new TfrmMetaObjectTreeList(parent);
        list->setObjectName("tl" + name);
        TcxMetaObjectTreeList& tree = list->TreeList();
        for (const TNvClassRef objectClass : classes)
            tree.AddObjectClass(objectClass);
        tree.SetRootObject(GetDatabase());
        tree.OnCloseRequest = [this, name, textOf, &tree](bool accepted) {
            if (TNvObject* chosen = accepted ? tree.SelectedObject() : nullptr)
                Grid().PickValue(name, textOf(*chosen));
            else
                Grid().ClosePopup(name);
        };
        return list;
    };
    row.OnPopup = [this, name](QWidget& popup) {
        // The tree opens on the object that the row names.
        QTreeWidget& tree = *static_cast<TfrmMetaObjectTreeList&>(popup).TreeList().Tree();
        const QString shown = Grid().Value(name).toString();
        const QList<QTreeWidgetItem*> found = tree.findItems(shown, Qt::MatchFixedString | Qt::MatchRecursive);
        if (!shown.isEmpty() && !found.isEmpty())
            tree.setCurrentItem(found.front());
    };
    if (refresh) {
        row.ButtonCaption = LookupLangString("langRefresh", "Refresh");
        row.OnButtonClick = [this, name] {
            if (auto* list = qobject_cast<TfrmMetaObjectTreeList*>(Grid().Popup(name)))
                list->RefreshFromDatabase();
            else if (auto* database = dynamic_cast<IRefreshable*>(GetDatabase()))
                database->RefreshChildren();
        };
    }
    return row;
}

void TfrmObjectProperties::SaveGrid() {
    Grid().Save();
}

void TfrmObjectProperties::RefreshRows() {
    Reload();
}

bool TfrmObjectProperties::PasswordsAgree() const {
    const ISecureObject* secure = SecureObject();
    const TMetaPassword* password = secure ? secure->GetPassword() : nullptr;
    if (!IsNewObject() || !password)
        return true;
    const QString typed = Grid().Value("vrPassword").toString();
    if (typed.isEmpty() && !password->AllowsEmptyPassword())
        return false;
    return typed == Grid().Value("vrPasswordConfirmation").toString();
}

bool TfrmObjectProperties::IsInputComplete() const {
    if (!GetMetaObject())
        return false;
    const QVariant name = Grid().Value("vrName");
    const bool named = name.typeId() == QMetaType::Int || !name.toString().trimmed().isEmpty();
    return named && PasswordsAgree() && IsValid();
}

bool TfrmObjectProperties::ShowsOnlyName() const {
    const std::vector<QString> editable = Grid().VisibleEditableRows();
    return editable.empty() || (editable.size() == 1 && editable.front() == u"vrName");
}

void TfrmObjectProperties::ApplyToObject() {
    TfrmGridObjectProperties::ApplyToObject();
    const ISecureObject* secure = SecureObject();
    if (TMetaPassword* password = secure ? secure->GetPassword() : nullptr; password && IsNewObject()) {
        password->SetPassword(password_);
        password->SetConfirmation(confirmation_);
    }
}

void TfrmObjectProperties::ChangePassword() {
    const ISecureObject* secure = SecureObject();
    TMetaPassword* password = secure ? secure->GetPassword() : nullptr;
    if (!password)
        return;
    QString text;
    if (!ExecutePasswordDialog(text))
        return;
    password->SetPassword(text);
    password->SetConfirmation(text);
    MarkModified();
}

} // namespace morvane
