/*
 * Describes a name space that can be browsed but not scripted: it reports which kinds of object it
 * holds, while its own CREATE and DROP texts are empty. The views, routines and materialized views
 * are supported unconditionally, and sequences by server version.
 */
#pragma once

#include "metadata/database/name_space.h"

namespace morvane {

// A forward declaration is enough here, because the class keeps and returns only a pointer.
class TASARemoteTables;

/// The objects of one user. It comes and goes with the user, and has no statements of its own.
class TASANameSpace : public TMetaNameSpace {
public:
    MORVANE_NV_CLASS(TASANameSpace, TMetaNameSpace)

    void AfterConstruction() override;
    void AddChildClasses(TNvClassList& classes, int serverVersion) const override;

    // Null until AfterConstruction has run.
    TASARemoteTables* GetRemoteTables() const { return remoteTables_; }

    bool SupportsViews() const override { return true; }
    bool SupportsMViews() const override { return true; }
    bool SupportsProcedures() const override { return true; }
    bool SupportsFunctions() const override { return true; }
    // Unlike its neighbours, this answer needs the server version.
    bool SupportsGenerators() const override;

    QString GenerateScript() const override { return {}; }
    QString GetDropStatement(bool) const override { return {}; }
    bool GetClassManagerInfo() const override { return false; }
    // A name can be given only while the object is new, since no statement exists that could
    // change it later.
    bool CanRename() const override { return IsNew(); }
    bool CanDrop() const override { return false; }
    bool UsesScriptGenerator() const override { return false; }
    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    TASARemoteTables* remoteTables_ = nullptr;
};

class TASANameSpaces : public TMetaNameSpaces {
public:
    MORVANE_NV_CLASS(TASANameSpaces, TMetaNameSpaces)

    TRefreshFlags GetRefreshMode() const override { return 0; }
};

} // namespace morvane
