#include "metadata/properties/value_properties.h"

#include "core/localization/localizer.h"
#include "core/text/strings.h"
#include "platform/text/date_mask.h"
#include "platform/text/format.h"

#include <algorithm>

namespace morvane {

namespace {

const QString kPasswordMask = QStringLiteral("******");

} // namespace

QString TBoolObjectProperty::GetTrueText() const {
    return LookupLangString("langTrue", "True");
}

QString TBoolObjectProperty::GetFalseText() const {
    return LookupLangString("langFalse", "False");
}

QString TDateTimeObjectProperty::GetValueText() const {
    const TLocale& locale = TLocale::System();
    return IsEmpty() ? GetEmptyText()
                     : FormatDateTime(locale.ShortDateFormat + u' ' + locale.LongTimeFormat, GetValue());
}

QString TDateTimeObjectProperty::GetEmptyText() const {
    return LookupLangString("langNA", "N/A");
}

QString TMetaPassword::GetValue() const {
    return IsOwnerNew() || IsOwnerApplying() ? StoredValue() : kPasswordMask;
}

QString TMetaPassword::GetConfirmCaption() const {
    return Format("%s (%s)", GetCaption(), LookupLangString("langAgain", "Again").toLower());
}

bool TMetaPassword::IsModified() const {
    return !StoredValue().isEmpty() && StoredValue() != kPasswordMask;
}

void TMetaPassword::ResetModified() {
    Inherited::ResetModified();
    StoreValue({});
    Snapshot();
    confirmation_.clear();
}

QStringList TSimpleMetaEnum::GetValueTexts() const {
    QStringList captions;
    for (const TObjectState& state : GetStates())
        captions << state.Caption;
    return captions;
}

int TSimpleMetaEnum::GetStateIndex() const {
    const std::vector<TObjectState> states = GetStates();
    const auto found = std::ranges::find(states, GetValue(), &TObjectState::Value);
    return found == states.end() ? -1 : int(found - states.begin());
}

TObjectState TSimpleMetaEnum::GetState() const {
    const int index = GetStateIndex();
    return index < 0 ? TObjectState() : GetStates()[index];
}

bool TSimpleMetaEnum::Offers(int value) const {
    return std::ranges::count(GetStates(), value, &TObjectState::Value) > 0;
}

int TSimpleMetaEnum::GetDefault() const {
    const std::vector<TObjectState> states = GetStates();
    return states.empty() ? TObjectState().Value : states[0].Value;
}

void TSimpleMetaEnum::SetValue(const int& value) {
    if (Offers(value) || value == GetDefault())
        Inherited::SetValue(value);
}

void TSimpleMetaEnum::SetValueText(const QString& text) {
    const std::vector<TObjectState> states = GetStates();
    const auto found = std::ranges::find_if(states, [&](const TObjectState& state) {
        return SameText(state.Keyword, text) || SameText(state.Caption, text);
    });
    SetValue(found == states.end() ? TObjectState().Value : found->Value);
}

void TMetaEnum::SetValue(const int& value) {
    const int chosen = Offers(value) ? value : GetDefault();
    if (chosen != GetValue())
        RecordChange(GetChangeKind());
    Inherited::SetValue(chosen);
}

TObjectState TMetaEnum::GetState() const {
    return GetStateIndex() < 0 ? TObjectState{-1, "<Not available>", "<Not defined>"} : Inherited::GetState();
}

std::vector<TObjectState> TMetaParamScope::GetStates() const {
    std::vector<TObjectState> states = {{psInput, LookupLangString("langInputScope", "Input"), "IN"}};
    if (SupportsOutput())
        states.push_back({psOutput, LookupLangString("langOutputScope", "Output"), "OUT"});
    if (SupportsInputOutput())
        states.push_back({psInputOutput, LookupLangString("langInputOutputScope", "Input/Output"), "INOUT"});
    return states;
}

std::vector<TObjectState> TMetaTriggerType::GetStates() const {
    std::vector<TObjectState> states;
    if (SupportsBefore())
        states.push_back({ttBefore, LookupLangString("langBefore", "Before"), "BEFORE"});
    if (SupportsAfter())
        states.push_back({ttAfter, LookupLangString("langAfter", "After"), "AFTER"});
    if (SupportsInsteadOf())
        states.push_back({ttInsteadOf, LookupLangString("langInsteadOf", "Instead of"), "INSTEAD OF"});
    return states;
}

} // namespace morvane
