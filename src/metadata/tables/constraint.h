/// What keys, foreign keys and checks share: a constraint's name and clauses, and the columns that make up a key.
#pragma once

#include "metadata/objects/simple_object.h"
#include "metadata/properties/properties.h"

namespace morvane {

class TMetaField;

/// "ALTER TABLE name" for the object's container, up to where the action goes on the next line.
QString AlterContainer(const TMetaObject& object);

class TCommonConstraint : public TCustomObjectProperties {
public:
    MORVANE_NV_CLASS(TCommonConstraint, TCustomObjectProperties)

    /// The server made the name up, so statements leave it out.
    bool IsSystemNamed() const { return systemNamed_; }
    void SetSystemNamed(bool systemNamed) { systemNamed_ = systemNamed; }
    virtual QString GetConstraintName() const { return GetOwnerObject()->GetName(); }
    QString GetConstraintSQLName() const;
    /// The words between the kind of constraint and its parenthesis.
    virtual QString GetConstraintText() const { return {}; }
    /// The words before ADD.
    virtual QString GetAddPrefix() const { return {}; }
    virtual QString GetDropConstraintStatement(bool cascade) const;
    void Assign(const TPersistent& source) override;

protected:
    void LoadFromQuery(const TEngQuery&, TRefreshFlags) override { systemNamed_ = false; }

private:
    bool systemNamed_ = false;
};

/// An object that is declared by a clause, either inside CREATE TABLE or after ALTER TABLE ... ADD.
class TMetaConstraintObject : public TMetaObject, public IConstraint {
public:
    MORVANE_NV_CLASS(TMetaConstraintObject, TMetaObject)

    void AfterConstruction() override;
    TCommonConstraint* GetConstraint() const override { return constraint_.get(); }
    bool IsNamedConstraint() const { return !constraint_->IsSystemNamed() && !GetName().isEmpty(); }

    QString GenerateScript() const override;
    QString GetInlineDefinition() const override { return GetNamedClause("\r\n    "); }
    QString GetDropStatement(bool cascade) const override { return constraint_->GetDropConstraintStatement(cascade); }
    void Assign(const TPersistent& source) override;

protected:
    /// The clause without its name.
    virtual QString GetConstraintClause() const { return {}; }
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString GetNamedClause(const QString& afterName) const;

    TOwned<TCommonConstraint> constraint_;
};

/// A part of a key. Its name is that of a column of the key's table.
class TFieldBasedItem : public TSimpleMetaObject {
public:
    MORVANE_NV_CLASS(TFieldBasedItem, TSimpleMetaObject)

    QString GetFieldName() const { return GetName(); }
    TMetaField* GetField() const;
    int GetImageIndex() const override;
    /// The column's present name: a part follows its column, and is not renamed on the server.
    QString GetDisplayNameFor(int purpose) const override;
};

class TFieldBasedItems : public TSimpleMetaObjectList {
public:
    MORVANE_NV_CLASS(TFieldBasedItems, TSimpleMetaObjectList)

    bool AllowsReorder() const override { return true; }
};

} // namespace morvane
