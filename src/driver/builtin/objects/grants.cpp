// GRANT and REVOKE: of logins, authorities, memberships and privileges.

#include "driver/builtin/objects/object_kind.h"
#include "driver/builtin/statements/system_catalog.h"

namespace morvane::builtin {
namespace {

// Each keyword with its column in SYSTABLEPERM. SetPrivilege also relies on this list being
// complete: a column missing here would not keep a row from being deleted as empty.
constexpr std::pair<const char*, const char*> kPrivileges[] = {
    {"SELECT", "selectauth"}, {"INSERT", "insertauth"}, {"UPDATE", "updateauth"},
    {"DELETE", "deleteauth"}, {"ALTER", "alterauth"},   {"REFERENCES", "referenceauth"},
};

// These words are stored as they stand in SYSUSERAUTHORITY, and they also decide whether a
// statement is about authorities or about a table.
constexpr const char* kAuthorities[] = {"DBA",   "RESOURCE", "VALIDATE", "BACKUP",
                                        "GROUP", "PROFILE",  "READFILE", "READCLIENTFILE"};

/// Gives or takes: the two statements differ in little else.
class TGrantParser {
public:
    TGrantParser(TStatement& statement, bool grants)
        : statement_(statement), tokens_(statement.Tokens), catalog_(statement.Catalog), grants_(grants) {}

    // Tells the forms of the statement apart by their first words. Table privileges come last
    // because they have no phrase of their own, so a word that nothing recognizes ends as a syntax
    // error there.
    void Read() {
        if (tokens_.Accept("CONNECT"))
            return grants_ ? GrantConnect() : RevokeConnect();
        if (tokens_.Accept("MEMBERSHIP IN GROUP"))
            return Membership();
        if (const int mode = tokens_.AcceptOneOf({"INTEGRATED LOGIN", "KERBEROS LOGIN"}); mode >= 0)
            return LoginMapping(mode == 0 ? lmIntegrated : lmKerberos);
        if (tokens_.Accept("EXECUTE ON"))
            return RoutinePrivilege();
        // Is only looks at the token, so Authorities still finds the first authority in place.
        if (std::ranges::any_of(kAuthorities, [this](const char* authority) { return tokens_.Is(authority); }))
            return Authorities();
        TablePrivileges();
    }

private:
    // Takes TO or FROM and looks up the whole list of users. Callers do this before they write, so
    // they work with users and not with names.
    std::vector<TUser> ReadGrantees() {
        tokens_.Expect(grants_ ? "TO" : "FROM");
        std::vector<TUser> users;
        for (const QString& name : tokens_.Names())
            users.push_back(catalog_.User(name));
        return users;
    }

    // For tables in which a row's existence is the grant itself, so the key is all there is to
    // write. The number of deleted rows is ignored: revoking what was never granted passes
    // silently.
    void PutOrDelete(const char* table, const TColumnValues& key) {
        if (grants_)
            catalog_.Put(table, key);
        else
            catalog_.Delete(table, key);
    }

    // Names and passwords are two lists matched by position: in a, b IDENTIFIED BY 'x', 'y' the
    // user b gets 'y'. The right is checked for each name, since one statement may mix existing
    // users with new ones.
    void GrantConnect() {
        tokens_.Expect("TO");
        const QStringList names = tokens_.Names();
        // A server's reload script gives each user its number and the hash of its password, neither of which the
        // engine can take: it numbers its users itself, and checks passwords by a hash of its own.
        if (tokens_.Is("AT"))
            FailUnsupported("the statement 'GRANT CONNECT ... AT', which gives a user its number");
        const bool hasPasswords = tokens_.Accept("IDENTIFIED BY");
        if (hasPasswords && tokens_.Is("ENCRYPTED"))
            FailUnsupported("the statement 'GRANT CONNECT ... IDENTIFIED BY ENCRYPTED': a password hashed by a "
                            "server cannot be checked here");
        for (const QString& name : names) {
            const std::optional<TUser> existing = catalog_.FindUser(name);
            // Anybody may change their own password.
            existing ? statement_.RequireOwner(existing->Id) : statement_.RequireDba();
            // Every password but the first follows a comma. The first is recognized by the address
            // of its name, so the loop must go on taking the names by reference; a copy would have
            // another address.
            if (hasPasswords && &name != &names.front())
                tokens_.Expect(",");
            // A missing IDENTIFIED BY and an empty password both end as no password, for an
            // existing user too.
            const QString password = hasPasswords ? tokens_.Password() : QString();
            catalog_.SetPassword((existing ? *existing : AddUser(catalog_, name)).Id,
                                 password.isEmpty() ? std::nullopt : std::optional(password));
        }
    }

