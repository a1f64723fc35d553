/// A query text that the user keeps with a database's profile. The server knows nothing of it.
#pragma once

#include "metadata/objects/meta_object_list.h"

namespace morvane {

class TMetaQuery : public TMetaObject, public IDataContainer {
public:
    MORVANE_NV_CLASS(TMetaQuery, TMetaObject)

    const QString& GetSQL() const { return sql_; }
    void SetSQL(const QString& sql) { sql_ = sql; }
    /// Whether the text is a SELECT, one that common table expressions precede, or a CALL of a procedure that gives a
    /// result set.
    bool ReturnsData() const;

    bool HasData() const override { return ReturnsData(); }
    /// The text without its terminator; empty unless it returns data.
    QString GetSelectAllStatement() const override;
    QString GetEmptySelectStatement() const override;

    const TKindFacts& GetKindFacts() const override;
    QString GetDisplayName() const override { return GetName(); }
    QString GenerateScript() const override { return sql_; }
    QString GetChangeScript() override { return {}; }
    QString GetDropStatement(bool) const override { return {}; }
    bool IsCommentable() const override { return false; }
    void Assign(const TPersistent& source) override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    void RefreshFromLoader(TQueryInfoList&) override {}
    void Apply() override {}
    bool ExecuteDrop(bool) override { return true; }

private:
    bool IsCall() const;
    bool StartsWithCommonTableExpression() const;
    bool StartsWithWord(QStringView word) const;

    QString sql_;
};

class TMetaQueries : public TMetaListOf<TMetaQuery, kQueriesDisplay> {
public:
    MORVANE_NV_CLASS(TMetaQueries, TMetaListOf)

    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    void LoadFromCatalog(TQueryInfoList&) override {}
};

} // namespace morvane
