#include "metadata/routines/routine.h"

#include "core/localization/localizer.h"
#include "metadata/database/database.h"

namespace morvane {

namespace {

constexpr TRefreshFlags kRoutineRefreshFlags = rfDetails | rfDialect | rfChildren;

} // namespace

const TKindFacts& TMetaCustomProcedure::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {
        &kProcedureDisplay, okProcedure, 12, "PROCEDURE", &TMetaProcedures::StaticClass, kRoutineRefreshFlags};
    return kFacts;
}

const TKindFacts& TMetaFunction::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kFunctionDisplay,   okFunction, 7, "FUNCTION", &TMetaFunctions::StaticClass,
                                          kRoutineRefreshFlags};
    return kFacts;
}

const TKindFacts& TMetaUDF::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kUDFDisplay,        okUDF, 10, "FUNCTION", &TMetaUDFs::StaticClass,
                                          kRoutineRefreshFlags};
    return kFacts;
}

void TMetaCustomProcedure::AfterConstruction() {
    Inherited::AfterConstruction();
    EnsureChildList(parameters_);
}

void TMetaCustomProcedure::SetParameters(const TMetaParameters& parameters) {
    if (&parameters == parameters_)
        return;
    MarkModified();
    parameters_->Assign(parameters);
}

bool TMetaCustomProcedure::HasParameterMatching(const std::function<bool(const TMetaParameter&)>& test) const {
    return parameters_->AnyItem([&](const TNvObject& item) { return test(*As<const TMetaParameter>(&item)); });
}

QString TMetaCustomProcedure::GetExecuteStatement() const {
    const auto* properties = dynamic_cast<const TMetaCustomProcedureProperties*>(GetProperties());
    return properties ? properties->GetExecuteStatement() : QString();
}

bool TMetaCustomProcedure::SupportsPagedSelect() const {
    return GetDatabase() && GetDatabase()->SupportsPagedSelect();
}

QString TMetaCustomProcedure::GetDataCaption() const {
    return LookupLangString("langResults", "Results");
}

void TMetaCustomProcedure::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaCustomProcedure*>(&source)) {
        SetDefinition(other->text_);
        SetParameters(*other->parameters_);
    }
}

void TMetaUDF::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaUDF*>(&source)) {
        SetEntry(other->entry_);
        SetLibrary(other->library_);
    }
}

} // namespace morvane
