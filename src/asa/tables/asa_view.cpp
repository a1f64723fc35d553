#include "asa/tables/asa_view.h"

#include "asa/sql/asa_tokens.h"
#include "asa/tables/asa_field.h"
#include "asa/tables/asa_trigger.h"
#include "metadata/connection/eng_query.h"

namespace morvane {

template <class Base>
QString TASACustomView<Base>::GetTypeKeyword(int purpose) const {
    return purpose == kpGrant ? QString() : this->GetViewModifier() + "VIEW";
}

template <class Base>
void TASACustomView<Base>::Assign(const TPersistent& source) {
    Base::Assign(source);
    if (const auto* other = dynamic_cast<const TASACustomView*>(&source))
        SetSwitchedOn(other->switchedOn_);
}

template <class Base>
QString TASACustomView<Base>::GetAlterStatement(const QString& action) const {
    return this->Terminated(Format("ALTER %s %s %s", GetTypeKeyword(), this->GetDisplayNameFor(npQualified), action));
}

// A view that is only renamed keeps the names of its columns, which its query alone may not give.
template <class Base>
QString TASACustomView<Base>::GetColumnList() const {
    if (this->IsModificationOf(mcBody) || this->GetFields()->IsEmpty())
        return {};
    return Format("(\r\n  %s\r\n)\r\n", this->GetFields()->GetItemNamesText(true, ",\r\n  "));
}

template <class Base>
QString TASACustomView<Base>::GetModificationScript(const TModifyItem& item) {
    return item.Code == mcEnabled ? GetStatusStatement() : Base::GetModificationScript(item);
}

template <class Base>
void TASACustomView<Base>::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Base::LoadFromQuery(row, flags);
    switchedOn_ = row.FieldByNameAsInteger("status") == 1;
    if (flags & rfDetails)
        this->SetDefinition(TextAfterPhrase(row.FieldByNameAsString("body"), u"AS").value_or(QString()));
}

template class TASACustomView<TMetaView>;
template class TASACustomView<TMetaMView>;

void TASAView::AddChildClasses(TNvClassList& classes, int) const {
    classes.Add<TASAField, TASATrigger>();
}

void TASAView::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    if (flags & rfDetails)
        SetCheckOption(DefinitionHoldsCheckOption());
}

bool TASAView::DefinitionHoldsCheckOption() const {
    return FindTokenSequence(GetDefinition(), u"WITH CHECK OPTION").IsFound();
}

QString TASAView::GenerateScript() const {
    return JoinParagraphs({Inherited::GenerateScript(), IsSwitchedOn() ? QString() : GetStatusStatement()});
}

void TASAMView::AddChildClasses(TNvClassList& classes, int) const {
    classes.Add<TASAField>();
}

void TASAMView::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TASAMView*>(&source))
        SetUseInOptimization(other->useInOptimization_);
}

void TASAMView::LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) {
    Inherited::LoadFromQuery(row, flags);
    if (!(flags & rfDetails))
        return;
    useInOptimization_ = row.FieldByNameAsInteger("mv_use_in_optimization") == 1;
    const TValue& refreshed = row.FieldByName("mv_last_refreshed_at");
    lastRefreshed_ = refreshed.IsNull() ? std::nullopt : std::optional(refreshed.ToTimestamp());
}

QString TASAMView::GetUseInOptimizationStatement() const {
    return GetAlterStatement(EnableKeyword(useInOptimization_) + " USE IN OPTIMIZATION");
}

QString TASAMView::GetRefreshStatement() const {
    return Terminated(Format("REFRESH %s %s", GetTypeKeyword(), GetDisplayNameFor(npQualified)));
}

QString TASAMView::GenerateScript() const {
    return JoinParagraphs({Inherited::GenerateScript(),
                           useInOptimization_ ? QString() : GetUseInOptimizationStatement(),
                           IsSwitchedOn() ? QString() : GetStatusStatement(), GetRefreshStatement()});
}

QString TASAMView::GetModificationScript(const TModifyItem& item) {
    return item.Code == mcUseInOptimization ? GetUseInOptimizationStatement() : Inherited::GetModificationScript(item);
}

} // namespace morvane
