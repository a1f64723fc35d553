/*
 * Writes a domain's CREATE statement and copies, saves and restores its settings. The script is
 * joined from small virtual pieces, so a dialect can replace one clause and keep the rest. Copying
 * and restoring both go through the setters, and therefore through ChangeValue.
 */
#include "metadata/schema/domain.h"

#include "core/localization/localizer.h"
#include "metadata/objects/script_text.h"

namespace morvane {

const TKindFacts& TMetaDomain::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kDomainDisplay, okDomain, 6, "DOMAIN", &TMetaDomains::StaticClass};
    return kFacts;
}

void TMetaDomain::AfterConstruction() {
    Inherited::AfterConstruction();
    // The virtual SupportsDomainChecks decides whether there is a list at all, so code that uses
    // checks_ must test it for null, as GenerateScript does.
    EnsureChildList(checks_, SupportsDomainChecks());
}

QString TMetaDomain::GetPropertiesText() const {
    QString text = Inherited::GetPropertiesText();
    AddCaptionedLine(text, LookupLangString("langDataType", "Data type"), GetDataTypeText());
    return text;
}

QString TMetaDomain::GetConstraintsText() const {
    return JoinStrings({GetNotNullClause(), GetDefaultClause()}, kClauseIndent);
}

QString TMetaDomain::GenerateScript() const {
    const QString head = JoinStrings({"CREATE", GetTypeKeyword(), GetDisplayNameFor(npQualified), GetAsKeyword()}, " ");
    // For a required integer domain the parts are the head up to AS, then INTEGER, then NOT NULL,
    // with any default after that.
    const QString statement = JoinStrings({head, GetDataTypeScript(), GetConstraintsText()}, kClauseIndent);
    return JoinParagraphs({Terminated(statement), checks_ ? checks_->GetScriptWithSeparator() : QString()});
}

void TMetaDomain::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaDomain*>(&source)) {
        SetDefaultValue(other->default_);
        SetNotNull(other->notNull_);
        AssignList(checks_, other->checks_);
    }
}

void TMetaDomain::SaveToKeeper(TNvObjectKeeper& keeper) const {
    Inherited::SaveToKeeper(keeper);
    keeper.Values.insert({{"Default", default_}, {"NotNull", notNull_}});
}

void TMetaDomain::LoadFromKeeper(const TNvObjectKeeper& keeper) {
    Inherited::LoadFromKeeper(keeper);
    // A missing key reads as an empty string here and as false below: no default, and nulls
    // allowed.
    SetDefaultValue(keeper.Values["Default"].toString());
    SetNotNull(keeper.Values["NotNull"].toBool());
}

} // namespace morvane
