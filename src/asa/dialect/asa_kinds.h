#pragma once

#include "metadata/objects/meta_object_list.h"
#include "metadata/objects/script_text.h"

// What the dialect's kinds of object share: their looks, their change codes and a few pieces of statements.

namespace morvane {

enum TASAModifyCode {
    mcIndexTablespace = 9,
    mcParameterMode = 101,
    mcComputed,
    mcDbspaceFile,
    mcUseInOptimization,
    mcEnabled,
    mcEventLocation,
    mcEventType,
    mcEventCondition,
    mcConnectionInfo = 110,
    mcServerClass,
    mcReadOnly,
    mcNullsNotDistinct,
};

constexpr TNvDisplayProperties Recaptioned(TNvDisplayProperties display, const char* caption, const char* key) {
    display.Caption = caption;
    display.Key = key;
    return display;
}

constexpr TNvDisplayProperties OneImage(const char* caption, const char* key, int image) {
    return {caption, key, {image, image, image, image, image}};
}

inline constexpr auto kLoginMappingDisplay = Recaptioned(kGroupDisplay, "Login mapping", "langLoginMapping");
inline constexpr auto kLoginMappingsDisplay = Recaptioned(kGroupsDisplay, "Login mappings", "langLoginMappings");
inline constexpr auto kScheduleDisplay = Recaptioned(kRuleDisplay, "Schedule", "langSchedule");
inline constexpr auto kSchedulesDisplay = Recaptioned(kRulesDisplay, "Schedules", "langSchedules");
inline constexpr auto kAuthorityDisplay = Recaptioned(kPermissionDisplay, "Authority", "langAuthority");
inline constexpr auto kMemberOfDisplay = Recaptioned(kGroupsDisplay, "Member of", "langMemberOf");
inline constexpr auto kMessageDisplay = OneImage("Message", "langMessage", 256);
inline constexpr auto kMessagesDisplay = OneImage("Messages", "langMessages", 257);
inline constexpr auto kPublicationDisplay = OneImage("Publication", "langPublication", 217);
inline constexpr auto kPublicationsDisplay = OneImage("Publications", "langPublications", 218);
inline constexpr TNvDisplayProperties kRemoteTableDisplay{"Remote table", "langRemoteTable", {280, 537, 538, 539, -1}};
inline constexpr auto kRemoteTablesDisplay = OneImage("Remote tables", "langRemoteTables", 281);
inline constexpr auto kRemoteLoginDisplay = Recaptioned(kUserDisplay, "Remote login", "langRemoteLogin");
inline constexpr auto kRemoteLoginsDisplay = Recaptioned(kUsersDisplay, "Remote logins", "langRemoteLogins");

/// The body of a routine, trigger or event that is new.
inline const QString kEmptyBody = QStringLiteral("BEGIN\r\n\r\nEND");

/// Each clause that is not empty on indented lines of its own, after a line break.
inline QString IndentedClauses(const QStringList& clauses) {
    return Prefixed(kLineBreak, IndentText(JoinStrings(clauses, kLineBreak)));
}

inline QString EnableKeyword(bool on) {
    return on ? "ENABLE" : "DISABLE";
}

/// For the kinds that are renamed by being made anew: what was not read would be lost on the way.
inline bool CanBeRecreated(const TMetaObject& object) {
    return object.IsNew() || object.IsFullyLoaded();
}

/// The qualified name by which statements address the object's container.
inline QString ContainerScriptName(const TMetaObject& object) {
    return object.GetContainer() ? object.GetContainer()->GetDisplayNameFor(npQualified) : QString();
}

} // namespace morvane
