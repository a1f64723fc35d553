/*
 * Saves and restores a form's window placement, chosen child properties and named values under one
 * registry key per form. The window data and a version number lie in the form's key itself, the
 * rest in two subkeys. Named values live in a map in memory: the Read and Write methods touch only
 * that map, and the registry is reached when SavePlacement or RestorePlacement runs.
 */
#include "core/settings/form_storer.h"

#include "core/system/application.h"
#include "core/text/conversions.h"
#include "platform/system/registry.h"

namespace morvane {
namespace {

const QString kVersionName = QStringLiteral("FormVersion");
const QString kBoundsName = QStringLiteral("NormalBounds");
const QString kMaximizedName = QStringLiteral("Maximized");

// A null value removes the stored one, so no stale entry comes back at the next restore. Booleans
// are stored as the integers 1 and 0.
void WriteVariant(const TRegistryKey& key, const QString& name, const QVariant& value) {
    if (value.isNull())
        key.DeleteValue(name);
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Bool)
        key.WriteInteger(name, value.toInt());
    else if (value.typeId() == QMetaType::QByteArray)
        key.WriteBinary(name, value.toByteArray());
    else
        key.WriteString(name, value.toString());
}

// An absent value gives an invalid QVariant, which RestorePlacement uses to leave the property
// alone.
QVariant ReadVariant(const TRegistryKey& key, const QString& name) {
    const std::optional<TRegistryValue> value = key.Read(name);
    return value ? QVariant::fromStdVariant(*value) : QVariant();
}

struct TChildProperty {
    QObject* Child;
    QByteArray Name;
};

/// Qt's property names begin in lower case, whichever way the path spells them.
TChildProperty FindChildProperty(const QObject& form, const QString& path) {
    // The last dot splits the path: "Edit1.ReadOnly" gives the child "Edit1" and the property
    // "readOnly". Child is null when the form has no such child.
    const QString name = path.section(u'.', -1);
    return {form.findChild<QObject*>(path.section(u'.', 0, -2)), (name.left(1).toLower() + name.mid(1)).toLatin1()};
}

// Properties and values have separate subkeys, so a path and a value name that are spelled alike
// cannot overwrite each other.
TRegistryKey PropertiesKey(const TRegistryKey& formKey) {
    return formKey.SubKey("Properties");
}

TRegistryKey ValuesKey(const TRegistryKey& formKey) {
    return formKey.SubKey("Values");
}

} // namespace

// Only a reference to the form is kept, so the form must outlive its storer.
TFormStorer::TFormStorer(QObject& form, bool storePosition, bool storeState, int version)
    : form_(form), storePosition_(storePosition), storeState_(storeState), version_(version) {}

QString TFormStorer::GetIniFileName() const {
    return key_.isEmpty() ? "Software\\" + GetExeBaseName() : key_;
}

QString TFormStorer::GetIniSection() const {
    if (!section_.isEmpty())
        return section_;
    // Unnamed forms of one class share this section unless SetIniSection tells them apart.
    return form_.objectName().isEmpty() ? form_.metaObject()->className() : form_.objectName();
}

void TFormStorer::AddStoredProp(const QString& path) {
    if (!storedProps_.contains(path))
        storedProps_.append(path);
}

void TFormStorer::RemoveStoredProp(const QString& path) {
    storedProps_.removeAll(path);
}

void TFormStorer::AddStoredValue(const QString& name, const QVariant& value) {
    // An existing entry wins, so declaring a default after RestorePlacement does not undo the
    // restored value. Names that differ only in case are one entry.
    values_.try_emplace(name, value);
}

bool TFormStorer::HasStoredValue(const QString& name) const {
    // A value declared as null counts as missing, so the readers return their default for it.
    return values_.contains(name) && !values_.at(name).isNull();
}

int TFormStorer::ReadInteger(const QString& name, int defaultValue) const {
    if (!HasStoredValue(name))
        return defaultValue;
    const QVariant& value = values_.at(name);
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Bool)
        return value.toInt();
    // QVariant would cut a text of a number that no int holds down to its low bits, and call that converted.
    return TryStrToInt(value.toString()).value_or(defaultValue);
}

bool TFormStorer::ReadBool(const QString& name, bool defaultValue) const {
    return TryStrToBool(ReadString(name)).value_or(defaultValue);
}

QString TFormStorer::ReadString(const QString& name, const QString& defaultValue) const {
    return HasStoredValue(name) ? values_.at(name).toString() : defaultValue;
}

void TFormStorer::SavePlacement() const {
    const TRegistryKey key = FormKey();
    // The old version must be read before the new one is written below. With 1 stored and version_
    // 2, both subkeys are emptied; with 2 stored, they stay.
    if (key.ReadInteger(kVersionName) < version_) {
        PropertiesKey(key).Delete();
        ValuesKey(key).Delete();
    }
    key.WriteInteger(kVersionName, version_);
    SaveWindow(key);
    for (const QString& path : storedProps_) {
        if (const auto [child, name] = FindChildProperty(form_, path); child)
            WriteVariant(PropertiesKey(key), path, child->property(name));
    }
    for (const auto& [name, value] : values_)
        WriteVariant(ValuesKey(key), name, value);
    SyncRegistry();
}

void TFormStorer::RestorePlacement() {
    const TRegistryKey key = FormKey();
    // Older data is ignored as a whole and the form keeps its present state. Data of an equal or
    // higher version is accepted.
    if (key.ReadInteger(kVersionName) < version_)
        return;
    RestoreWindow(key);
    for (const QString& path : std::as_const(storedProps_)) {
        const QVariant value = ReadVariant(PropertiesKey(key), path);
        if (const auto [child, name] = FindChildProperty(form_, path); child && value.isValid())
            child->setProperty(name, value);
    }
    // Goes by the names found in the registry, so undeclared values are taken in too, and are
    // written back by the next save.
    for (const QString& name : ValuesKey(key).ValueNames())
        SetValue(name, ReadVariant(ValuesKey(key), name));
}

TRegistryKey TFormStorer::FormKey() const {
    return TRegistryKey(GetIniFileName()).SubKey(GetIniSection());
}

void TFormStorer::SaveWindow(const TRegistryKey& key) const {
    const auto* window = dynamic_cast<const IPlaceableForm*>(&form_);
    if (window && storePosition_) {
        const QRect bounds = window->NormalBounds();
        key.WriteString(kBoundsName,
                        QString::asprintf("%d,%d,%d,%d", bounds.x(), bounds.y(), bounds.width(), bounds.height()));
    }
    if (window && storeState_)
        key.WriteBool(kMaximizedName, window->IsMaximized());
}

void TFormStorer::RestoreWindow(const TRegistryKey& key) {
    auto* window = dynamic_cast<IPlaceableForm*>(&form_);
    if (!window)
        return;
    const QStringList numbers = key.ReadString(kBoundsName).split(u',');
    // Missing or unreadable numbers become 0. An empty text thus yields a width and height of 0,
    // which isValid rejects below, while a negative x or y with a positive size passes.
    const QRect bounds(numbers.value(0).toInt(), numbers.value(1).toInt(), numbers.value(2).toInt(),
                       numbers.value(3).toInt());
    if (storePosition_ && bounds.isValid())
        window->SetNormalBounds(bounds);
    // Without this check, a value that was never stored could not be told from a stored false.
    if (storeState_ && key.ValueExists(kMaximizedName))
        window->SetMaximized(key.ReadBool(kMaximizedName));
}

} // namespace morvane
