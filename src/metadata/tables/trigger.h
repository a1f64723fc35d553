/// Triggers and rules. These classes hold and classify the definition; a dialect writes the statements.
#pragma once

#include "metadata/objects/meta_object_list.h"
#include "metadata/properties/value_properties.h"

namespace morvane {

class TMetaField;

enum TTriggerEvent { tevInsert = 1, tevUpdate = 2, tevDelete = 4 };

/// TTriggerEvent bits.
using TTriggerEvents = int;

enum TTriggerLevel { tlRow, tlStatement };

/// What the editor offers after a row alias and a dot.
struct TTriggerCompletion {
    QString Caption;
    std::vector<TMetaField*> Fields;
};

class TMetaCustomTrigger : public TMetaObject, public ISwitchable, public IBodyContainer {
public:
    MORVANE_NV_CLASS(TMetaCustomTrigger, TMetaObject)

    void AfterConstruction() override;

    QString GetDefinition() const override { return definition_; }
    void SetDefinition(const QString& definition) override;
    bool IsSwitchedOn() const override { return switchedOn_; }
    void SetSwitchedOn(bool on) override { ChangeValue(switchedOn_, on, mcFlag); }
    /// Before, after or instead of.
    TMetaTriggerType* GetTriggerType() const { return type_.get(); }
    virtual QString GetEventsText() const { return {}; }
    virtual bool IsSystemTrigger() const { return false; }
    virtual bool IsForeignKeyTrigger() const { return false; }
    virtual TTriggerCompletion GetCompletionItems(const QString& /*identifier*/) const { return {}; }

    const TKindFacts& GetKindFacts() const override;
    int GetImageIndex() const override;
    void CancelModifications(bool keep = false) override;
    void Assign(const TPersistent& source) override;

protected:
    virtual void AfterDefinitionChanged() {}
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString definition_;
    TOwned<TMetaTriggerType> type_;
    bool switchedOn_ = true;
};

class TMetaCustomTriggers : public TMetaListOf<TMetaCustomTrigger, kTriggersDisplay> {
public:
    MORVANE_NV_CLASS(TMetaCustomTriggers, TMetaListOf)
};

/// A trigger on a table or view.
class TMetaTrigger : public TMetaCustomTrigger, public ITriggerContainer {
public:
    MORVANE_NV_CLASS(TMetaTrigger, TMetaCustomTrigger)

    TTriggerEvents GetEvents() const { return events_; }
    void SetEvents(TTriggerEvents events) { ChangeValue(events_, events); }
    QString GetEventsText() const override { return EventsToText(events_); }
    /// The events whose keywords occur anywhere in the text.
    static TTriggerEvents EventsFromText(const QString& text);
    QString EventsToText(TTriggerEvents events) const;

    TTriggerLevel GetLevel() const { return level_; }
    void SetLevel(TTriggerLevel level) { ChangeValue(level_, level); }
    /// By TTriggerLevel.
    static QStringList GetLevelNames() { return {"Row", "Statement"}; }
    void SetLevelText(const QString& text);
    /// The level's clause in the statement.
    virtual QString GetLevelText() const { return {}; }

    virtual QString GetNewRowAlias() const { return "NEW"; }
    virtual QString GetOldRowAlias() const { return "OLD"; }
    TTriggerCompletion GetCompletionItems(const QString& identifier) const override;

    // As a container, a trigger stands for itself.
    TMetaTrigger* GetTrigger(int) override { return this; }
    int GetTriggerCount() const override { return 1; }
    void RefreshTriggers() override { RefreshWithDefaultFlags(); }

    const TKindFacts& GetKindFacts() const override;
    void Assign(const TPersistent& source) override;

protected:
    virtual QString GetEventSeparator() const { return " OR"; }

private:
    TTriggerEvents events_ = 0;
    TTriggerLevel level_ = tlRow;
};

class TMetaTriggers : public TMetaListOf<TMetaTrigger, kTriggersDisplay, TMetaCustomTriggers> {
public:
    MORVANE_NV_CLASS(TMetaTriggers, TMetaListOf)
};

/// A trigger on an event of the database.
class TMetaSystemTrigger : public TMetaCustomTrigger {
public:
    MORVANE_NV_CLASS(TMetaSystemTrigger, TMetaCustomTrigger)

    const TKindFacts& GetKindFacts() const override;
    bool IsSystemTrigger() const override { return true; }
};

class TMetaSystemTriggers : public TMetaListOf<TMetaSystemTrigger, kTriggersDisplay, TMetaCustomTriggers> {
public:
    MORVANE_NV_CLASS(TMetaSystemTriggers, TMetaListOf)
};

enum TRuleEvent { reSelect, reInsert, reUpdate, reDelete };

class TMetaRule : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaRule, TMetaObject)

    const QString& GetDefinition() const { return definition_; }
    void SetDefinition(const QString& definition) { ChangeValue(definition_, definition, mcBody); }
    TRuleEvent GetEvent() const { return event_; }
    void SetEvent(TRuleEvent event) { ChangeValue(event_, event); }
    QString GetEventText() const { return GetEventCaption(event_); }
    static QString GetEventCaption(int event);
    static QString GetEventKeyword(int event) { return GetEventCaption(event).toUpper(); }
    static TRuleEvent EventFromCaption(const QString& caption);

    const TKindFacts& GetKindFacts() const override;
    void Assign(const TPersistent& source) override;

private:
    QString definition_;
    TRuleEvent event_ = reSelect;
};

class TMetaRules : public TMetaListOf<TMetaRule, kRulesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaRules, TMetaListOf)
};

} // namespace morvane
