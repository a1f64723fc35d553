// The texts of objects and lists: captions, full names and paths.
#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "metadata/framework/nv_object_list.h"
#include "platform/text/format.h"

#include <algorithm>
#include <span>

namespace morvane {

namespace {

struct TCaptionPattern {
    int Kind;
    const char* Key;
    const char* Text;
};

constexpr TCaptionPattern kAddNewCaption = {acCreate, "langAddNewObject", "Add New %s..."};

constexpr TCaptionPattern kObjectCaptions[] = {
    {acCreate, "langCreateNewObject", "Create New %s..."},
    {acInsert, "langInsertObject", "Insert %s"},
    {acEdit, "langEditObject", "Edit %s %s"},
    {acEditBlank, "langEditObjectBlank", "Edit %s"},
    {acDrop, "langDropObject", "Drop %s %s"},
    {acDropBlank, "langDropObjectBlank", "Drop %s"},
    {acRename, "langRenameObject", "Rename %s %s"},
    {acRenameBlank, "langRenameObjectBlank", "Rename %s"},
    {acProperties, "langObjectProps", "%s Properties..."},
    {acEmpty, "langEmptyObject", "Empty %s %s"},
    {acEmptyBlank, "langEmptyObjectBlank", "Empty %s"},
    {acDuplicate, "langDuplicateObject", "Duplicate %s %s..."},
    {acDuplicateBlank, "langDuplicateObjectBlank", "Duplicate %s..."},
    {acDescribe, "langDescribeObject", "Describe %s %s..."},
    {acDescribeBlank, "langDescribeObjectBlank", "Describe %s..."},
    {acEnable, "langEnableObject", "Enable %s %s"},
    {acEnableBlank, "langEnableObjectBlank", "Enable %s"},
    {acConfirmDrop, "langDoYouWantDropObject", "Do you really want to drop %s %s?"},
    {acConfirmEmpty, "langDoYouWantEmptyObject", "Do you really want to empty %s %s?"},
};

constexpr TCaptionPattern kListCaptions[] = {
    {acReorder, "langReorderObjects", "Reorder %s..."},
    {acEdit, "langEditObjects", "Edit %s"},
    {acDrop, "langDropObjects", "Drop %s"},
    {acEmpty, "langEmptyObjects", "Empty %s"},
    {acEnable, "langEnableObjects", "Enable %s"},
    {acConfirmDrop, "langDoYouWantDropObjects", "Do you really want to drop selected %s?"},
    {acConfirmEmpty, "langDoYouWantEmptyObjects", "Do you really want to empty selected %s?"},
};

const TCaptionPattern* FindPattern(std::span<const TCaptionPattern> patterns, int kind) {
    const auto found = std::ranges::find(patterns, kind, &TCaptionPattern::Kind);
    return found == patterns.end() ? nullptr : &*found;
}

/// A second "%s" stays open for the object's name.
QString FillCaption(const TCaptionPattern& pattern, const TNvObject& object) {
    return Format(LookupLangString(pattern.Key, pattern.Text), object.GetClassLocalizedCaption());
}

/// The first level of a path, and what follows it.
struct TPathLevel {
    explicit TPathLevel(const QString& path) {
        const QString line = path.section(kPathItemSeparator, 0, 0);
        const QString level = line.section(kPathLevelSeparator, 0, 0);
        Rest = line.section(kPathLevelSeparator, 1);
        if (level.contains(kPathClassSeparator)) {
            ClassName = level.section(kPathClassSeparator, 0, 0);
            Name = level.section(kPathClassSeparator, 1);
        }
    }

    bool Names(const TNvObjectList& list) const {
        return !Name.isEmpty() && list.GetItemClass() && list.GetItemClass()->Name() == ClassName;
    }

