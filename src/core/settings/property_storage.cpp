/*
 * Copies the published properties of an object tree to and from the registry, and reads them from
 * an ini file. A writer or reader walks one object's properties, picks the stored form by property
 * kind, and calls itself for held objects and list items, each of which gets a subkey or a section
 * named by its path. The storage object supplies the filters and string hooks and must outlive the
 * walk. Values that are absent or of the wrong kind mostly leave the property as it was.
 */
#include "core/settings/property_storage.h"

#include "core/io/ini_file.h"
#include "core/settings/published_property.h"
#include "core/settings/setting_group.h"
#include "core/text/conversions.h"
#include "core/text/strings.h"
#include "platform/system/registry.h"

#include <limits>

namespace morvane {
namespace {

/// One property that cannot be handled must not cost the user all the others.
void ForEachStoredProperty(const QObject& object, const TPropertyStorage::TFilter& filter,
                           const std::function<void(const TPublishedProperty&)>& handle) {
    for (const TPublishedProperty& property : PublishedProperties(object)) {
        // An empty filter lets every stored property through. A property that is not stored is
        // dropped before the filter is asked.
        if (!property.IsStored() || (filter && !filter(object, property.Name())))
            continue;
        // Held objects run this loop for their own properties, so an EError deep in the tree costs
        // just the innermost property that raised it. Other exceptions end the whole walk.
        try {
            handle(property);
        } catch (const EError& error) {
            qWarning("Setting %s skipped: %s", qUtf8Printable(property.Name()), error.what());
        }
    }
}

// The hook edits a copy of the text, so a change made while writing does not reach the object
// itself.
QString Hooked(const TPropertyStorage::TStringHook& hook, const QObject& object, const QString& name, QString text) {
    if (hook)
        hook(object, name, text);
    return text;
}

class TRegistryWriter {
public:
    explicit TRegistryWriter(const TPropertyStorage& storage) : storage_(storage) {}

    void SaveObject(const TRegistryKey& key, const QObject& object) const {
        // The key is created even if nothing gets written into it. An empty list thus leaves a key
        // behind, and the reader can tell it from a list that was never saved.
        key.Create();
        ForEachStoredProperty(object, storage_.WriteFilter,
                              [&](const auto& property) { SaveProperty(key, object, property); });
        if (const auto* collection = dynamic_cast<const IStoredCollection*>(&object))
            SaveItems(key, collection->StoredItems());
    }

private:
    void SaveProperty(const TRegistryKey& key, const QObject& object, const TPublishedProperty& property) const {
        const QString name = property.Name();
        switch (property.Kind()) {
        case TPropertyKind::Float: return key.WriteFloat(name, property.Value().toDouble());
        case TPropertyKind::String:
            return key.WriteString(name, Hooked(storage_.OnWriteString, object, name, property.Value().toString()));
        case TPropertyKind::StringList: return key.WriteString(name, ToCommaText(property.Value().toStringList()));
        case TPropertyKind::Set: return SaveSet(key.SubKey(name), property);
        case TPropertyKind::Object: return SaveHeldObject(key.SubKey(name), property.HeldObject());
        // The remaining kinds are stored by their ordinal number as an integer.
        default: return key.WriteInteger(name, property.Ordinal());
        }
    }

    static void SaveSet(const TRegistryKey& key, const TPublishedProperty& property) {
        // Elements that are not in the set are written as false, which overwrites an earlier true.
        // With bits 1, 2 and 4, the ordinal 5 is stored as true, false, true.
        for (const auto& [element, bit] : property.SetElements())
            key.WriteBool(element, property.Ordinal() & bit);
    }

    void SaveHeldObject(const TRegistryKey& key, const QObject* object) const {
        // A null object leaves its subkey as it is.
        if (!object)
            return;
        // A held list is written afresh, so neither lost items nor old values of the remaining
        // ones survive in its key.
        if (dynamic_cast<const IStoredCollection*>(object))
            key.Delete();
        SaveObject(key, *object);
    }

    void SaveItems(const TRegistryKey& key, const QList<QObject*>& items) const {
        // A list that is the bound object itself keeps its key, so the items that it has lost are removed here.
        for (const QString& name : key.KeyNames()) {
            // With three items, the subkeys "3" and "4" go and "0" to "2" stay. A name that is no
            // number counts as -1 and is kept, which spares the subkeys of the list's own
            // properties.
            if (StrToIntDef(name, -1) >= items.size())
                key.SubKey(name).Delete();
        }
        for (int index = 0; index < items.size(); ++index)
            SaveHeldObject(key.SubKey(QString::number(index)), items[index]);
    }

    const TPropertyStorage& storage_;
};

class TRegistryReader {
public:
    explicit TRegistryReader(const TPropertyStorage& storage) : storage_(storage) {}

    void LoadObject(const TRegistryKey& key, QObject* object) const {
        // A missing key returns before the list step below, so a list that was never saved keeps
        // its present items. A key without item subkeys empties the list.
        if (!object || !key.Exists())
            return;
        ForEachStoredProperty(*object, storage_.ReadFilter,
                              [&](const auto& property) { LoadProperty(key, *object, property); });
        if (auto* collection = dynamic_cast<IStoredCollection*>(object)) {
            const QStringList names = ItemKeyNames(key, *object);
            // The number of subkeys decides the number of items, and item n is filled from the nth
            // sorted name. Gaps close up: "0" and "2" become items 0 and 1.
            collection->ReplaceStoredItems(static_cast<int>(names.size()), [&](QObject& item, int index) {
                LoadObject(key.SubKey(names[index]), &item);
            });
        }
    }

private:
    void LoadProperty(const TRegistryKey& key, QObject& object, const TPublishedProperty& property) const {
        const QString name = property.Name();
        switch (property.Kind()) {
        // The present value serves as the default, so an absent number sets the property to what
        // it already holds.
        case TPropertyKind::Float: return property.SetValue(object, key.ReadFloat(name, property.Value().toDouble()));
        case TPropertyKind::String:
            if (const auto text = Read<QString>(key, name))
                property.SetValue(object, Hooked(storage_.OnReadString, object, name, *text));
            return;
        case TPropertyKind::StringList:
            if (const auto text = Read<QString>(key, name))
                property.SetValue(object, FromCommaText(*text));
            return;
        case TPropertyKind::Set: return LoadSet(key.SubKey(name), object, property);
        case TPropertyKind::Object: return LoadObject(key.SubKey(name), property.HeldObject());
        default:
            if (const auto ordinal = Read<qint32>(key, name))
                property.SetOrdinal(object, *ordinal);
        }
    }

