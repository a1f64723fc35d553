/*
 * Declares an event with its handler, switch, location, trigger type and condition, plus a child
 * list of schedules. The setters pass a change code along with each new value, and GetAlterScript
 * looks for those codes, so a new property needs a setter, a code and a clause. The plain settings
 * live in one struct, while the schedules are objects of their own.
 */
#pragma once

#include "asa/dialect/asa_kinds.h"
#include "asa/events/asa_schedule.h"

namespace morvane {

// Enough for declaring functions that return a vector of it; the source file includes the full
// definition before it defines them.
struct TASAEventType;

// The order is relied on in GetLocationNames and in the list of letters in LoadFromQuery; change
// all three together.
enum class TASAEventLocation { Consolidated, Remote, All };

/// A handler that the server runs on a schedule, on a system event, or on request.
class TASAEvent : public TMetaObject, public IBodyContainer, public ISwitchable {
public:
    MORVANE_NV_CLASS(TASAEvent, TMetaObject)

    void AfterConstruction() override;
    const TKindFacts& GetKindFacts() const override;
    // Schedules are the only kind of child, on any server version.
    void AddChildClasses(TNvClassList& classes, int) const override { classes.Add<TASASchedule>(); }
    void Assign(const TPersistent& source) override;

    TASASchedules* GetSchedules() const { return schedules_; }

    /// The handler.
    QString GetDefinition() const override { return settings_.Handler; }
    // mcBody is the code that makes the ALTER statement include the handler.
    void SetDefinition(const QString& handler) override { ChangeValue(settings_.Handler, handler, mcBody); }
    QString GetDefinitionCaption() const override;

    bool IsSwitchedOn() const override { return settings_.Enabled; }
    void SetSwitchedOn(bool on) override { ChangeValue(settings_.Enabled, on, mcEnabled); }
    bool SupportsEnabling() const override { return true; }

    /// In the order of the enumeration.
    static QStringList GetLocationNames() { return {"Consolidated", "Remote", "All"}; }
    TASAEventLocation GetLocation() const { return settings_.Location; }
    void SetLocation(TASAEventLocation location) { ChangeValue(settings_.Location, location, mcEventLocation); }

    /// The server's name of the system event; empty for an event without one.
    const QString& GetEventType() const { return settings_.Type; }
    void SetEventType(const QString& name) { ChangeValue(settings_.Type, name, mcEventType); }
    /// The same by the descriptions that the user chooses from.
    QStringList GetEventTypeNames() const;
    QString GetEventTypeText() const;
    // Stores the matching server name, not the description.
    void SetEventTypeText(const QString& description);
    const QString& GetCondition() const { return settings_.Condition; }
    void SetCondition(const QString& condition) { ChangeValue(settings_.Condition, condition, mcEventCondition); }

    QString GenerateScript() const override;
    QString GetAlterScript() override;
    bool RecreatesOnRename() const override { return true; }
    // Making the event anew writes out every setting, so an event known only from a light refresh
    // cannot be renamed yet.
    bool CanRename() const override { return Inherited::CanRename() && CanBeRecreated(*this); }
    int GetImageIndex() const override;
    bool AllowsObjectAction() const override { return false; }
    bool IsCompilable() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    // Kept together so that Assign copies them in one step and a new setting is not forgotten
    // there.
    struct TSettings {
        QString Handler = kEmptyBody;
        // A new event is scripted as DISABLE until it is switched on.
        bool Enabled = false;
        TASAEventLocation Location = TASAEventLocation::Consolidated;
        QString Type;
        QString Condition;
    };

    // Returns a copy, so callers must keep it in a variable while they use iterators into it.
    std::vector<TASAEventType> ServerEventTypes() const;
    QString SchedulesClause() const;
    QString LocationClause() const;
    QString TypeClause() const;
    QString ConditionClause() const;
    QString Statement(const QString& verb, const QStringList& clauses, bool withHandler) const;

    // Set in AfterConstruction and null before that.
    TASASchedules* schedules_ = nullptr;
    TSettings settings_;
};

class TASAEvents : public TMetaListOf<TASAEvent, kEventsDisplay> {
public:
    MORVANE_NV_CLASS(TASAEvents, TMetaListOf)
};

} // namespace morvane
