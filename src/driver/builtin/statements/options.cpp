// SET [TEMPORARY] OPTION.

#include "driver/builtin/statements/statement.h"

namespace morvane::builtin {
namespace {

/// NULL when the statement gives none, which removes the setting.
TValue ReadSetting(TTokenStream& tokens) {
    tokens.Expect("=");
    if (tokens.AtStatementEnd())
        return {};
    const TToken::TKind kind = tokens.Peek().Kind;
    const QString text = kind == TToken::tkString                                 ? tokens.String()
                         : kind == TToken::tkWord || kind == TToken::tkQuotedName ? NameOf(tokens.Take())
                                                                                  : QString::number(tokens.Integer());
    // Runs before the caller stores anything, so trailing tokens fail the statement while the old
    // setting still stands.
    tokens.ExpectStatementEnd();
    // A quoted 'ON' takes this path like the bare word, so both are stored as "On"; a number such
    // as 1 stays "1".
    return SameName(text, u"ON") ? "On" : SameName(text, u"OFF") ? "Off" : text;
}

// Only the row of PUBLIC counts: a user's own row does not make an option known.
void RequireKnownOption(TCatalog& catalog, const QString& name) {
    if (!catalog.Find("SYSOPTION", {{"user_id", kPublicUserId}, {"option", name}}))
        Fail(kErrorNotFound, "Invalid option '%s' -- no PUBLIC setting exists", name);
}

void SetTemporaryOption(TStatement& statement) {
    const QString name = statement.Tokens.OwnedName().Name;
    RequireKnownOption(statement.Catalog, name);
    statement.Session.SetTemporaryOption(name, ReadSetting(statement.Tokens));
    statement.Session.ApplyOptions();
}

void SetOption(TStatement& statement) {
    const TOwnedName name = statement.Tokens.OwnedName();
    const qint64 userId = name.Owner.isEmpty() ? statement.User().Id : statement.Catalog.User(name.Owner).Id;
    statement.RequireOwner(userId);
    // PUBLIC skips the check because its row is what makes an option known, so a new option has to
    // be set for PUBLIC before anyone else can set it.
    if (userId != kPublicUserId)
        RequireKnownOption(statement.Catalog, name.Name);
    const TColumnValues key{{"user_id", userId}, {"option", name.Name}};
    if (const TValue setting = ReadSetting(statement.Tokens); setting.IsNull())
        statement.Catalog.Delete("SYSOPTION", key);
    else
        statement.Catalog.Put("SYSOPTION", key, {{"setting", setting}});
    // A lasting setting for oneself also clears the session's temporary one, which would otherwise
    // remain beside the new value.
    if (userId == statement.User().Id)
        statement.Session.SetTemporaryOption(name.Name, {});
    statement.Session.ApplyOptions();
}

} // namespace

std::span<const TStatementKind> OptionStatements() {
    // Static, because the returned span points into the array after the function has ended.
    static constexpr TStatementKind kKinds[] = {
        {"SET TEMPORARY OPTION", TEffect::None, SetTemporaryOption},
        {"SET OPTION", TEffect::Definitions, SetOption},
    };
    return kKinds;
}

} // namespace morvane::builtin
