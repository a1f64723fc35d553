#pragma once

#include "asa/dialect/asa_kinds.h"
#include "asa/tables/asa_trigger_header.h"
#include "metadata/tables/trigger.h"

namespace morvane {

/// The timing of a trigger that settles a replication conflict.
inline constexpr int ttResolve = 4;
/// The event UPDATE OF, which excludes the others.
inline constexpr TTriggerEvents tevUpdateColumns = 8;
/// The highest ORDER that the catalog can hold.
inline constexpr int kMaxTriggerOrder = 32767;

class TASATriggerType : public TMetaTriggerType {
public:
    MORVANE_NV_CLASS(TASATriggerType, TMetaTriggerType)

    std::vector<TObjectState> GetStates() const override;

protected:
    bool SupportsInsteadOf() const override { return true; }
    int GetDefault() const override;
};

/// A trigger of a table or view. Its definition is its body, from BEGIN on.
class TASACustomTrigger : public TMetaTrigger {
public:
    MORVANE_NV_CLASS(TASACustomTrigger, TMetaTrigger)

    void AfterConstruction() override;
    void Assign(const TPersistent& source) override;

    /// By the bits of the events.
    static QStringList GetEventNames() { return {"Insert", "Update", "Delete", "Update Fields"}; }
    QString GetEventsText() const override;
    QString GetLevelText() const override { return "FOR EACH " + GetLevelNames().at(GetLevel()).toUpper(); }
    // The body reaches the rows by the names that REFERENCING gives them.
    QString GetNewRowAlias() const override {
        return header_.NewName.isEmpty() ? Inherited::GetNewRowAlias() : header_.NewName;
    }
    QString GetOldRowAlias() const override {
        return header_.OldName.isEmpty() ? Inherited::GetOldRowAlias() : header_.OldName;
    }
    /// 0 for none.
    int GetOrder() const { return order_; }
    void SetOrder(int order) { ChangeValue(order_, order); }
    const TASATriggerHeader& GetHeader() const { return header_; }
    void SetHeader(const TASATriggerHeader& header) { ChangeValue(header_, header); }

    QString GenerateScript() const override { return GetStatement("CREATE"); }
    QString GetAlterScript() override;
    bool RecreatesOnRename() const override { return true; }
    /// False for a trigger that the server keeps for itself, whose properties are only shown.
    virtual bool IsUserTrigger() const { return true; }
    bool CanRename() const override { return Inherited::CanRename() && CanBeRecreated(*this); }
    bool AllowsObjectAction() const override { return false; }

protected:
    QString GetEventSeparator() const override { return ","; }
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString GetStatement(const QString& verb) const;
    QString GetReferencingClause() const;
    void LoadTiming(const QString& letter);

    int order_ = 0;
    TASATriggerHeader header_;
};

/// A trigger that a user wrote.
class TASATrigger : public TASACustomTrigger {
public:
    MORVANE_NV_CLASS(TASATrigger, TASACustomTrigger)
};

/// The trigger by which the server carries out a referential action. It is only shown: it comes and goes with its
/// foreign key, whose name it bears, and has no statement of its own.
class TASAForeignKeyTrigger : public TASACustomTrigger {
public:
    MORVANE_NV_CLASS(TASAForeignKeyTrigger, TASACustomTrigger)

    bool IsForeignKeyTrigger() const override { return true; }
    bool IsUserTrigger() const override { return false; }
    bool CanRename() const override { return false; }
    bool IsRenameLocked() const override { return false; }
    bool ShowsSQLPage() const override { return false; }
    bool UsesScriptGenerator() const override { return false; }
    bool CanDrop() const override { return false; }
    bool IsCommentable() const override { return false; }
    bool IsShownOnly() const override { return true; }
    bool SupportsCreationWizard() const override { return false; }
    QString GetEventsText() const override;
    const TKindFacts& GetKindFacts() const override;
};

inline constexpr auto kSystemTriggersDisplay = ListDisplay("System triggers", "langSystemTriggers", 51);

/// The referential-action triggers of the table that a foreign key references.
class TASAForeignKeyTriggers : public TMetaListOf<TASAForeignKeyTrigger, kSystemTriggersDisplay, TMetaCustomTriggers> {
public:
    MORVANE_NV_CLASS(TASAForeignKeyTriggers, TMetaListOf)

    bool AllowsItemChanges() const override { return false; }
};

} // namespace morvane
