/*
 * Loads an event, translates its system event type between server name and description, and writes
 * its statements. Edits are tagged with change codes, from which GetAlterScript picks the clauses
 * to write. The clause helpers return text or nothing, and Statement assembles what they return.
 * For type and condition, an empty value means silence on a new event but an explicit removal on
 * an existing one.
 */
#include "asa/events/asa_event.h"

#include "asa/connection/asa_host.h"
#include "asa/sql/asa_literals.h"
#include "asa/sql/asa_tokens.h"
#include "core/localization/localizer.h"

namespace morvane {

namespace {

constexpr int kDisabledImage = 120;

} // namespace

void TASAEvent::AfterConstruction() {
    Inherited::AfterConstruction();
    // SchedulesClause and Assign use the list without a null check, so it has to exist before
    // either is called.
    EnsureChildList(schedules_);
}

const TKindFacts& TASAEvent::GetKindFacts() const {
    // Children are refreshed along with the details because the CREATE statement includes the
    // schedules.
    static const TKindFacts facts{.Display = &kEventDisplay,
                                  .Keyword = "EVENT",
                                  .ListClass = TASAEvents::StaticClass,
                                  .RefreshFlags = rfDetails | rfChildren};
    return facts;
}

void TASAEvent::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASAEvent*>(&source)) {
        // Copies the settings as one block, past the setters and their change codes.
        settings_ = other->settings_;
        AssignList(schedules_, other->schedules_);
    }
}

void TASAEvent::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    // Read before the check for details, since the image in a list already depends on it.
    settings_.Enabled = IsYesFlag(row.FieldByNameAsString("enabled"), true);
    if (!(flags & rfDetails))
        return;
    settings_.Condition = row.FieldByNameAsString("condition");
    settings_.Type = row.FieldByNameAsString("event_type_name");
    settings_.Handler = TextFromPhrase(row.FieldByNameAsString("body"), u"BEGIN").value_or(QString());
    // The position in the list is the value of the enumeration: C is 0, R is 1, A is 2. Any other
    // letter gives -1 and leaves the location as it was.
    if (const qsizetype index = QStringList{"C", "R", "A"}.indexOf(row.FieldByNameAsString("location").toUpper());
        index >= 0)
        settings_.Location = static_cast<TASAEventLocation>(index);
}

QString TASAEvent::GetDefinitionCaption() const {
    return LookupLangString("langBody", "Body");
}

int TASAEvent::GetImageIndex() const {
    return settings_.Enabled ? Inherited::GetImageIndex() : kDisabledImage;
}

std::vector<TASAEventType> TASAEvent::ServerEventTypes() const {
    // Without an ASA host there are no types to offer, and the callers get an empty list.
    const auto* host = dynamic_cast<const TASAHost*>(GetHost());
    return host ? host->EventTypes() : std::vector<TASAEventType>();
}

QStringList TASAEvent::GetEventTypeNames() const {
    QStringList descriptions;
    for (const TASAEventType& type : ServerEventTypes())
        descriptions.append(type.Description);
    return descriptions;
}

QString TASAEvent::GetEventTypeText() const {
    const std::vector<TASAEventType> types = ServerEventTypes();
    const auto found =
        std::ranges::find_if(types, [this](const auto& type) { return SameText(type.Name, settings_.Type); });
    return found == types.end() ? QString() : found->Description;
}

void TASAEvent::SetEventTypeText(const QString& description) {
    const std::vector<TASAEventType> types = ServerEventTypes();
    const auto found =
        std::ranges::find_if(types, [&](const auto& type) { return SameText(type.Description, description); });
    // An unknown description clears the type, which for an existing event makes TypeClause write
    // DELETE TYPE.
    SetEventType(found == types.end() ? QString() : found->Name);
}

// Type and condition go into a second statement, an ALTER. A new event with neither has two empty
// clauses there, so only the CREATE remains.
QString TASAEvent::GenerateScript() const {
    const QStringList typeClauses{TypeClause(), ConditionClause()};
    return JoinParagraphs({
        Statement("CREATE", {SchedulesClause(), EnableKeyword(settings_.Enabled), LocationClause()}, true),
        Statement("ALTER", typeClauses, false),
    });
}

// Clauses whose code was not touched become empty and drop out. The handler is written only if the
// body changed, so switching an event off yields ALTER EVENT e with DISABLE and no body.
QString TASAEvent::GetAlterScript() {
    const auto ifChanged = [this](int code, const QString& clause) {
        return IsModificationOf(code) ? clause : QString();
    };
    const QStringList clauses{ifChanged(mcEventLocation, LocationClause()), ifChanged(mcEventType, TypeClause()),
                              ifChanged(mcEventCondition, ConditionClause()),
                              ifChanged(mcEnabled, EnableKeyword(settings_.Enabled))};
    return JoinParagraphs({Statement("ALTER", clauses, IsModificationOf(mcBody)), Inherited::GetAlterScript()});
}

// Empty when there is nothing to say.
QString TASAEvent::Statement(const QString& verb, const QStringList& clauses, bool withHandler) const {
    // HANDLER comes after the clauses. If only the body changed, it directly follows the line with
    // the event's name.
    const QString rest = IndentedClauses(clauses) + (withHandler ? "\r\nHANDLER\r\n" + settings_.Handler : QString());
    return Terminated(Prefixed(verb + " EVENT " + GetDisplayNameFor(npPlain), rest));
}

QString TASAEvent::SchedulesClause() const {
    QStringList schedules;
    for (const TASASchedule* schedule : schedules_->Items()) {
        // A schedule marked for dropping must not be created again.
        if (!schedule->IsDropping())
            schedules.append(schedule->GetScheduleText());
    }
    return Prefixed("SCHEDULE ", schedules.join(",\r\n"));
}

QString TASAEvent::LocationClause() const {
    // Uses the enumeration value as an index into the names, so Remote gives AT REMOTE.
    return "AT " + GetLocationNames().at(static_cast<int>(settings_.Location)).toUpper();
}

QString TASAEvent::TypeClause() const {
    if (settings_.Type.isEmpty())
        return IsNew() ? "" : "DELETE TYPE";
    // These three names are written as quoted identifiers; other types stand bare.
    const bool isKeyword =
        QStringList{"Connect", "Disconnect", "RAISERROR"}.contains(settings_.Type, Qt::CaseInsensitive);
    return "TYPE " + (isKeyword ? QuoteASAIdentifier(settings_.Type) : settings_.Type);
}

QString TASAEvent::ConditionClause() const {
    // Leaving the clause out would keep the old condition on an existing event, so WHERE NULL is
    // written to remove it.
    if (settings_.Condition.isEmpty())
        return IsNew() ? "" : "WHERE NULL";
    return "WHERE " + settings_.Condition;
}

} // namespace morvane
