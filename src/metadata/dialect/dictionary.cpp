#include "metadata/dialect/dictionary.h"

#include "core/localization/localizer.h"
#include "platform/text/format.h"

namespace morvane {

namespace {

constexpr TPropertyCaption kPropertyCaptions[] = {
    {"IsSystem", "System", "langSystem"},
    {"Type", "Type", "langType"},
    {"Size", "Size", "langSize"},
    {"FunctionName", "Function", "langFunction"},
    {"TableSpace", "Tablespace", "langTableSpace"},
    {"Location", "Location", "langLocation"},
    {"MinValue", "Min Value", "langMinValue"},
    {"MaxValue", "Max Value", "langMaxValue"},
    {"EventAsString", "Event", "langEvent"},
    {"Encoding", "Encoding", "langEncoding"},
    {"CreateDateAsString", "Created", "langCreated"},
    {"AlterDateAsString", "Changed", "langChanged"},
    {"LastSystemOID", "Last System OID", "langLastSystemOID"},
    {"ConnectionLimit", "Connection Limit", "langConnectionLimit"},
    {"SysID", "System ID", "langSystemID"},
    {"CanCreateDB", "Can Create Databases", "langCanCreateDB"},
    {"IsSuperUser", "Super User", "langSuperUser"},
    {"ExpireTimeAsString", "Expired", "langExpired"},
    {"UserCount", "User Count", "langUserCount"},
    {"InheritedFrom", "Inherits From", "langInheritsFrom"},
    {"Trusted", "Trusted", "langTrusted"},
    {"Procedural", "Procedural", "langProcedural"},
    {"ValidatorFullName", "Validator", "langValidator"},
    {"HandlerFullName", "Handler", "langHandler"},
    {"SourceTypeAsString", "Source type", "langSourceType"},
    {"TargetTypeAsString", "Target type", "langTargetType"},
    {"ContextAsString", "Context", "langContext"},
    {"Language", "Language", "langLanguage"},
    {"ReturnsAsString", "Returns", "langReturns"},
    {"ReturnsSet", "Returns Set", "langReturnsSet"},
    {"VolatileAsString", "Volatility", "langVolatile"},
    {"SecurityAsString", "Security", "langSecurity"},
    {"ObjFile", "Object File", "langObjFile"},
    {"LinkSymbol", "Link Symbol", "langLinkSymbol"},
    {"IsStrict", "Strict", "langStrict"},
    {"IsCachable", "Cachable", "langCachable"},
    {"DefaultValue", "Default", "langDefault"},
    {"TypeAsString", "Base Type", "langBaseType"},
    {"NotNull", "Not Null", "langNotNull"},
    {"BaseTypeAsIs", "Base Type", "langBaseType"},
    {"StateFunction", "State Function", "langStateFunction"},
    {"StateTypeAsIs", "State Type", "langStateType"},
    {"FinalTypeAsIs", "Final Type", "langFinalType"},
    {"FinalFunction", "Final Function", "langFinalFunction"},
    {"InitCondition", "Initial Condition", "langInitCondition"},
    {"Value", "Value", "langValue"},
    {"Increment", "Increment", "langIncrement"},
    {"Cache", "Cache", "langCache"},
    {"Cycle", "Cycle", "langCycle"},
    {"InputName", "Input Function", "langInputFunction"},
    {"OutputName", "Output Function", "langOutputFunction"},
    {"ReceiveName", "Receive Function", "langReceiveFunction"},
    {"SendName", "Send Function", "langSendFunction"},
    {"AnalyzeName", "Analyze Function", "langAnalyzeFunction"},
    {"InternalLength", "Internal Length", "langInternalLength"},
    {"ElementName", "Element", "langElementName"},
    {"Delimiter", "Delimiter", "langDelimiter"},
    {"AlignmentAsString", "Alignment", "langAlignment"},
    {"PassedByValue", "Passed By Value", "langPassedByValue"},
    {"StorageAsString", "Storage", "langStorage"},
    {"KindAsString", "Kind", "langKind"},
    {"LeftTypeAsString", "Left Type", "langLeftType"},
    {"RightTypeAsString", "Right Type", "langRightType"},
    {"ResultTypeAsString", "Result Type", "langResultType"},
};

} // namespace

std::optional<QString> FindPropertyCaption(std::span<const TPropertyCaption> captions, const QString& property) {
    for (const TPropertyCaption& entry : captions) {
        if (property.compare(QLatin1String(entry.Property), Qt::CaseInsensitive) == 0)
            return LookupLangString(entry.Key, entry.Caption);
    }
    return std::nullopt;
}

QString TDBACoreDictionary::GetPropertyCaption(const QString& property) const {
    return FindPropertyCaption(kPropertyCaptions, property).value_or(property);
}

QString TDBACoreDictionary::GetBackupDatabaseCaption() const {
    return Format(GetBackupPattern(), LookupLangString("langDatabase", "Database").toLower());
}

QString TDBACoreDictionary::GetBulkLoadHint() const {
    return GetDataLoaderDescription() + u' ' +
           LookupLangString("langDoNotUncheckDataLoaderOption",
                            "It is the fastest way to import data so it is not recommended to uncheck this option.");
}

} // namespace morvane