    QString ClassName;
    QString Name;
    QString Rest;
};

} // namespace

QString GetPathClassName(const QString& path) {
    return TPathLevel(path.section(kPathItemSeparator, 0, 0).section(kPathLevelSeparator, -1)).ClassName;
}

QString TNvObject::GetClassCaption() const {
    if (const QString caption = GetDisplayProperties().Caption; !caption.isEmpty())
        return caption;
    const QString name = ClassName();
    return name.startsWith(u'T') ? name.mid(1) : name;
}

QString TNvObject::GetClassLocalizedCaption() const {
    const QString key = GetDisplayProperties().Key;
    return key.isEmpty() ? GetClassCaption() : LookupLangString(key, GetClassCaption());
}

QString TNvObject::GetActionCaption(int kind) const {
    if (kind == acCaption)
        return GetClassLocalizedCaption();
    if (kind == acClassCaption)
        return GetClassCaption();
    const TCaptionPattern* pattern =
        kind == acCreate && PrefersAddNewCaption() ? &kAddNewCaption : FindPattern(kObjectCaptions, kind);
    return pattern ? FillCaption(*pattern, *this) : QString();
}

QString TNvObject::GetDescriptionText(int kind) const {
    const QString caption = GetActionCaption(kind);
    return !IsContainerNode() && caption.contains("%s") ? Format(caption, QuoteText(GetName())) : caption;
}

QString TNvObject::GetFullName(int mode, bool force) const {
    QString name = GetOwner() && (force || mode == npQualified) ? GetOwner()->GetFullName(mode) : QString();
    AddWithDelimiter(name, GetName(), ".");
    return name;
}

QString TNvObject::GetPropertiesText() const {
    QString text;
    AddCaptionedLine(text, LookupLangString("langName", "Name"), GetFullName(npQualified));
    AddCaptionedLine(text, LookupLangString("langType", "Type"), GetDescription());
    return text;
}

std::optional<QString> TNvObject::GetPropertyValue(const QString& property, bool forDisplay) const {
    if (property.compare("name", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return forDisplay ? GetDisplayNameFor(npPlain) : GetName();
}

int TNvObject::GetListImageIndex() const {
    return GetOwnerList() ? GetOwnerList()->GetClassImageIndex() : -1;
}

QString TNvObject::GetObjectPath(bool onlyMarked, bool onlyEnabled) const {
    if ((onlyMarked && !marked_) || (onlyEnabled && !IsEnabled()))
        return {};
    QString path = GetOwner() ? GetOwner()->GetObjectPath() : QString();
    AddWithDelimiter(path, GetObjectClassName() + kPathClassSeparator + GetShortFullName(), kPathLevelSeparator);
    return path;
}

TNvObject* TNvObject::FindByPath(const QString& path) const {
    const TPathLevel level(path);
    const auto list =
        std::ranges::find_if(childLists_, [&](const TNvObjectList* child) { return level.Names(*child); });
    return list == childLists_.end() ? nullptr : (*list)->FindByPath(path);
}

bool TNvObject::AcceptsClassName(const QString& className) const {
    if (className == GetObjectClassName())
        return GetOwner() && GetOwner()->AcceptsClassName(className);
    return std::ranges::any_of(childLists_,
                               [&](const TNvObjectList* list) { return list->AcceptsClassName(className); });
}

QString TNvObjectList::GetActionCaption(int kind) const {
    const TCaptionPattern* pattern = FindPattern(kListCaptions, kind);
    return pattern ? FillCaption(*pattern, *this) : Inherited::GetActionCaption(kind);
}

QString TNvObjectList::GetItemActionCaption(int kind) const {
    return (GetItemClass() ? GetItemClass() : TNvObject::StaticClass())->Prototype().GetActionCaption(kind);
}

QString TNvObjectList::GetObjectPath(bool onlyMarked, bool onlyEnabled) const {
    return JoinItems(kPathItemSeparator,
                     [&](const TNvObject& item) { return item.GetObjectPath(onlyMarked, onlyEnabled); });
}

TNvObject* TNvObjectList::FindByPath(const QString& path) const {
    const TPathLevel level(path);
    TNvObject* item = level.Names(*this) ? FindByShortName(level.Name) : nullptr;
    return item && !level.Rest.isEmpty() ? item->FindByPath(level.Rest) : item;
}

bool TNvObjectList::AcceptsClassName(const QString& className) const {
    return GetItemClass() && GetItemClass()->Name() == className && IsBrowsable();
}

QString TNvObjectList::GetNamesText() const {
    return GetNames().join(", ");
}

QString TNvObjectList::BuildNamesText(const std::function<std::optional<QString>(TNvObject&)>& describe,
                                      const TNamesLayout& layout) const {
    if (!describe)
        return {};
    const auto nameOf = [&](const TNvObject& item) {
        return layout.UseDisplay ? item.GetDisplayNameFor(npPlain) : item.GetName();
    };
    qsizetype width = layout.MinWidth;
    for (const TNvObject* item : Items())
        width = std::max(width, nameOf(*item).size());
    return JoinItems(layout.Separator, [&](TNvObject& item) {
        const std::optional<QString> text = describe(item);
        return text ? layout.Prefix + nameOf(item).leftJustified(layout.Pad ? width : 0) + layout.Middle + *text
                    : QString();
    });
}

} // namespace morvane
