/// The words that a dialect uses for properties, hosts and its bulk loader.
#pragma once

#include "core/localization/localizer.h"

#include <optional>
#include <span>

namespace morvane {

struct TPropertyCaption {
    const char* Property;
    const char* Caption;
    const char* Key;
};

/// The localized caption of the property, whose name may be in any case.
std::optional<QString> FindPropertyCaption(std::span<const TPropertyCaption> captions, const QString& property);

class TDBACoreDictionary {
public:
    virtual ~TDBACoreDictionary() = default;

    /// A name without a caption comes back as it is.
    virtual QString GetPropertyCaption(const QString& property) const;
    virtual bool ShowsProperty(const QString& /*property*/) const { return true; }

    virtual QString GetIDCaption() const { return LookupLangString("langID", "ID"); }
    virtual QString GetOwnerCaption() const { return LookupLangString("langOwner", "Owner"); }
    virtual QString GetCommentCaption() const { return LookupLangString("langComment", "Comment"); }
    virtual QString GetBackupCaption() const { return LookupLangString("langBackup", "Backup"); }
    virtual QString GetBackupPattern() const { return GetBackupCaption() + " %s"; }
    virtual QString GetBackupDatabaseCaption() const;
    virtual QString GetHostCaption() const { return LookupLangString("langHost", "Host"); }
    virtual QString GetServerCaption() const { return LookupLangString("langServer", "Server"); }
    virtual QString GetServersCaption() const { return LookupLangString("langServers", "Servers"); }
    virtual QString GetDebuggerCaption() const { return LookupLangString("langDebugger", "Debugger"); }
    virtual QString GetWindowsAuthCaption() const {
        return LookupLangString("langWindowsAuthentication", "Windows authentication");
    }
    virtual QString GetDebuggerUnavailableText() const {
        return LookupLangString("langDebuggerIsNotAvailable", "Debugger is not available.");
    }

    virtual QString GetDataLoaderTerm() const { return {}; }
    virtual QString GetDataLoaderDescription() const { return {}; }
    QString GetBulkLoadHint() const;
};

} // namespace morvane
