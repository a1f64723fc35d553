/// Stored procedures and functions. These classes hold the parameters and the text; a dialect writes the statements.
#pragma once

#include "metadata/routines/parameter.h"

namespace morvane {

class TMetaCustomProcedureProperties : public TCustomMetaObjectProperties {
public:
    MORVANE_NV_CLASS(TMetaCustomProcedureProperties, TCustomMetaObjectProperties)

    /// The call with the parameters' values.
    virtual QString GetExecuteStatement() const { return {}; }
};

/// Its results are shown like the data of a table.
class TMetaCustomProcedure : public TMetaObject,
                             public IBodyContainer,
                             public IExecutableObject,
                             public IParameterContainer,
                             public IDataContainer {
public:
    MORVANE_NV_CLASS(TMetaCustomProcedure, TMetaObject)

    void AfterConstruction() override;

    /// The routine's text.
    QString GetDefinition() const override { return text_; }
    void SetDefinition(const QString& text) override { ChangeValue(text_, text, mcBody); }

    TMetaParameters* GetParameters() const override { return parameters_; }
    void SetParameters(const TMetaParameters& parameters) override;
    void RefreshParameters(TRefreshFlags flags) override { parameters_->Refresh(flags); }
    bool HasParameterMatching(const std::function<bool(const TMetaParameter&)>& test) const;
    bool HasInputParameters() const override { return HasParameterMatching(&TMetaParameter::IsInputParameter); }

    QString GetExecuteStatement() const override;
    bool IsExecutable() const { return !IsNew() && IsExecutableKind(); }
    bool CanExecute() const override { return IsExecutable(); }

    bool HasData() const override { return IsExecutable(); }
    QString GetSelectAllStatement() const override { return GetExecuteStatement(); }
    bool SupportsPagedSelect() const override;
    QString GetPageSelectStatement(qint64, qint64) const override { return GetExecuteStatement(); }
    /// A call takes no ORDER BY; it hands over all its rows at once, and the grid sorts them.
    bool SupportsPagedOrder() const override { return false; }
    QString GetDataCaption() const override;

    const TKindFacts& GetKindFacts() const override;
    void Assign(const TPersistent& source) override;

protected:
    TNvClassRef GetPropertiesClass() const override { return TMetaCustomProcedureProperties::StaticClass(); }
    bool IncludesChildComments() const override { return true; }

private:
    TMetaParameters* parameters_ = nullptr;
    QString text_;
};

class TMetaProcedure : public TMetaCustomProcedure {
public:
    MORVANE_NV_CLASS(TMetaProcedure, TMetaCustomProcedure)
};

class TMetaProcedures : public TMetaListOf<TMetaProcedure, kProceduresDisplay> {
public:
    MORVANE_NV_CLASS(TMetaProcedures, TMetaListOf)
};

/// Its data type is that of its result.
class TMetaFunction : public TTypedObject<TMetaCustomProcedure> {
public:
    MORVANE_NV_CLASS(TMetaFunction, TTypedObject)

    TMetaDataType* GetReturnType() const { return GetDataType(); }
    QString GetReturnTypeText() const { return GetDataTypeText(); }
    const TKindFacts& GetKindFacts() const override;
};

class TMetaFunctions : public TMetaListOf<TMetaFunction, kFunctionsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaFunctions, TMetaListOf)
};

/// A function that lives in a library outside the database.
class TMetaUDF : public TMetaFunction {
public:
    MORVANE_NV_CLASS(TMetaUDF, TMetaFunction)

    const QString& GetEntry() const { return entry_; }
    void SetEntry(const QString& entry) { ChangeValue(entry_, entry); }
    const QString& GetLibrary() const { return library_; }
    void SetLibrary(const QString& library) { ChangeValue(library_, library); }

    const TKindFacts& GetKindFacts() const override;
    void Assign(const TPersistent& source) override;

private:
    QString entry_;
    QString library_;
};

class TMetaUDFs : public TMetaListOf<TMetaUDF, kUDFsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaUDFs, TMetaListOf)
};

} // namespace morvane
