#include "metadata/profiles/profile_options.h"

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

void TDBAProfileRecents::Store(TStorageItem& item) const {
    for (int i = 0; i < GetCount(); ++i) {
        TPropertySuite& properties = item.AddChild(MakeNumberedName(i, "recent")).Properties();
        properties.Add("object_name", GetItem(i)->ObjectName);
        properties.Add("root_object_name", GetItem(i)->RootObjectName);
        properties.Add("object_key", GetItem(i)->ObjectKey);
    }
}

void TDBAProfileRecents::Restore(const TStorageItem& item) {
    Clear();
    for (const TStorageItem& child : item.Children()) {
        TDBAProfileRecent* recent = Add();
        recent->ObjectName = child.Properties().ReadString("object_name");
        recent->RootObjectName = child.Properties().ReadString("root_object_name");
        recent->ObjectKey = child.Properties().ReadString("object_key");
    }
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
