#include "metadata/security/privileges.h"

#include <array>

namespace morvane {

namespace {

struct TPrivilegeWords {
    const char* Caption;
    const char* Keyword;
};

constexpr std::array<TPrivilegeWords, kPrivilegeCount> kPrivilegeWords = {{
    {"Create", "CREATE"},
    {"Select", "SELECT"},
    {"Insert", "INSERT"},
    {"Update", "UPDATE"},
    {"Delete", "DELETE"},
    {"Drop", "DROP"},
    {"Reload", "RELOAD"},
    {"Shutdown", "SHUTDOWN"},
    {"Process", "PROCESS"},
    {"File", "FILE"},
    {"Grant", "GRANT"},
    {"Index", "INDEX"},
    {"Alter", "ALTER"},
    {"ShowDB", "SHOWDB"},
    {"Super", "SUPER"},
    {"Lock", "LOCK"},
    {"ReplSlave", "REPLICATION SLAVE"},
    {"ReplClient", "REPLICATION CLIENT"},
    {"Bind", "BIND"},
    {"Rule", "RULE"},
    {"References", "REFERENCES"},
    {"Trigger", "TRIGGER"},
    {"Temp", "TEMPORARY"},
    {"Execute", "EXECUTE"},
    {"Usage", "USAGE"},
    {"Owner", ""},
    {"Unknown", ""},
    {"Impersonate", "IMPERSONATE"},
    {"Receive", "RECEIVE"},
    {"Send", "SEND"},
    {"View def.", "VIEW DEFINITION"},
    {"Control", "CONTROL"},
    {"Ownership", "TAKE OWNERSHIP"},
    {"Debug", "DEBUG"},
    {"FlashBack", "FLASHBACK"},
    {"On Commit Refresh", "ON COMMIT REFRESH"},
    {"Query rewrite", "QUERY REWRITE"},
    {"Under", "UNDER"},
    {"Read", "READ"},
    {"Write", "WRITE"},
    {"None", "NONE"},
    {"Create view", "CREATE VIEW"},
    {"Show view", "SHOW VIEW"},
    {"Create routine", "CREATE ROUTINE"},
    {"Alter routine", "ALTER ROUTINE"},
    {"Event", "EVENT"},
    {"Connect", "CONNECT"},
    {"Truncate", "TRUNCATE"},
}};

} // namespace

TPrivilegeSet MakePrivilegeSet(std::initializer_list<TPrivilege> privileges) {
    TPrivilegeSet set;
    for (const TPrivilege privilege : privileges)
        set.set(privilege);
    return set;
}

QString GetStandardPrivilegeCaption(int privilege) {
    return kPrivilegeWords.at(privilege).Caption;
}

QString GetStandardPrivilegeKeyword(int privilege) {
    return kPrivilegeWords.at(privilege).Keyword;
}

} // namespace morvane