    // Removes the user and every row that the tables below hold for them. Users who own objects
    // never get this far, because RequireDroppable refuses them.
    void RevokeConnect() {
        statement_.RequireDba();
        for (const TUser& user : ReadGrantees()) {
            RequireDroppable(user);
            // The object numbers are read from the rows of the user and of the login mappings, so
            // this must happen before those rows are deleted below.
            catalog_.DropObject(catalog_.Find("SYSUSER", {{"user_id", user.Id}})->Number("object_id"));
            for (const TCatalogRow& mapping : catalog_.Select("SYSLOGINMAP", {{"database_uid", user.Id}}))
                catalog_.DropObject(mapping.Number("object_id"));
            catalog_.SetPassword(user.Id, {});
            // Privileges that the user gave to others survive, and pass to the user who runs the
            // statement. Only those that the user received are deleted.
            catalog_.Update("SYSTABLEPERM", {{"grantor", statement_.User().Id}}, {{"grantor", user.Id}});
            // SYSGROUP appears twice because the user may be a group with members as well as a
            // member of other groups.
            for (const auto& [table, column] : {std::pair("SYSUSER", "user_id"),
                                                {"SYSUSERAUTHORITY", "user_id"},
                                                {"SYSOPTION", "user_id"},
                                                {"SYSEXTERNLOGIN", "user_id"},
                                                {"SYSGROUP", "group_id"},
                                                {"SYSGROUP", "group_member"},
                                                {"SYSTABLEPERM", "grantee"},
                                                {"SYSPROCPERM", "grantee"},
                                                {"SYSLOGINMAP", "database_uid"}})
                catalog_.Delete(table, {{column, user.Id}});
        }
    }

    void RequireDroppable(const TUser& user) {
        // Nobody can drop themselves, which also leaves a valid user to take over the grants. Ids
        // up to kDboUserId are refused, with the exception of the DBA user.
        if (user.Id == statement_.User().Id || (user.Id <= kDboUserId && user.Id != kDbaUserId))
            Fail(kErrorPermission, "Cannot drop the user '%s'", user.Name);
        // Works only for kinds with an OwnerColumn, so dbspaces and servers, where it is null,
        // must not be added to the list below. Tables have no TObjectKind here and are checked on
        // their own.
        const auto ownsSome = [&](const TObjectKind& kind) {
            return catalog_.Find(kind.Table, {{kind.OwnerColumn, user.Id}}).has_value();
        };
        if (catalog_.Find("SYSTAB", {{"creator", user.Id}}) ||
            std::ranges::any_of(std::array{kRoutines, kSequences, kDomains, kEvents, kPublications}, ownsSome))
            Fail(kErrorRefused, "Cannot drop the user '%s', who owns objects", user.Name);
    }

    void Authorities() {
        statement_.RequireDba();
        QStringList authorities;
        do {
            // As the search runs, Accept takes the authority that matches.
            const auto found =
                std::ranges::find_if(kAuthorities, [this](const char* each) { return tokens_.Accept(each); });
            if (found == std::end(kAuthorities))
                tokens_.FailSyntax();
            authorities.append(*found);
        } while (tokens_.Accept(","));
        for (const TUser& user : ReadGrantees()) {
            for (const QString& authority : authorities)
                PutOrDelete("SYSUSERAUTHORITY", {{"user_id", user.Id}, {"auth", authority}});
            // Without the authority the user is no longer a group, so its members are released.
            // The user's own memberships in other groups stay.
            if (!grants_ && authorities.contains("GROUP"))
                catalog_.Delete("SYSGROUP", {{"group_id", user.Id}});
        }
    }

    // Every member is combined with every group: two groups and three members make six rows.
    void Membership() {
        const QStringList groups = tokens_.Names();
        const std::vector<TUser> members = ReadGrantees();
        for (const QString& name : groups) {
            const TUser group = catalog_.User(name);
            // A group may admit and release its own members; for another user's group it takes a
            // DBA.
            if (group.Id != statement_.User().Id)
                statement_.RequireDba();
            if (!catalog_.HasAuthority(group.Id, "GROUP"))
                Fail(kErrorRefused, "User '%s' is not a user group", name);
            for (const TUser& member : members)
                PutOrDelete("SYSGROUP", {{"group_id", group.Id}, {"group_member", member.Id}});
        }
    }

