#include "metadata/routines/parameter.h"

#include "core/text/strings.h"

namespace morvane {

const TKindFacts& TMetaParameter::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kParameterDisplay, okParameter,  12, "", &TMetaParameters::StaticClass,
                                          rfDetails,          kEmbeddedPart};
    return kFacts;
}

void TMetaParameter::AfterConstruction() {
    Inherited::AfterConstruction();
    scope_ = CreatePart<TMetaParamScope>();
}

void TMetaParameter::SetDefault(const QString& value) {
    if (ChangeValue(default_, value))
        AfterDefaultChanged();
}

std::optional<QString> TMetaParameter::GetPropertyValue(const QString& property, bool forDisplay) const {
    if (SameText(property, QStringLiteral("scope")))
        return scope_->GetScriptText();
    if (SameText(property, QStringLiteral("datatype")))
        return GetDataType()->GetScriptText();
    return Inherited::GetPropertyValue(property, forDisplay);
}

QString TMetaParameter::GenerateScript() const {
    return JoinStrings({scope_->GetScriptText(), GetDisplayNameFor(npPlain), GetDataType()->GetScriptText()}, " ");
}

void TMetaParameter::CancelModifications(bool keep) {
    Inherited::CancelModifications(keep);
    if (!keep)
        scope_->ResetModified();
}

void TMetaParameter::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    scope_->LoadFromRow(row, flags);
}

void TMetaParameter::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaParameter*>(&source)) {
        scope_->Assign(*other->scope_);
        SetDefault(other->default_);
        value_ = other->value_;
        nullText_ = other->nullText_;
    }
}

void TMetaParameter::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    keeper.Values.insert({{"Scope", scope_->GetValue()}, {"Default", default_}});
}

void TMetaParameter::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    scope_->SetValue(keeper.Values["Scope"].toInt());
    SetDefault(keeper.Values["Default"].toString());
}

QString TMetaParameters::GetDeclarationsText(bool asStatements) const {
    return asStatements ? GetScriptWithSeparator(", ") : GetNamesText();
}

QString TMetaParameters::GetValuesText() const {
    const auto* routine = dynamic_cast<const IParameterContainer*>(GetOwner());
    if (!routine)
        return {};
    return JoinItems(routine->GetParameterSeparator(), [](TNvObject& item) {
        return item.IsEnabled() ? As<TMetaParameter>(&item)->GetValueText() : QString();
    });
}

QString TMetaParameters::GetNameTemplate(int /*templateIndex*/) const {
    return GetCount() == 1 ? "{scope} {name} {datatype}" : "{scope}>>  {name}>>  {datatype}";
}

} // namespace morvane
