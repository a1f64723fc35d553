#include "metadata/tables/trigger.h"

#include "metadata/objects/script_text.h"
#include "metadata/tables/field_container.h"

namespace morvane {

namespace {

constexpr int kDisabledTriggerImage = 123;

constexpr std::pair<TTriggerEvent, const char*> kEventKeywords[] = {
    {tevInsert, "INSERT"}, {tevUpdate, "UPDATE"}, {tevDelete, "DELETE"}};

/// By TRuleEvent.
const QStringList kRuleEventCaptions = {"Select", "Insert", "Update", "Delete"};

/// 0 for a text that is not there.
int IndexOfCaption(const QStringList& captions, const QString& text) {
    const auto found = std::ranges::find_if(captions, [&](const QString& caption) { return SameText(caption, text); });
    return found == captions.end() ? 0 : int(found - captions.begin());
}

} // namespace

const TKindFacts& TMetaCustomTrigger::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kTriggerDisplay, okTrigger, 4, "TRIGGER", &TMetaCustomTriggers::StaticClass};
    return kFacts;
}

void TMetaCustomTrigger::AfterConstruction() {
    Inherited::AfterConstruction();
    type_ = CreatePart<TMetaTriggerType>();
}

void TMetaCustomTrigger::SetDefinition(const QString& definition) {
    if (ChangeValue(definition_, definition, mcBody))
        AfterDefinitionChanged();
}

int TMetaCustomTrigger::GetImageIndex() const {
    return switchedOn_ ? Inherited::GetImageIndex() : kDisabledTriggerImage;
}

void TMetaCustomTrigger::CancelModifications(bool keep) {
    Inherited::CancelModifications(keep);
    if (!keep)
        type_->ResetModified();
}

void TMetaCustomTrigger::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    type_->LoadFromRow(row, flags);
}

void TMetaCustomTrigger::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaCustomTrigger*>(&source)) {
        SetDefinition(other->definition_);
        SetSwitchedOn(other->switchedOn_);
        type_->Assign(*other->type_);
    }
}

const TKindFacts& TMetaTrigger::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {
        &kTriggerDisplay, okTrigger, 4, "TRIGGER", &TMetaTriggers::StaticClass, rfDetails, {.HasOwner = false}};
    return kFacts;
}

TTriggerEvents TMetaTrigger::EventsFromText(const QString& text) {
    TTriggerEvents events = 0;
    for (const auto& [event, keyword] : kEventKeywords) {
        if (text.contains(keyword, Qt::CaseInsensitive))
            events |= event;
    }
    return events;
}

QString TMetaTrigger::EventsToText(TTriggerEvents events) const {
    QStringList keywords;
    for (const auto& [event, keyword] : kEventKeywords) {
        if (events & event)
            keywords << keyword;
    }
    return keywords.join(GetEventSeparator() + u' ');
}

void TMetaTrigger::SetLevelText(const QString& text) {
    SetLevel(TTriggerLevel(IndexOfCaption(GetLevelNames(), text)));
}

TTriggerCompletion TMetaTrigger::GetCompletionItems(const QString& identifier) const {
    const auto* table = dynamic_cast<const TMetaFieldContainer*>(GetOwner());
    if (!table || !(SameText(identifier, GetNewRowAlias()) || SameText(identifier, GetOldRowAlias())))
        return {};
    return {Format("Fields of table %s", table->GetDisplayName()), table->GetFields()->Items()};
}

void TMetaTrigger::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaTrigger*>(&source)) {
        SetEvents(other->events_);
        SetLevel(other->level_);
    }
}

const TKindFacts& TMetaSystemTrigger::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kTriggerDisplay, okTrigger, 30, "TRIGGER",
                                          &TMetaSystemTriggers::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaRule::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kRuleDisplay,      okRule, 8, "RULE", &TMetaRules::StaticClass, rfDetails,
                                          {.HasOwner = false}};
    return kFacts;
}

QString TMetaRule::GetEventCaption(int event) {
    return kRuleEventCaptions.value(event);
}

TRuleEvent TMetaRule::EventFromCaption(const QString& caption) {
    return TRuleEvent(IndexOfCaption(kRuleEventCaptions, caption));
}

void TMetaRule::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaRule*>(&source)) {
        SetEvent(other->event_);
        SetDefinition(other->definition_);
    }
}

} // namespace morvane