    // A login is identified by its mode and name, so the same name may be mapped once in each
    // mode. Each mapping has an object number, taken on GRANT and given up on REVOKE. Unlike the
    // other forms, this one raises when REVOKE finds nothing.
    void LoginMapping(TLoginMode mode) {
        statement_.RequireDba();
        tokens_.Expect(grants_ ? "TO" : "FROM");
        const QString login = tokens_.NameOrString();
        const TColumnValues key{{"login_mode", int(mode)}, {"login_id", login}};
        const auto existing = catalog_.Find("SYSLOGINMAP", key);
        if (grants_) {
            if (existing)
                FailExists(login);
            tokens_.Expect("AS USER");
            catalog_.Put("SYSLOGINMAP", key,
                         {{"object_id", catalog_.NewObject()}, {"database_uid", catalog_.User(tokens_.Name()).Id}});
        } else {
            if (!existing)
                Fail(kErrorNotFound, "Login '%s' not found", login);
            catalog_.DropObject(existing->Number("object_id"));
            catalog_.Delete("SYSLOGINMAP", key);
        }
    }

    void RoutinePrivilege() {
        // Read also checks the right to change the routine, so its owner may grant it as well.
        const TValue routine = kRoutines.Read(statement_)["proc_id"];
        for (const TUser& user : ReadGrantees())
            PutOrDelete("SYSPROCPERM", {{"proc_id", routine}, {"grantee", user.Id}});
    }

    /// The columns of SYSTABLEPERM that the statement names.
    std::vector<const char*> ReadPrivileges() {
        std::vector<const char*> columns;
        // The longer phrase is listed first: ALL alone would leave PRIVILEGES in the tokens, where
        // ON is expected next.
        if (tokens_.AcceptOneOf({"ALL PRIVILEGES", "ALL"}) >= 0) {
            for (const auto& privilege : kPrivileges)
                columns.push_back(privilege.second);
            return columns;
        }
        do {
            const auto found =
                std::ranges::find_if(kPrivileges, [this](const auto& each) { return tokens_.Accept(each.first); });
            if (found == std::end(kPrivileges))
                tokens_.FailSyntax();
            if (tokens_.Is("("))
                FailUnsupported("privileges on single columns");
            columns.push_back(found->second);
        } while (tokens_.Accept(","));
        return columns;
    }

    void TablePrivileges() {
        const std::vector<const char*> columns = ReadPrivileges();
        tokens_.Expect("ON");
        const TTablePointer table = catalog_.Table(tokens_.OwnedName(), statement_.User());
        const std::vector<TUser> users = ReadGrantees();
        // The option is looked for only on GRANT, and stands after the grantees, so they must have
        // been read by now. The states are "N" for not held, "Y" for held, and "G" for held with
        // the right to pass it on.
        const char* state = !grants_ ? "N" : tokens_.Accept("WITH GRANT OPTION") ? "G" : "Y";
        for (const char* column : columns) {
            // The user's right is checked for each column, on REVOKE as on GRANT.
            catalog_.RequirePrivilege(statement_.User(), *table, column, true);
            for (const TUser& user : users)
                SetPrivilege({{"stable_id", table->Id}, {"grantee", user.Id}}, column, state);
        }
    }

    void SetPrivilege(const TColumnValues& key, const char* column, const char* state) {
        // Granting again without the grant option does not take it away.
        if (const auto held = catalog_.Find("SYSTABLEPERM", key); grants_ && held && held->Text(column) == u"G")
            return;
        // One row holds all privileges of a grantee on a table but has a single grantor, so each
        // change records the current user for the whole row.
        catalog_.Put("SYSTABLEPERM", key, {{column, state}, {"grantor", statement_.User().Id}});
        // Deletes the row once every privilege in it is "N". With SELECT and UPDATE both at "Y",
        // revoking UPDATE leaves a row that does not match; revoking SELECT after it makes the row
        // match and go. After a GRANT the column just written prevents a match.
        TColumnValues nothingLeft = key;
        for (const auto& privilege : kPrivileges)
            nothingLeft.emplace_back(privilege.second, "N");
        catalog_.Delete("SYSTABLEPERM", nothingLeft);
    }

    TStatement& statement_;
    TTokenStream& tokens_;
    TCatalog& catalog_;
    bool grants_;
};

// The template gives each statement a plain function of the type that the table below takes.
template <bool grants>
void GrantOrRevoke(TStatement& statement) {
    TGrantParser(statement, grants).Read();
}

} // namespace

std::span<const TStatementKind> GrantStatements() {
    static constexpr TStatementKind kKinds[] = {
        {"GRANT", TEffect::Definitions, GrantOrRevoke<true>},
        {"REVOKE", TEffect::Definitions, GrantOrRevoke<false>},
    };
    return kKinds;
}

} // namespace morvane::builtin
