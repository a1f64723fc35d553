/*
 * Models a login mapping as a metadata object that holds the mapped user and one of two login
 * kinds. The display text of the kind also supplies the SQL keyword, so the enumeration, the
 * captions and the script wording hang together. The overrides report that a change or a rename
 * means recreating the mapping.
 */
#pragma once

#include "asa/dialect/asa_kinds.h"

namespace morvane {

enum class TASALoginType { Kerberos, Integrated };

/// Lets a login of the operating system, whose name it bears, connect as a database user.
class TASALoginMapping : public TMetaObject {
public:
    MORVANE_NV_CLASS(TASALoginMapping, TMetaObject)

    const TKindFacts& GetKindFacts() const override;
    void Assign(const TPersistent& source) override;

    const QString& GetMappedUser() const { return user_; }
    void SetMappedUser(const QString& user) { ChangeValue(user_, user); }
    /// In the order of the enumeration.
    static QStringList GetMappingTypeNames() { return {"Kerberos login", "Integrated login"}; }
    TASALoginType GetMappingType() const { return type_; }
    void SetMappingType(TASALoginType type) { type_ = type; }
    // The enumerator's value is the index into the name list, so a new kind needs its name at the
    // same position. Integrated has the value 1 and gives "Integrated login", which GetTypeKeyword
    // turns into INTEGRATED LOGIN.
    QString GetMappingTypeText() const { return GetMappingTypeNames().at(static_cast<int>(type_)); }
    bool CanChangeMappingType() const { return IsNew(); }

    QString GetTypeKeyword(int = kpScript) const override { return GetMappingTypeText().toUpper(); }
    QString GenerateScript() const override;
    QString GetDropStatement(bool cascade) const override;
    bool MustRecreate() const override { return true; }
    bool RecreatesOnRename() const override { return true; }
    bool AllowsObjectAction() const override { return false; }

protected:
    void LoadFromQuery(const TEngQuery& row, TRefreshFlags flags) override;

private:
    QString user_;
    TASALoginType type_ = TASALoginType::Kerberos;
};

class TASALoginMappings : public TMetaListOf<TASALoginMapping, kLoginMappingsDisplay> {
public:
    MORVANE_NV_CLASS(TASALoginMappings, TMetaListOf)
};

} // namespace morvane
