#include "metadata/tables/view.h"

#include "core/localization/localizer.h"
#include "metadata/objects/script_text.h"

namespace morvane {

namespace {

constexpr TRefreshFlags kViewRefreshFlags = rfDetails | rfDialect | rfChildren;

} // namespace

const TKindFacts& TMetaView::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kViewDisplay,    okView, 9, "VIEW", &TMetaViews::StaticClass,
                                          kViewRefreshFlags};
    return kFacts;
}

const TKindFacts& TMetaMView::GetKindFacts() const {
    static constexpr TKindFacts kFacts = {&kMViewDisplay,   okView, 9, "VIEW", &TMetaMViews::StaticClass,
                                          kViewRefreshFlags};
    return kFacts;
}

void TMetaView::SetDefinition(const QString& definition) {
    if (definition != definition_ && !IsModificationOf(mcBody))
        oldDefinition_ = IsRefreshing() ? QString() : definition_;
    ChangeValue(definition_, definition, mcBody);
}

QString TMetaView::GetDefinitionCaption() const {
    return LookupLangString("langBody", "Body");
}

void TMetaView::SetCheckOption(bool on) {
    if (ChangeValue(checkOption_, on))
        AfterCheckOptionChanged();
}

QString TMetaView::GetStatementVerb() const {
    if (!IsApplyingExisting() || MustRecreate() || IsBeingRecreated())
        return "CREATE";
    return SupportsCreateOrReplace() ? "CREATE OR REPLACE" : "ALTER";
}

QString TMetaView::GetColumnList() const {
    if (!ListsColumns() || IsApplyingExisting() || GetFields()->IsEmpty())
        return {};
    return Format("(\r\n  %s\r\n)\r\n", GetFields()->GetItemNamesText(true, ",\r\n  "));
}

QString TMetaView::GenerateScript() const {
    if (IsFullStatement())
        return definition_;
    const QString head =
        Format("%s %sVIEW %s\r\n", GetStatementVerb(), GetViewModifier(), GetDisplayNameFor(npQualified));
    const QString columns = GetStatementPart(vpBeforeColumns) + GetColumnList() + GetStatementPart(vpAfterColumns);
    const QString query =
        GetStatementPart(vpBeforeDefinition) + definition_ + Prefixed(kLineBreak, GetCheckOptionClause());
    return Terminated(TrimLineBreaks(head + columns + GetAsKeyword() + kLineBreak + query + GetStatementPart(vpEnd)));
}

void TMetaView::RefreshFromLoader(TQueryInfoList& query) {
    Inherited::RefreshFromLoader(query);
    ClearOldDefinition();
}

void TMetaView::Assign(const TPersistent& source) {
    Inherited::Assign(source);
    if (const auto* other = dynamic_cast<const TMetaView*>(&source)) {
        SetDefinition(other->definition_);
        SetCheckOption(other->checkOption_);
    }
}

} // namespace morvane
