/// The captions and images of the kinds of database objects and of their lists.
#pragma once

#include "metadata/framework/display_properties.h"

namespace morvane {

constexpr TNvDisplayProperties ListDisplay(const char* caption, const char* key, int image, int itemImage = 103) {
    return {caption, key, {image, -1, -1, -1, itemImage}};
}

/// For the kinds that are added to another object rather than created.
constexpr TNvDisplayProperties PartDisplay(const char* caption, const char* key, std::array<int, 5> images) {
    return {.Caption = caption, .Key = key, .Images = images, .PrefersAddNewCaption = true};
}

inline constexpr TNvDisplayProperties kObjectDisplay = {"Object", "langObject", {103, 24, -1, -1, -1}};
inline constexpr TNvDisplayProperties kTableDisplay = {"Table", "langTable", {3, 13, 124, 125, -1}};
inline constexpr TNvDisplayProperties kViewDisplay = {"View", "langView", {11, 146, 147, 148, -1}};
inline constexpr TNvDisplayProperties kMViewDisplay = {"Materialized view", "langMView", {134, 146, 147, 148, -1}};
inline constexpr auto kFieldDisplay = PartDisplay("Field", "langField", {7, 66, 67, 68, -1});
inline constexpr auto kIndexDisplay = PartDisplay("Index", "langIndex", {8, 105, 106, 107, -1});
inline constexpr auto kForeignKeyDisplay = PartDisplay("Foreign key", "langForeignKey", {9, 108, 109, 110, -1});
inline constexpr TNvDisplayProperties kReferenceDisplay = {"Reference", "langReference", {9, 108, 109, 110, -1}};
inline constexpr auto kCheckDisplay = PartDisplay("Check", "langCheck", {19, 156, 157, 158, -1});
inline constexpr TNvDisplayProperties kTriggerDisplay = {"Trigger", "langTrigger", {20, 180, 181, 182, -1}};
inline constexpr TNvDisplayProperties kRuleDisplay = {"Rule", "langRule", {21, 171, 172, 173, -1}};
inline constexpr TNvDisplayProperties kProcedureDisplay = {"Procedure", "langProcedure", {5, 132, 133, 134, -1}};
inline constexpr TNvDisplayProperties kFunctionDisplay = {"Function", "langFunction", {6, 135, 136, 137, -1}};
inline constexpr TNvDisplayProperties kUDFDisplay = {"UDF", "langUDF", {4, 14, 126, 127, -1}};
inline constexpr auto kParameterDisplay = PartDisplay("Parameter", "langParameter", {48, 204, 205, 206, -1});
inline constexpr TNvDisplayProperties kDomainDisplay = {"Domain", "langDomain", {13, 159, 160, 161, -1}};
inline constexpr TNvDisplayProperties kGeneratorDisplay = {"Generator", "langGenerator", {14, 162, 163, 164, -1}};
inline constexpr TNvDisplayProperties kSequenceDisplay = {"Sequence", "langSequence", {14, 162, 163, 164, -1}};
inline constexpr TNvDisplayProperties kSynonymDisplay = {"Synonym", "langSynonym", {130, 253, 254, 255, -1}};
inline constexpr TNvDisplayProperties kAggregateDisplay = {"Aggregate", "langAggregate", {12, 150, 151, 152, -1}};
inline constexpr TNvDisplayProperties kOperatorDisplay = {"Operator", "langOperator", {15, 168, 169, 170, -1}};
inline constexpr TNvDisplayProperties kTypeDisplay = {"Type", "langType", {16, 183, 184, 185, -1}};
inline constexpr TNvDisplayProperties kExceptionDisplay = {"Exception", "langException", {68, 186, 187, 188, -1}};
inline constexpr TNvDisplayProperties kLanguageDisplay = {"Language", "langLanguage", {17, 165, 166, 167, -1}};
inline constexpr TNvDisplayProperties kCastDisplay = {"Cast", "langCast", {83, 153, 154, 155, -1}};
inline constexpr TNvDisplayProperties kUserProfileDisplay = {
    "User Profile", "langUserProfile", {132, 260, 261, 262, -1}};
inline constexpr TNvDisplayProperties kNameSpaceDisplay = {"Schema", "langNameSpace", {18, 174, 175, 176, -1}};
inline constexpr TNvDisplayProperties kTableSpaceDisplay = {"Tablespace", "langTableSpace", {76, 177, 178, 179, -1}};
inline constexpr TNvDisplayProperties kQueryDisplay = {"Query", "langQuery", {10, 7, 138, 27, -1}};
inline constexpr TNvDisplayProperties kVariableDisplay = {"Variable", "langVariable", {43, 201, 202, 203, -1}};
inline constexpr TNvDisplayProperties kUserDisplay = {"User", "langUser", {23, 111, 112, 113, -1}};
inline constexpr TNvDisplayProperties kGroupDisplay = {"Group", "langGroup", {66, 189, 190, 191, -1}};
inline constexpr TNvDisplayProperties kPermissionDisplay = {"Permission", "langPermission", {136, 136, 136, 136, -1}};
inline constexpr TNvDisplayProperties kPasswordDisplay = {"Password", "langPassword", {103, 24, -1, -1, -1}};
inline constexpr TNvDisplayProperties kDatabaseDisplay = {
    .Caption = "Database", .Key = "langDatabase", .Images = {1, 3, 77, 76, -1}, .ShownWhenSystem = true};
inline constexpr TNvDisplayProperties kServerDisplay = {"Server", "langServer", {24, 24, 24, 24, -1}};
inline constexpr TNvDisplayProperties kRemoteServerDisplay = {
    "Remote server", "langRemoteServer", {197, 351, 352, 353, -1}};
inline constexpr TNvDisplayProperties kProcessDisplay = {"Process", "langProcess", {252, 24, -1, 472, -1}};
inline constexpr TNvDisplayProperties kJobDisplay = {"Job", "langJob", {87, 87, 87, 87, -1}};
inline constexpr TNvDisplayProperties kEventDisplay = {"Event", "langEvent", {87, 87, 87, 87, -1}};
inline constexpr TNvDisplayProperties kDataTypeDisplay = {"Data type", "langDataType", {61, -1, -1, -1, -1}};

inline constexpr auto kObjectsDisplay = ListDisplay("Objects", "langObjects", kPlainListImage);
inline constexpr auto kTablesDisplay = ListDisplay("Tables", "langTables", 35, 3);
inline constexpr auto kViewsDisplay = ListDisplay("Views", "langViews", 53);
inline constexpr auto kMViewsDisplay = ListDisplay("Materialized views", "langMViews", 208);
inline constexpr auto kFieldsDisplay = ListDisplay("Fields", "langFields", 39, 7);
inline constexpr auto kIndexesDisplay = ListDisplay("Indexes", "langIndexes", 40, 8);
inline constexpr auto kIncludedColumnsDisplay = ListDisplay("Included columns", "langIncludedColumns", 62);
inline constexpr auto kForeignKeysDisplay = ListDisplay("Foreign keys", "langForeignKeys", 41);
inline constexpr auto kReferencesDisplay = ListDisplay("References", "langReferences", 41);
inline constexpr auto kChecksDisplay = ListDisplay("Checks", "langChecks", 50, 19);
inline constexpr auto kTriggersDisplay = ListDisplay("Triggers", "langTriggers", 51);
inline constexpr auto kRulesDisplay = ListDisplay("Rules", "langRules", 52);
inline constexpr auto kProceduresDisplay = ListDisplay("Procedures", "langProcedures", 37);
inline constexpr auto kFunctionsDisplay = ListDisplay("Functions", "langFunctions", 38);
inline constexpr auto kUDFsDisplay = ListDisplay("UDFs", "langUDFs", 36);
inline constexpr auto kParametersDisplay = ListDisplay("Parameters", "langParameters", 49);
inline constexpr auto kDomainsDisplay = ListDisplay("Domains", "langDomains", 55);
inline constexpr auto kGeneratorsDisplay = ListDisplay("Generators", "langGenerators", 56, 14);
inline constexpr auto kSequencesDisplay = ListDisplay("Sequences", "langSequences", 56, 14);
inline constexpr auto kSynonymsDisplay = ListDisplay("Synonyms", "langSynonyms", 131, 130);
inline constexpr auto kAggregatesDisplay = ListDisplay("Aggregates", "langAggregates", 54);
inline constexpr auto kOperatorsDisplay = ListDisplay("Operators", "langOperators", 57);
inline constexpr auto kTypesDisplay = ListDisplay("Types", "langTypes", 58);
inline constexpr auto kExceptionsDisplay = ListDisplay("Exceptions", "langExceptions", 69);
inline constexpr auto kLanguagesDisplay = ListDisplay("Languages", "langLanguages", 59);
inline constexpr auto kCastsDisplay = ListDisplay("Casts", "langCasts", 84);
inline constexpr auto kUserProfilesDisplay = ListDisplay("User Profile", "langUserProfiles", 133);
inline constexpr auto kNameSpacesDisplay = ListDisplay("Schemas", "langNameSpaces", 60);
inline constexpr auto kTableSpacesDisplay = ListDisplay("Tablespaces", "langTableSpaces", 77);
inline constexpr auto kQueriesDisplay = ListDisplay("Queries", "langQueries", 42);
inline constexpr auto kVariablesDisplay = ListDisplay("Variables", "langVariables", 80);
inline constexpr auto kUsersDisplay = ListDisplay("Users", "langUsers", 71);
inline constexpr auto kGroupsDisplay = ListDisplay("Groups", "langGroups", 67);
inline constexpr auto kPermissionsDisplay = ListDisplay("Permissions", "langPermissions", 135, 135);
inline constexpr auto kDatabasesDisplay = ListDisplay("Databases", "langDatabases", 127);
inline constexpr auto kServersDisplay = ListDisplay("Servers", "langServers", 62, 24);
inline constexpr auto kRemoteServersDisplay = ListDisplay("Remote servers", "langRemoteServers", 198, 197);
inline constexpr auto kProcessesDisplay = ListDisplay("Processes", "langProcesses", 253, 252);
inline constexpr auto kJobsDisplay = ListDisplay("Jobs", "langJobs", 88, 87);
inline constexpr auto kEventsDisplay = ListDisplay("Events", "langEvents", 88, 87);
inline constexpr auto kOwnObjectsDisplay = ListDisplay("Objects", "langObjects", 129, -1);
inline constexpr auto kMiscStatementsDisplay = ListDisplay("Miscellaneous", "langMiscellaneous", 31, 10);
inline constexpr auto kUnknownStatementsDisplay = ListDisplay("Unknown", "langUnknown", 61, 61);

} // namespace morvane
