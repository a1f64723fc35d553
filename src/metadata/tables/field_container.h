/// The base of tables and views: an object with fields, whose rows can be read.
#pragma once

#include "metadata/tables/field.h"
#include "metadata/tables/index.h"
#include "metadata/tables/trigger.h"

namespace morvane {

class TDataContainerImp;

class EFieldDoesNotExistError : public EError {
public:
    using EError::EError;
};

class TMetaFieldContainer : public TMetaObject, public IDataContainer, public IFieldContainer {
public:
    MORVANE_NV_CLASS(TMetaFieldContainer, TMetaObject)

    void AfterConstruction() override;

    TMetaFields* GetFields() const override { return fields_; }
    TMetaField* FindField(const QString& name) const { return fields_->FindObject(name); }
    void RefreshFields(TRefreshFlags flags) override { fields_->Refresh(flags); }
    /// Fields that are not named are destroyed.
    virtual void ReorderFields(const QStringList& names);
    // Null for a kind that the container does not have.
    TMetaIndexes* GetIndexes() const { return indexes_; }
    TMetaTriggers* GetTriggers() const { return triggers_; }
    TMetaRules* GetRules() const { return rules_; }
    virtual bool SupportsIndexes() const { return false; }
    virtual bool SupportsTriggers() const { return false; }
    virtual bool SupportsRules() const { return false; }

    bool HasData() const override { return !IsNew(); }
    QString GetSelectAllStatement() const override;
    QString GetEmptySelectStatement() const override;
    QString GetRowCountStatement() const override;
    bool SupportsPagedSelect() const override;
    QString GetPageSelectStatement(qint64 offset, qint64 count) const override;
    /// Raises EFieldDoesNotExistError for a name that no field bears, and EArgumentIsEmptyError without an order.
    QString GetSelectStatementForFields(const QStringList& fieldNames, const QString& where,
                                        const std::vector<TOrderString>& order) const override;
    QString GetEmptyStatement(bool cascade) const override;
    QStringList GetPrimaryKeyFieldNames() const override { return GetPrimaryKeyNames(TNameForm::Name); }
    bool IsDataEditable() const override { return HasData(); }
    bool CanGenerateQuery() const override { return true; }

    void Assign(const TPersistent& source) override;
    void Accept(TMetaObjectVisitor& visitor) override;

protected:
    /// Makes or frees the optional lists as the facts say, which may depend on the server's version.
    virtual void SetUpChildLists();
    virtual QString GetFieldDefinition(const TMetaField& field) const { return field.GetColumnDefinition(); }
    QStringList GetPrimaryKeyNames(TNameForm form) const;
    std::unique_ptr<TDataContainerImp> CreateDataContainer() const;
    bool IncludesChildComments() const override { return true; }

private:
    TMetaFields* fields_ = nullptr;
    TMetaIndexes* indexes_ = nullptr;
    TMetaTriggers* triggers_ = nullptr;
    TMetaRules* rules_ = nullptr;
};

} // namespace morvane
