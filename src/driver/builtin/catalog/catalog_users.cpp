// The part of the catalog that knows users: their groups, rights and passwords.

#include "driver/builtin/catalog/catalog.h"
#include "driver/builtin/errors.h"
#include "driver/builtin/storage/sqlite_database.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <limits>

namespace morvane::builtin {
namespace {

/// Stored with each password, so that it can be raised.
constexpr int kHashRounds = 4096;

/// PBKDF2 with HMAC-SHA-256, one block long. Every login pays for it, so it comes from OpenSSL, which keys the HMAC
/// once; Qt's HMAC keys itself anew in every round, and took five times as long.
QByteArray HashPassword(const QString& password, const QByteArray& salt, qint64 rounds) {
    const QByteArray key = password.toUtf8();
    // The size of this buffer decides how many bytes are derived: 32, the length of a SHA-256
    // hash.
    QByteArray hash(QCryptographicHash::hashLength(QCryptographicHash::Sha256), 0);
    if (PKCS5_PBKDF2_HMAC(key.constData(), int(key.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), int(rounds), EVP_sha256(), int(hash.size()),
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        Fail(kErrorStorage, "The password of %d rounds cannot be hashed", rounds);
    return hash;
}

TUser UserOf(const TCatalogRow& row) {
    return {row.Number("user_id"), row.Text("user_name")};
}

} // namespace

// For callers to whom an unknown name is an ordinary answer; User raises instead.
std::optional<TUser> TCatalog::FindUser(const QString& name) {
    const auto row = Find("SYSUSER", {{"user_name", name}});
    return row ? std::optional(UserOf(*row)) : std::nullopt;
}

TUser TCatalog::User(const QString& name) {
    if (auto user = FindUser(name))
        return *user;
    Fail(kErrorUserNotFound, "User ID '%s' does not exist", name);
}

TUser TCatalog::UserById(qint64 id) {
    if (const auto row = Find("SYSUSER", {{"user_id", id}}))
        return UserOf(*row);
    Fail(kErrorUserNotFound, "User ID '%d' does not exist", id);
}

// Answers the user, the public group and all groups reached through membership, nearest first. If
// user 5 is in group 7, and 7 in group 9, the result is 5, public, 7, 9. FindOwned depends on this
// order, as it takes the first match.
std::vector<qint64> TCatalog::Principals(qint64 userId) {
    if (const auto known = principals_.constFind(userId); known != principals_.cend())
        return *known;
    std::vector<qint64> principals{userId};
    // Skipping ids already present also ends the search when groups contain each other.
    const auto add = [&principals](qint64 id) {
        if (std::ranges::count(principals, id) == 0)
            principals.push_back(id);
    };
    add(kPublicUserId);
    // The list grows while it is walked, so the loop goes by index; an iterator would not survive
    // a reallocation.
    for (size_t i = 0; i < principals.size(); ++i)
        for (const TCatalogRow& row : Select("SYSGROUP", {{"group_member", principals[i]}}))
            add(row.Number("group_id"));
    return principals_[userId] = principals;
}

bool TCatalog::HasAuthority(qint64 userId, const char* authority) {
    return Find("SYSUSERAUTHORITY", {{"user_id", userId}, {"auth", authority}}).has_value();
}

// The privilege is the name of a SYSTABLEPERM column, where G means held with the right to grant
// it and Y held without. With grantable set, only G will do. System tables allow nothing but plain
// reading, even to a DBA. For other tables the owner and a DBA pass before any grant is looked up.
void TCatalog::RequirePrivilege(const TUser& user, const TTableDef& table, const char* privilege, bool grantable) {
    const auto isGrantedTo = [&](qint64 grantee) {
        const auto row = Find("SYSTABLEPERM", {{"stable_id", table.Id}, {"grantee", grantee}});
        return row && (row->Text(privilege) == u"G" || (!grantable && row->Text(privilege) == u"Y"));
    };
    const bool allowed = table.IsSystem() ? std::string_view(privilege) == "selectauth" && !grantable
                                          : table.Owner.Id == user.Id || HasAuthority(user.Id, "DBA") ||
                                                std::ranges::any_of(Principals(user.Id), isGrantedTo);
    if (!allowed)
        Fail(kErrorPermission, "Permission denied: you do not have the %s permission on \"%s\"",
             QString(privilege).remove("auth").toUpper(), table.Name);
}

// Without an owner in the name, the user's own object wins over one of public or of a group. With
// an owner, only that user is searched, and an unknown owner gives an empty result, not an error.
std::optional<TCatalogRow> TCatalog::FindOwned(const char* table, const char* nameColumn, const char* ownerColumn,
                                               const TOwnedName& name, const TUser& user) {
    std::vector<qint64> owners;
    if (name.Owner.isEmpty())
        owners = Principals(user.Id);
    else if (const auto owner = FindUser(name.Owner))
        owners = {owner->Id};
    for (const qint64 owner : owners)
        if (auto row = Find(table, {{nameColumn, name.Name}, {ownerColumn, owner}}))
            return row;
    return {};
}

// The old row goes first in either case, so no password means no row. An empty string is still a
// password and is hashed like any other.
void TCatalog::SetPassword(qint64 userId, const std::optional<QString>& password) {
    database_.Execute("DELETE FROM passwords WHERE user_id = ?", TRow{userId});
    if (!password)
        return;
    // Four numbers of 32 bits make a salt of 16 bytes, drawn anew at each change, so equal
    // passwords do not share a hash.
    std::array<quint32, 4> random{};
    QRandomGenerator::system()->fillRange(random.data(), qsizetype(random.size()));
    const QByteArray salt(reinterpret_cast<const char*>(random.data()), sizeof random);
    database_.Execute("INSERT INTO passwords VALUES (?, ?, ?, ?)",
                      TRow{userId, salt, kHashRounds, HashPassword(*password, salt, kHashRounds)});
}

bool TCatalog::IsPassword(qint64 userId, const QString& password) {
    const auto stored = [&](const char* column) {
        return database_.Scalar(Format("SELECT %s FROM passwords WHERE user_id = ?", column), {userId});
    };
    // The stored count is used, not kHashRounds, so passwords hashed before a change of the
    // constant still match. A count below 1 or beyond an int is refused before hashing, since
    // HashPassword narrows it to int.
    const qint64 rounds = stored("rounds").ToInteger();
    return rounds > 0 && rounds <= std::numeric_limits<int>::max() &&
           HashPassword(password, stored("salt").ToBytes(), rounds) == stored("hash").ToBytes();
}

} // namespace morvane::builtin
