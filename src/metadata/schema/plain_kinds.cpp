/*
 * Supplies the fixed facts of the simple kinds and the little behavior that a few of them add.
 * Each GetKindFacts ties a kind to its display, its keyword and the class of its list. Exceptions
 * and variables also copy their one value, and a cast creates its two type properties when it is
 * set up.
 */
#include "metadata/schema/plain_kinds.h"

#include "metadata/properties/data_type.h"
#include "platform/text/format.h"

namespace morvane {

const TKindFacts& TMetaAggregate::GetKindFacts() const {
    // The table is static, so the returned reference stays valid for the whole run; the same holds
    // for the other kinds below.
    static constexpr TKindFacts kFacts = {&kAggregateDisplay, okAggregate, 15, "AGGREGATE",
                                          &TMetaAggregates::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaOperator::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kOperatorDisplay, okOperator, 16, "OPERATOR", &TMetaOperators::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaType::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kTypeDisplay, okType, 17, "TYPE", &TMetaTypes::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaLanguage::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kLanguageDisplay, okLanguage, 18, "LANGUAGE", &TMetaLanguages::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaUserProfile::GetKindFacts() const {
    // The keyword is PROFILE, shorter than the class name suggests.
    static constexpr TKindFacts kFacts = {&kUserProfileDisplay, okUserProfile, 28, "PROFILE",
                                          &TMetaUserProfiles::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaTableSpace::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kTableSpaceDisplay, okTableSpace, 20, "TABLESPACE",
                                          &TMetaTableSpaces::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaException::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kExceptionDisplay, okException, 27, "EXCEPTION",
                                          &TMetaExceptions::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaCast::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kCastDisplay, okCast, 25, "CAST", &TMetaCasts::StaticClass};
    return kFacts;
}

const TKindFacts& TMetaVariable::GetKindFacts() const {
    // A variable has okNone in place of a kind of its own, so code that picks objects by kind
    // can't find variables that way.
    static constexpr TKindFacts kFacts = {&kVariableDisplay, okNone, 21, "", &TMetaVariables::StaticClass};
    return kFacts;
}

void TMetaException::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    // A source of another class gives only what the inherited Assign takes from it; the text stays
    // unchanged.
    if (const auto* other = dynamic_cast<const TMetaException*>(&source))
        SetText(other->text_);
}

void TMetaCast::AfterConstruction() {
    Inherited::AfterConstruction();
    // As members of the property set, the two types are loaded and copied with it.
    sourceType_ = GetProperties()->Add<TCustomObjectProperties>(GetSourceTypeClass());
    // The class is chosen at run time through a virtual method, while the pointer has the common
    // base type. The inherited call above must come first, as GetProperties is needed here.
    targetType_ = GetProperties()->Add<TCustomObjectProperties>(GetTargetTypeClass());
}

TNvClassRef TMetaCast::GetSourceTypeClass() const {
    return TMetaDataType::StaticClass();
}

QString TMetaVariable::GetFullName(int /*mode*/, bool /*force*/) const {
    // The mode and the force flag have no effect. A variable named timeout with the value 30 gives
    // "timeout (30)", which is text for display and not a name to put into a statement.
    return Format("%s (%s)", GetName(), GetValueText());
}

void TMetaVariable::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    // Goes through the setter, so a copied value is handled like an edited one.
    if (const auto* other = dynamic_cast<const TMetaVariable*>(&source))
        SetValue(other->value_);
}

} // namespace morvane
