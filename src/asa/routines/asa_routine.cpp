#include "asa/routines/asa_routine.h"

#include "asa/sql/asa_extract_imp.h"
#include "asa/sql/asa_tokens.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

void TASAParamScope::LoadFromQuery(const TEngQuery& row, TRefreshFlags) {
    const bool input = row.FieldByNameAsString("parm_mode_in") == u"Y";
    const bool output = row.FieldByNameAsString("parm_mode_out") == u"Y";
    SetValue(input == output ? psInputOutput : input ? psInput : psOutput);
}

QString TASAParameter::GenerateScript() const {
    return JoinStrings({Inherited::GenerateScript(), MakeDefaultClause(GetDefault())}, " ");
}

QString TASAParameter::GetValueText() const {
    const TValue& value = GetValue();
    if (value.IsNull() || value.IsNumber())
        return Inherited::GetValueText();
    const TValueKind kind = value.Kind();
    QString literal;
    TASAExtractImp().FormatValue(literal, value,
                                 kind == TValueKind::Bytes     ? ftVarBytes
                                 : kind == TValueKind::Boolean ? ftBoolean
                                                               : ftString);
    return literal;
}

void TASAParameter::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    SetDefault(row.FieldByNameAsString("parm_default"));
}

QString TASAParameters::GetDeclarationList() const {
    QStringList declarations;
    for (const TMetaParameter* parameter : Items()) {
        if (!parameter->IsDropping())
            declarations.append(parameter->GenerateScript());
    }
    // Not through IndentText, which would reach into a default that spans lines.
    return declarations.isEmpty() ? "()" : "(\r\n  " + declarations.join(",\r\n  ") + "\r\n)";
}

QString TASAProcedureResultParameter::GenerateScript() const {
    return GetDisplayNameFor(npPlain) + ' ' + GetDataType()->GetScriptText();
}

template <class Base>
void TASARoutine<Base>::AfterConstruction() {
    Base::AfterConstruction();
    this->SetDefinition(kEmptyBody);
}

template <class Base>
void TASARoutine<Base>::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Base::LoadFromQuery(row, flags);
    if (!(flags & rfDetails))
        return;
    const QString source = row.FieldByNameAsString("body");
    const std::optional<QString> body = TextFromPhrase(source, u"BEGIN");
    this->SetDefinition(body ? *body : TextFromPhrase(source, u"AS").value_or(source));
}

template <class Base>
QString TASARoutine<Base>::GetTypeKeyword(int purpose) const {
    if (purpose == kpGrant)
        return {};
    return purpose == kpComment ? "PROCEDURE" : Base::GetTypeKeyword(purpose);
}

template <class Base>
QString TASARoutine<Base>::GetStatement(const QString& verb) const {
    return this->Terminated(Format("%s %s %s%s%s\r\n%s", verb, GetTypeKeyword(), this->GetDisplayNameFor(npQualified),
                                   As<TASAParameters>(this->GetParameters())->GetDeclarationList(),
                                   IndentedClauses({GetResultClause()}), this->GetDefinition()));
}

template <class Base>
QString TASARoutine<Base>::GetAlterScript() {
    const bool redefined = this->IsModificationOfAny({mcDefinition, mcDataType, mcBody}) ||
                           std::ranges::any_of(this->GetChildMetaLists(), &TMetaObjectList::HasModifiedItems);
    return JoinParagraphs({redefined ? GetStatement("ALTER") : QString(), Base::GetAlterScript()});
}

template <class Base>
QString TASARoutine<Base>::GetCallText() const {
    return Format("%s(%s)", this->GetDisplayNameFor(npQualified), this->GetParameters()->GetValuesText());
}

template class TASARoutine<TMetaProcedure>;
template class TASARoutine<TMetaFunction>;

void TASAProcedure::AfterConstruction() {
    Inherited::AfterConstruction();
    EnsureChildList(resultColumns_);
    resultColumns_->SetEnabled(false);
}

void TASAProcedure::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASAProcedure*>(&source)) {
        AssignList(resultColumns_, other->resultColumns_);
        declaresNoResultSet_ = other->declaresNoResultSet_;
    }
}

QString TASAProcedure::GetResultClause() const {
    if (!resultColumns_->IsEmpty())
        return "RESULT " + resultColumns_->GetDeclarationList();
    return declaresNoResultSet_ ? "NO RESULT SET" : "";
}

void TASAProcedure::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    if (!(flags & rfDetails))
        return;
    const QString source = row.FieldByNameAsString("body");
    const std::optional<QString> body = TextFromPhrase(source, u"BEGIN");
    const QString header = source.first(source.size() - (body ? body->size() : 0));
    declaresNoResultSet_ = FindTokenSequence(header, u"NO RESULT SET").IsFound();
}

} // namespace morvane
