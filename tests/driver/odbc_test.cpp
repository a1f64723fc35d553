// Connection strings, and ODBC sources other than a server.

#include "driver/data_sources.h"
#include "driver/odbc/connection_string.h"
#include "driver/statement_text.h"
#include "support/builtin_database.h"

namespace morvane {
namespace {

// The password comes out as {x}};DBF=/etc}: put in braces with its own closing brace doubled, so
// the semicolon and DBF= stay part of the value. Inside LINKS the braces become parentheses.
TEST(ConnectionString, NoValueCanStartAnotherKeyword) {
    TConnectionSettings settings{
        .EngineName = "srv",
        .Database = "sales",
        .User = "DBA",
        .Password = "x};DBF=/etc",
        .Properties = {"CommLinks='TCPIP{HOST=db.example; PORT=2638}'", "ASTART=NO", "ASTOP=YES"}};
    EXPECT_EQ(
        BuildConnectionString(settings, "SQL Anywhere 17"),
        "DRIVER={SQL Anywhere 17};UID=DBA;PWD={x}};DBF=/etc};ENG=srv;DBN=sales;LINKS=tcpip(HOST=db.example;PORT=2638);"
        "ASTART=NO;ASTOP=YES;CS=UTF-8");
    // A name ending in .DB is sent as DBF, a file, where "sales" went as DBN. With INT=YES the
    // string has neither UID nor PWD, although the settings still hold both.
    settings.Database = "a.DB";
    settings.Properties = {"INT=yes", "CommLinks='TCPIP{HOST=localhost}'"};
    EXPECT_EQ(BuildConnectionString(settings, "d"), "DRIVER={d};INT=YES;ENG=srv;DBF=a.DB;CS=UTF-8");
    // Once braces turn into parentheses, this host would close the LINKS group early and leave
    // START= as a keyword of its own. Such a value is refused, not escaped.
    settings.SetProperty("commlinks", "'TCPIP{HOST=h);START=(evil}'");
    EXPECT_THROW(BuildConnectionString(settings, "d"), EDriverError);
}

TEST(ConnectionString, TheNewestDriverIsChosenAndNothingFallsBack) {
    // Versions compare as numbers: as text, "SQL Anywhere 9" would sort after "SQL Anywhere 17".
    EXPECT_EQ(NewestServerDriver({"SQL Anywhere 9", "SQLite3", "SQL Anywhere 17", "SQL Anywhere 16"}),
              "SQL Anywhere 17");
    EXPECT_EQ(LocateServers().at(0).Name, "builtin");
    // The remaining checks need a machine without a server driver; elsewhere the test ends here.
    if (!NewestServerDriver(InstalledOdbcDrivers()).isEmpty())
        return;
    const TScratchFolder folder;
    TDriverConnection connection(
        {.EngineName = "srv", .Database = folder.Path("a.db"), .User = "DBA", .Properties = {"ASTART=YES"}});
    EXPECT_THAT(ErrorOf([&] { connection.Connect(); }), testing::HasSubstr("Install the SQL Anywhere client"));
    // The failed connection must leave no a.db behind, even with ASTART=YES.
    EXPECT_TRUE(QDir(folder.Path()).isEmpty());
}

TEST(StatementText, PasswordsAreMasked) {
    EXPECT_EQ(MaskPasswords("GRANT CONNECT TO u identified by \"a\"\"b; c\"; CREATE DATABASE 'x' DBA PASSWORD 'p''q' "
                            "ENCRYPTED KEY 'k'; CREATE SERVER s USING 'UID=a;PWD=b;X=1'; PRIMARY KEY (a)"),
              "GRANT CONNECT TO u identified by ***; CREATE DATABASE 'x' DBA PASSWORD *** "
              "ENCRYPTED KEY ***; CREATE SERVER s USING 'UID=a;PWD=***;X=1'; PRIMARY KEY (a)");
}

TEST(OdbcSource, AValueLongerThanItsDeclaredSizeComesWhole) {
    if (!InstalledOdbcDrivers().contains("SQLite3"))
        GTEST_SKIP() << "needs the SQLite3 ODBC driver";
    const TScratchFolder folder;
    TDriverConnection source(
        {.OdbcConnectionString = "Driver=SQLite3;Database=" + QuoteOdbcValue(folder.Path("s.db"))});
    source.Connect();
    // The pair takes three UTF-16 units, so the text has 9000 of them against a declared size of
    // 5.
    const QString text = QString("Ж😀").repeated(3000);
    source.Execute("CREATE TABLE \"a b\" (s VARCHAR(5))");
    source.Execute("INSERT INTO \"a b\" VALUES ('" + text + "')");
    EXPECT_EQ(TextOfRows(source, "SELECT s FROM " + source.QuoteTableName(source.Tables().at(0))), text);
}

} // namespace
} // namespace morvane
