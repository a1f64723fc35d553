#include "metadata/profiles/profile_options.h"

#include "core/storage/storage_binder.h"
#include "core/system/application.h"
#include "core/text/strings.h"

namespace morvane {

void TDBAProfileDirs::SetDefaults() {
    Inherited::SetDefaults();
    ExtractDir = ExportDir = ImportDir = DumpDir = ScriptDir = GetPersonalFolder();
    DiagramFileNameNewPath = false;
}

TDBAProfileRecent* TDBAProfileRecents::Add() {
    while (trims_ && GetCount() > 0 && GetCount() >= maxCount_)
        Delete(GetCount() - 1);
    return TCollection::Add();
}

namespace {

// `item` is a TOptionStorer or a TOptionRestorer; restoring appends a recent for each child.
void BindRecents(auto item, auto& recents, auto... add) {
    item.NumberedChildren([](int number, const auto&) { return MakeNumberedName(number, "recent"); }, recents,
                          [](auto child, auto& recent) {
                              child.Bind("object_name", recent.ObjectName);
                              child.Bind("root_object_name", recent.RootObjectName);
                              child.Bind("object_key", recent.ObjectKey);
                          },
                          add...);
}

} // namespace

void TDBAProfileRecents::Store(TStorageItem& item) const {
    BindRecents(TOptionStorer(item), *this);
}

void TDBAProfileRecents::Restore(const TStorageItem& item) {
    Clear();
    BindRecents(TOptionRestorer(item), *this, [](auto& recents, auto) { return recents.Add(); });
}

void TDatabaseProfileOptions::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TDatabaseProfileOptions*>(&source);
    if (!other)
        return Inherited::Assign(source);
    AutoConnect = other->AutoConnect;
    ProfileColor = other->ProfileColor;
    ProfileTabColor = other->ProfileTabColor;
    Desktop.Assign(other->Desktop);
    Dirs.Assign(other->Dirs);
    Logs.Assign(other->Logs);
    Recents.Assign(other->Recents);
    Scripts.Assign(other->Scripts);
    Statistics.Assign(other->Statistics);
}

} // namespace morvane
