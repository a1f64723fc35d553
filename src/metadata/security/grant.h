/// The privileges that one grantee holds on one object, and the statements that bring the database in line with them.
#pragma once

#include "metadata/objects/meta_object_list.h"

namespace morvane {

enum TPrivilegeState { gsNotGranted, gsGranted, gsGrantOption, gsDenied };

class TMetaGrant : public TMetaObject {
public:
    MORVANE_NV_CLASS(TMetaGrant, TMetaObject)

    TMetaObject* GetGrantee() const { return grantee_.GetObject(); }
    void SetGrantee(TMetaObject* grantee) { grantee_.SetObject(grantee); }
    TMetaObject* GetGrantedObject() const { return object_.GetObject(); }
    void SetGrantedObject(TMetaObject* object) { object_.SetObject(object); }

    TPrivilegeSet GetGranted() const { return held_.Granted; }
    /// What is no longer granted loses its grant option.
    void SetGranted(TPrivilegeSet privileges);
    TPrivilegeSet GetWithGrantOption() const { return held_.WithOption; }
    /// Grants these privileges too.
    void SetWithGrantOption(TPrivilegeSet privileges);
    TPrivilegeSet GetDenied() const { return held_.Denied; }
    void SetDenied(TPrivilegeSet privileges);

    TPrivilegeState GetPrivilegeState(int privilege) const;
    /// The grant option is only given to a grantee that may hold it.
    void SetPrivilegeState(int privilege, TPrivilegeState state);
    bool IsNotGranted(int privilege) const { return GetPrivilegeState(privilege) == gsNotGranted; }
    QString GetStateText(int privilege) const { return GetStateCaption(GetPrivilegeState(privilege)); }
    static QString GetStateCaption(TPrivilegeState state);
    static TPrivilegeState StateFromCaption(const QString& caption);
    static int GetStateImageIndex(TPrivilegeState state);
    /// The captions, without that of ownership.
    QString GetPrivilegesText(TPrivilegeSet privileges) const;
    QString GetPrivilegeKeyword(int privilege) const;

    TMetaDatabase* GetDatabase() const override;
    THost* GetHost() const override;
    bool ClassHasOwner() const override { return false; }
    bool IsCommentable() const override { return false; }
    QString GenerateScript() const override { return GetScriptFrom({}); }
    QString GetChangeScript() override { return GetScriptFrom(applied_); }
    /// After a failure the privileges are as they were.
    bool ApplyChanges(bool refreshAfterwards = true) override;
    void RememberApplied() override;
    void CancelModifications(bool keep = false) override;
    void Assign(const TPersistent& source) override;

protected:
    virtual bool RevokesWithCascade() const { return false; }
    /// Without it, a grant option is taken away by revoking the privilege and granting it again.
    virtual bool SupportsRevokeGrantOption() const { return true; }
    void RefreshFromLoader(TQueryInfoList&) override {}

private:
    struct THeld {
        bool operator==(const THeld&) const = default;

        TPrivilegeSet Granted;
        /// Always among the granted ones.
        TPrivilegeSet WithOption;
        TPrivilegeSet Denied;
    };

    QString GetScriptFrom(const THeld& before) const;
    QString GetStatement(const QString& verb, TPrivilegeSet privileges, const QString& preposition,
                         const QString& tail = {}) const;

    TMetaObjectLink grantee_;
    TMetaObjectLink object_;
    THeld held_;
    THeld applied_;
};

/// Filled by the database's grant hooks, not by the loader.
class TMetaGrants : public TMetaListOf<TMetaGrant, kObjectsDisplay> {
public:
    MORVANE_NV_CLASS(TMetaGrants, TMetaListOf)

    TMetaGrant* AddGrant(TMetaObject* grantee, TMetaObject* object);
    TMetaGrant* FindByObject(const TMetaObject* object) const;
    TMetaGrant* FindByGrantee(const TMetaObject* grantee) const;

protected:
    void LoadFromCatalog(TQueryInfoList&) override {}
};

} // namespace morvane
