/// A view and the statement that creates or alters it.
#pragma once

#include "metadata/tables/field_container.h"

namespace morvane {

/// The places in a view's statement where a dialect may put words of its own.
enum TViewStatementPart { vpBeforeColumns, vpAfterColumns, vpBeforeDefinition, vpEnd = 5 };

class TMetaView : public TMetaFieldContainer, public IBodyContainer {
public:
    MORVANE_NV_CLASS(TMetaView, TMetaFieldContainer)

    /// The view's query.
    QString GetDefinition() const override { return definition_; }
    void SetDefinition(const QString& definition) override;
    /// The query before the first change since the last refresh.
    const QString& GetOldDefinition() const { return oldDefinition_; }
    void ClearOldDefinition() override { oldDefinition_.clear(); }
    QString GetDefinitionCaption() const override;
    bool ShowsBodyOptions() const override { return true; }
    bool GetCheckOption() const { return checkOption_; }
    void SetCheckOption(bool on);
    virtual bool IsUpdatable() const { return false; }

    const TKindFacts& GetKindFacts() const override;
    QString GenerateScript() const override;
    bool IsDataEditable() const override { return IsUpdatable(); }
    void Assign(const TPersistent& source) override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    /// CREATE, except while a change of an existing view is being applied.
    virtual QString GetStatementVerb() const;
    /// Between the verb and "VIEW", with its own trailing blank.
    virtual QString GetViewModifier() const { return {}; }
    virtual QString GetColumnList() const;
    virtual QString GetAsKeyword() const { return "AS"; }
    virtual QString GetCheckOptionClause() const { return checkOption_ && IsNew() ? "WITH CHECK OPTION" : ""; }
    virtual QString GetStatementPart(TViewStatementPart /*position*/) const { return {}; }
    /// The definition is the whole statement.
    virtual bool IsFullStatement() const { return false; }
    virtual bool SupportsCreateOrReplace() const { return false; }
    virtual bool ListsColumns() const { return true; }
    virtual void AfterCheckOptionChanged() {}

    void RefreshFromLoader(TQueryInfoList& query) override;
    QString GetModificationScript(const TModifyItem& item) override {
        return item.Code == mcBody ? GenerateScript() : QString();
    }

private:
    QString definition_;
    QString oldDefinition_;
    bool checkOption_ = false;
};

class TMetaViews : public TMetaListOf<TMetaView, kViewsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaViews, TMetaListOf)
};

/// A materialized view.
class TMetaMView : public TMetaView {
public:
    MORVANE_NV_CLASS(TMetaMView, TMetaView)

    const TKindFacts& GetKindFacts() const override;
};

class TMetaMViews : public TMetaListOf<TMetaMView, kMViewsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaMViews, TMetaListOf)
};

} // namespace morvane
