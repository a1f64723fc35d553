/// Features that some kinds of objects offer. Ask for one with dynamic_cast.
#pragma once

#include "metadata/objects/refresh.h"

#include <QStringList>

namespace morvane {

class TCommonConstraint;
class TMetaCheck;
class TMetaDatabase;
class TMetaFields;
class TMetaIndexes;
class TMetaObjectVisitor;
class TMetaParameters;
class TMetaTrigger;
struct TOrderString;

class IVisitable {
public:
    virtual ~IVisitable() = default;
    virtual void Accept(TMetaObjectVisitor& visitor) = 0;
};

class IDatabaseObject {
public:
    virtual ~IDatabaseObject() = default;
    virtual TMetaDatabase* GetDatabase() const = 0;
};

/// An object that delivers rows. A statement that it does not have is empty.
class IDataContainer {
public:
    virtual ~IDataContainer() = default;

    virtual bool HasData() const = 0;
    virtual QString GetSelectAllStatement() const = 0;
    /// Gives the columns and no rows.
    virtual QString GetEmptySelectStatement() const { return {}; }
    virtual QString GetRowCountStatement() const { return {}; }
    virtual bool SupportsPagedSelect() const { return false; }
    /// Whether an ORDER BY may follow the page statement, so that the server sorts the rows before it cuts a page.
    virtual bool SupportsPagedOrder() const { return SupportsPagedSelect(); }
    /// The offset counts from 0.
    virtual QString GetPageSelectStatement(qint64 /*offset*/, qint64 /*count*/) const { return {}; }
    virtual QString GetSelectStatementForFields(const QStringList& /*fieldNames*/, const QString& /*where*/,
                                                const std::vector<TOrderString>& /*order*/) const {
        return {};
    }
    /// Removes all rows.
    virtual QString GetEmptyStatement(bool /*cascade*/) const { return {}; }
    virtual QStringList GetPrimaryKeyFieldNames() const { return {}; }

    virtual QString GetDataCaption() const;
    virtual bool IsDataEditable() const { return false; }
    virtual bool CanGenerateQuery() const { return false; }
    virtual bool CanUseDataTransactions() const { return false; }
    virtual bool AllowsDataChanges() const { return false; }
};

class IFieldContainer {
public:
    virtual ~IFieldContainer() = default;
    virtual TMetaFields* GetFields() const = 0;
    virtual void RefreshFields(TRefreshFlags flags) = 0;
};

class IIndexContainer {
public:
    virtual ~IIndexContainer() = default;
    virtual TMetaIndexes* GetIndexes() const = 0;
    virtual void SetIndexes(const TMetaIndexes& indexes) = 0;
    virtual void RefreshIndexes(TRefreshFlags flags) = 0;
};

class ITriggerContainer {
public:
    virtual ~ITriggerContainer() = default;
    virtual TMetaTrigger* GetTrigger(int index) = 0;
    virtual int GetTriggerCount() const = 0;
    virtual void RefreshTriggers() = 0;
};

class ICheckContainer {
public:
    virtual ~ICheckContainer() = default;
    virtual TMetaCheck* GetCheck(int index) = 0;
    virtual int GetCheckCount() const = 0;
    virtual void RefreshChecks(TRefreshFlags flags) = 0;
    /// The columns that a condition may name.
    virtual QStringList GetFieldNames() const { return {}; }
};

class IConstraint {
public:
    virtual ~IConstraint() = default;
    virtual TCommonConstraint* GetConstraint() const = 0;
};

/// An object that the server can enable and disable. TNvObject::IsEnabled is another matter: it hides an object.
class ISwitchable {
public:
    virtual ~ISwitchable() = default;
    virtual bool IsSwitchedOn() const = 0;
    virtual void SetSwitchedOn(bool on) = 0;
    virtual bool SupportsEnabling() const { return false; }
};

/// An object whose definition is a text that the user writes.
class IBodyContainer {
public:
    virtual ~IBodyContainer() = default;

    virtual QString GetDefinition() const = 0;
    virtual void SetDefinition(const QString& definition) = 0;
    virtual QString GetDefinitionCaption() const;
    virtual bool HasBody() const { return true; }
    /// Selects the editor's highlighter; 0 is SQL.
    virtual int GetBodyLanguage() const { return 0; }
    virtual void ClearOldDefinition() {}
    /// The creation window offers more than the text, such as the query builder.
    virtual bool ShowsBodyOptions() const { return false; }
};

class IExecutableObject {
public:
    virtual ~IExecutableObject() = default;
    virtual QString GetExecuteStatement() const = 0;
    virtual bool IsExecutableKind() const { return true; }
    virtual bool CanStop() const { return false; }
};

class IParameterContainer {
public:
    virtual ~IParameterContainer() = default;
    virtual TMetaParameters* GetParameters() const = 0;
    virtual void SetParameters(const TMetaParameters& parameters) = 0;
    virtual void RefreshParameters(TRefreshFlags flags) = 0;
    virtual bool HasInputParameters() const = 0;
    virtual QString GetParameterSeparator() const { return ", "; }
};

class TMetaPassword;

/// An object with a login password.
class ISecureObject {
public:
    virtual ~ISecureObject() = default;
    virtual TMetaPassword* GetPassword() const = 0;
};

/// Null for anything that is not an IDatabaseObject.
TMetaDatabase* GetDatabaseOf(const TNvObject* object);

} // namespace morvane
