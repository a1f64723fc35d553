#include "asa/tables/asa_trigger.h"

#include "asa/sql/asa_tokens.h"
#include "metadata/connection/eng_query.h"
#include "metadata/tables/view.h"

namespace morvane {

namespace {

TTriggerEvents EventsFromLetter(const QString& letter) {
    static const QHash<QString, TTriggerEvents> events{
        {"I", tevInsert},
        {"U", tevUpdate},
        {"D", tevDelete},
        {"C", tevUpdateColumns},
        {"A", tevInsert | tevDelete},
        {"B", tevInsert | tevUpdate},
        {"E", tevUpdate | tevDelete},
        {"M", tevInsert | tevUpdate | tevDelete},
    };
    return events.value(letter.toUpper());
}

} // namespace

std::vector<TObjectState> TASATriggerType::GetStates() const {
    std::vector<TObjectState> states = Inherited::GetStates();
    states.push_back({ttResolve, "Resolve", "RESOLVE"});
    return states;
}

int TASATriggerType::GetDefault() const {
    return FindOwnerOfClass<TMetaView>() ? ttInsteadOf : Inherited::GetDefault();
}

void TASACustomTrigger::AfterConstruction() {
    Inherited::AfterConstruction();
    SetDefinition(kEmptyBody);
}

void TASACustomTrigger::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASACustomTrigger*>(&source)) {
        SetOrder(other->order_);
        SetHeader(other->header_);
    }
}

void TASACustomTrigger::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    if (!(flags & rfDetails))
        return;
    const QString source = row.FieldByNameAsString("body");
    SetDefinition(TextFromPhrase(source, u"BEGIN").value_or(source));
    order_ = row.FieldByNameAsInteger("trigger_order");
    header_ = TASATriggerHeader::Parse(row.FieldByNameAsString("trigger_defn"));
    SetEvents(EventsFromLetter(row.FieldByNameAsString("trigger_event")));
    LoadTiming(row.FieldByNameAsString("trigger_time"));
}

void TASACustomTrigger::LoadTiming(const QString& letter) {
    static const QHash<QString, std::pair<int, TTriggerLevel>> timings{
        {"A", {ttAfter, tlRow}},       {"B", {ttBefore, tlRow}},    {"R", {ttResolve, tlRow}},
        {"S", {ttAfter, tlStatement}}, {"I", {ttInsteadOf, tlRow}}, {"K", {ttInsteadOf, tlStatement}},
    };
    if (const auto timing = timings.constFind(letter); timing != timings.constEnd()) {
        GetTriggerType()->SetValue(timing->first);
        SetLevel(timing->second);
    }
}

QString TASACustomTrigger::GetEventsText() const {
    if (!(GetEvents() & tevUpdateColumns))
        return Inherited::GetEventsText();
    QStringList columns;
    for (const QString& column : header_.UpdateColumns)
        columns.append(QuoteName(column));
    return "UPDATE OF " + columns.join(", ");
}

QString TASAForeignKeyTrigger::GetEventsText() const {
    // The catalog names no columns for the action on update: it follows the key's columns.
    if (GetEvents() & tevUpdateColumns && GetHeader().UpdateColumns.isEmpty())
        return "UPDATE";
    return Inherited::GetEventsText();
}

const TKindFacts& TASAForeignKeyTrigger::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {
        &kTriggerDisplay, okTrigger,          4, "TRIGGER", &TASAForeignKeyTriggers::StaticClass,
        rfDetails,        {.HasOwner = false}};
    return kFacts;
}

QString TASACustomTrigger::GetReferencingClause() const {
    const bool resolves = GetTriggerType()->GetValue() == ttResolve;
    return Prefixed("REFERENCING",
                    IndentedClauses({Prefixed("NEW AS ", header_.NewName), Prefixed("OLD AS ", header_.OldName),
                                     resolves ? Prefixed("REMOTE AS ", header_.RemoteName) : QString()}));
}

QString TASACustomTrigger::GetStatement(const QString& verb) const {
    const bool ordered = order_ != 0 && !OwnerInheritsFrom(TMetaView::StaticClass());
    const QString clauses = IndentedClauses({
        GetTriggerType()->GetScriptText() + ' ' + GetEventsText(),
        ordered ? Format("ORDER %d", order_) : QString(),
        "ON " + ContainerScriptName(*this),
        GetReferencingClause(),
        GetLevelText(),
        header_.WhenCondition.isEmpty() ? QString() : Format("WHEN (%s)", header_.WhenCondition),
    });
    return Terminated(Format("%s TRIGGER %s%s\r\n%s", verb, GetDisplayNameFor(npQualified), clauses, GetDefinition()));
}

QString TASACustomTrigger::GetAlterScript() {
    return JoinParagraphs(
        {IsModificationOfAny({mcDefinition, mcBody}) ? GetStatement("ALTER") : QString(), Inherited::GetAlterScript()});
}

} // namespace morvane
