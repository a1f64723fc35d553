#pragma once

#include "asa/dialect/asa_kinds.h"
#include "metadata/routines/routine.h"

namespace morvane {

class TASAParamScope : public TMetaParamScope {
public:
    MORVANE_NV_CLASS(TASAParamScope, TMetaParamScope)

protected:
    int GetChangeKind() const override { return mcParameterMode; }
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
};

class TASAParameter : public TMetaParameter {
public:
    MORVANE_NV_CLASS(TASAParameter, TMetaParameter)

    QString GenerateScript() const override;
    /// A text is written as a literal, so that it cannot change the call.
    QString GetValueText() const override;
    bool GetClassManagerInfo() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;
    /// It is read with the other parameters of its routine.
    void RefreshFromLoader(TQueryInfoList&) override {}
};

class TASAParameters : public TMetaParameters {
public:
    MORVANE_NV_CLASS(TASAParameters, TMetaParameters)

    /// In parentheses, one to a line, without those that are being dropped.
    QString GetDeclarationList() const;
    bool AllowsItemChanges() const override { return true; }
};

/// A column of the result set that a procedure declares.
class TASAProcedureResultParameter : public TASAParameter {
public:
    MORVANE_NV_CLASS(TASAProcedureResultParameter, TASAParameter)

    QString GenerateScript() const override;
};

class TASAProcedureResultParameters
    : public TMetaListOf<TASAProcedureResultParameter, kParametersDisplay, TASAParameters> {
public:
    MORVANE_NV_CLASS(TASAProcedureResultParameters, TMetaListOf)

    bool IsBrowsable() const override { return false; }
    TRefreshFlags GetRefreshMode() const override { return 0; }
    QString GetNameTemplate(int) const override {
        return GetCount() == 1 ? "{name} {datatype}" : "{name}>>  {datatype}";
    }
};

/// What procedures and functions share. The definition is the body; the header is written from the parameters.
template <class Base>
class TASARoutine : public Base {
public:
    using Base::Base;

    void AfterConstruction() override;

    QString GenerateScript() const override { return GetStatement("CREATE"); }
    QString GetAlterScript() override;
    /// The server files the comments of both kinds under PROCEDURE.
    QString GetTypeKeyword(int purpose = kpScript) const override;
    TPrivilegeSet GetPrivilegeSet() const override { return MakePrivilegeSet({pvExecute}); }
    bool RecreatesOnRename() const override { return true; }
    bool CanRename() const override { return CanBeRecreated(*this); }
    bool AllowsObjectAction() const override { return false; }

protected:
    /// The line between the parameters and the body.
    virtual QString GetResultClause() const = 0;
    /// The name with the parameters' values.
    QString GetCallText() const;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString GetStatement(const QString& verb) const;
};

extern template class TASARoutine<TMetaProcedure>;
extern template class TASARoutine<TMetaFunction>;

class TASAProcedure : public TASARoutine<TMetaProcedure> {
public:
    MORVANE_NV_CLASS(TASAProcedure, TASARoutine)

    void AfterConstruction() override;
    void AddChildClasses(TNvClassList& classes, int) const override {
        classes.Add<TASAParameter, TASAProcedureResultParameter>();
    }
    void Assign(const TPersistent& source) override;

    TASAProcedureResultParameters* GetResultColumns() const { return resultColumns_; }
    QString GetExecuteStatement() const override { return "CALL " + GetCallText(); }

protected:
    QString GetResultClause() const override;
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    TASAProcedureResultParameters* resultColumns_ = nullptr;
    // No result columns in the catalog may as well mean a result that the server could not describe, so the clause
    // is written only where the procedure's own text has it.
    bool declaresNoResultSet_ = false;
};

class TASAFunction : public TASARoutine<TMetaFunction> {
public:
    MORVANE_NV_CLASS(TASAFunction, TASARoutine)

    void AddChildClasses(TNvClassList& classes, int) const override { classes.Add<TASAParameter>(); }
    QString GetExecuteStatement() const override { return "SELECT " + GetCallText() + " AS RESULT"; }

protected:
    QString GetResultClause() const override { return "RETURNS " + GetReturnType()->GetScriptText(); }
};

} // namespace morvane