    template <class T>
    static std::optional<T> Read(const TRegistryKey& key, const QString& name) {
        const std::optional<TRegistryValue> value = key.Read(name);
        // A value of another type counts as absent, where std::get alone would throw
        // std::bad_variant_access, which is not handled here.
        return value && std::holds_alternative<T>(*value) ? std::optional(std::get<T>(*value)) : std::nullopt;
    }

    static void LoadSet(const TRegistryKey& key, QObject& object, const TPublishedProperty& property) {
        // Without a subkey the set keeps its present elements. Otherwise it is built from zero:
        // bits 1 and 4 read as true give the ordinal 5, whatever the set held before.
        if (!key.Exists())
            return;
        int bits = 0;
        for (const auto& [element, bit] : property.SetElements())
            bits |= key.ReadBool(element) ? bit : 0;
        property.SetOrdinal(object, bits);
    }

    /// By number, other names last. The subkeys of the list's own properties are no items.
    static QStringList ItemKeyNames(const TRegistryKey& key, const QObject& list) {
        QStringList names = key.KeyNames();
        // Sets and held objects of the list are subkeys beside the items; counted as items, they
        // would add bogus entries.
        names.removeIf(
            [&](const QString& name) { return list.metaObject()->indexOfProperty(qUtf8Printable(name)) >= 0; });
        // Sorting by number puts "10" after "9", where an order by text would put it before "2".
        // Names that are no number get the largest int and keep their relative order.
        std::ranges::stable_sort(names, {}, [](const QString& name) {
            const int index = StrToIntDef(name, -1);
            return index < 0 ? std::numeric_limits<int>::max() : index;
        });
        return names;
    }

    const TPropertyStorage& storage_;
};

class TIniReader {
public:
    TIniReader(const TPropertyStorage& storage, const TIniFile& file) : storage_(storage), file_(file) {}

    void LoadObject(const QString& section, QObject* object) const {
        if (!object)
            return;
        ForEachStoredProperty(*object, storage_.ReadFilter,
                              [&](const auto& property) { LoadProperty(section, *object, property); });
        if (auto* collection = dynamic_cast<IStoredCollection*>(object)) {
            // Each key of the list's section names one item, whose data lies in a section of its
            // own: key "0" in "Root\List" leads to "Root\List\0".
            const QStringList keys = file_.Keys(section);
            collection->ReplaceStoredItems(static_cast<int>(keys.size()), [&](QObject& item, int index) {
                LoadObject(section + u'\\' + keys[index], &item);
            });
        }
    }

private:
    void LoadProperty(const QString& section, QObject& object, const TPublishedProperty& property) const {
        const QString name = property.Name();
        const QString text = file_.ReadString(section, name);
        switch (property.Kind()) {
        case TPropertyKind::Float:
            // Text that does not parse as a number leaves the property untouched.
            if (const auto number = TryStrToFloat(text))
                property.SetValue(object, *number);
            return;
        case TPropertyKind::String:
            // Asks for existence rather than for text, so a stored empty string still replaces the
            // present value.
            if (file_.ValueExists(section, name))
                property.SetValue(object, Hooked(storage_.OnReadString, object, name, text));
            return;
        case TPropertyKind::StringList: return property.SetValue(object, FromCommaText(text));
        case TPropertyKind::Object: return LoadObject(section + u'\\' + name, property.HeldObject());
        // Unlike in the registry, a set has no case of its own here: it is read as one integer
        // that holds all its bits.
        default:
            if (const auto ordinal = TryStrToInt(text))
                property.SetOrdinal(object, *ordinal);
        }
    }

    const TPropertyStorage& storage_;
    const TIniFile& file_;
};

// Turns an EError into false for callers that expect a result; any other exception passes through.
bool Succeeds(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EError&) {
        return false;
    }
}

} // namespace

void TRegistryStorage::Load() {
    TRegistryReader(*this).LoadObject(TRegistryKey(key_), Object());
}

void TRegistryStorage::Save() {
    if (!Object())
        return;
    TRegistryWriter(*this).SaveObject(TRegistryKey(key_), *Object());
    // Reached after the whole tree is written; an error that escapes the writer skips it.
    SyncRegistry();
}

bool TIniStorage::Load() {
    const TIniFile file = TIniFile::Load(fileName_);
    if (!file.SectionNames().join(u',').contains(rootSection_))
        return false;
    // The reader keeps references to this storage and to the local file, so it must not outlive
    // this call.
    TIniReader(*this, file).LoadObject(rootSection_, Object());
    return true;
}

bool TRegStoringPersistent::Load() {
    return Succeeds([this] { registry_.Load(); });
}

bool TRegStoringPersistent::Save() {
    return Succeeds([this] { registry_.Save(); });
}

bool TUniStoringPersistent::Save() {
    RegistryStorage().Save();
    return true;
}

} // namespace morvane
