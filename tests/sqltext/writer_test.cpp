/*
 * Checks the SQL text that each dialect's writer produces for values, names, updates and upserts.
 * Writer picks a dialect by name, with an empty name for the base class, and Literal formats a
 * single value. The statement tests use rows from TTestRows, where a leading K in a column name
 * makes it a key. Server version and option sets are passed to the constructors directly where the
 * result depends on them.
 */
#include "core/system/version.h"
#include "sqltext/dialects/dialect_writers.h"
#include "sqltext/dialects/firebird_writer.h"
#include "sqltext/dialects/postgresql_writer.h"
#include "sqltext/dialects/sqlite_writer.h"
#include "sqltext/test_rows.h"
#include "support/test_support.h"

namespace morvane {
namespace {

// A leap day with six different fraction digits shows how far each dialect keeps the fraction: six
// digits in general, four for Firebird and three for SQL Server.
const TTimestamp kMoment{{2024, 2, 29}, {23, 59, 58, 123456}};

std::unique_ptr<TExtractImp> Writer(const QString& dialect) {
    // CreateExtractImp gives null for a name it does not know, so callers that dereference the
    // result must pass a known one.
    return dialect.isEmpty() ? std::make_unique<TExtractImp>() : CreateExtractImp(dialect);
}

QString Literal(const TExtractImp& writer, TFieldType type, const TValue& value) {
    QString text;
    writer.FormatValue(text, value, type);
    return text;
}

TEST(StatementWriter, WritesLiterals) {
    // PostgreSQL gets the E prefix only if something needs escaping, and its binary bytes have a
    // doubled backslash because the string and the bytea value are each decoded once. SQL Server
    // drops a backslash together with the line end after it, so both are written twice. The sum
    // 0.1 + 0.2 needs all 17 digits to read back as the same number.
    const struct {
        QString Dialect;
        TFieldType Type;
        TValue Value;
        QString Expected;
    } cases[] = {
        {"", ftString, "it's", "'it''s'"},
        {"", ftString, "", "''"},
        {"", ftBlob, {}, "NULL"},
        {"", ftBlob, QByteArray(1, '\0'), "00"},
        {"", ftBoolean, true, "'1'"},
        {"", ftFloat, 1.5, "1.5"},
        {"", ftFloat, 0.1 + 0.2, "0.30000000000000004"},
        {"", ftFMTBcd, "123456789012345678901234.567890", "123456789012345678901234.567890"},
        {"", ftDateTime, kMoment, "'2024-02-29 23:59:58.123456'"},
        {"", ftTime, TTime{1, 2, 3}, "'01:02:03'"},
        {"MySQL", ftString, "a'b\tC:\\x\"", R"('a''b\tC:\\x\"')"},
        {"MySQL", ftMemo, "ab\r\n'\t", "'ab\r\n\\'\t'"},
        {"MySQL", ftMemo, "a\r\nb", R"('a\r\nb')"},
        {"MySQL", ftBlob, QByteArray(""), "''"},
        {"MySQL", ftBytes, QByteArray("\x01\xFF"), "0x01FF"},
        {"PostgreSQL", ftString, "abc", "'abc'"},
        {"PostgreSQL", ftString, "a\\b\x1A", R"(E'a\\b\032')"},
        {"PostgreSQL", ftGraphic, QByteArray("\x01"), R"(E'\\001')"},
        {"Oracle", ftDate, TDate{2024, 3, 5}, "TO_TIMESTAMP('2024-03-05', 'YYYY-MM-DD')"},
        {"Oracle", ftTime, TTime{1, 2, 3}, "TO_TIMESTAMP('01:02:03', 'HH24-MI-SS')"},
        {"Oracle", ftDateTime, kMoment, "TO_TIMESTAMP('2024-02-29 23:59:58.123456', 'YYYY-MM-DD HH24-MI-SS.FF6')"},
        {"Oracle", ftBoolean, true, "1"},
        {"Oracle", ftBlob, QByteArray("\x0A\x1B"), "'0A1B'"},
        {"Firebird", ftBlob, QByteArray("\x0A"), "x'0A'"},
        {"Firebird", ftBoolean, false, "'0'"},
        {"Firebird", ftDateTime, kMoment, "'2024-02-29 23:59:58.1234'"},
        {"SQL Server", ftWideString, "x", "N'x'"},
        {"SQL Server", ftString, "x", "'x'"},
        {"SQL Server", ftMemo, "C:\\a\\\r\nb\\\n", "'C:\\a\\\\\r\n\r\nb\\\\\n\n'"},
        {"SQL Server", ftMemo, "Ж😀", "N'Ж😀'"},
        {"SQL Server", ftDateTime, kMoment, "CONVERT(datetime, '2024-02-29 23:59:58.123', 120)"},
        {"SQL Server", ftBlob, QByteArray(""), "0x"},
        {"SQL Server", ftVarBytes, QByteArray("\x0A"), "0x0A"},
        {"SQL Server", ftDate, TDate{1753, 1, 1}, "CONVERT(datetime, '1753-01-01', 120)"},
        {"SQL Server", ftDate, TDate{1752, 12, 31}, "CONVERT(datetime2, '1752-12-31', 120)"},
        {"SQL Server", ftDateTime, TTimestamp{{1, 1, 1}, {0, 0, 0}}, "CONVERT(datetime2, '0001-01-01 00:00:00', 120)"},
        {"SQL Server", ftDateTime, TTimestamp{{9999, 12, 31}, {23, 59, 59, 999000}},
         "CONVERT(datetime2, '9999-12-31 23:59:59.999', 120)"},
    };
    // For SQL Server the dates above choose the type: datetime begins in 1753, so the day before
    // needs datetime2. The last moment of 9999 needs it too, because datetime would round .999 up
    // beyond its range.
    for (const auto& [dialect, type, value, expected] : cases)
        EXPECT_EQ(Literal(*Writer(dialect), type, value), expected) << dialect;
}

// A long text is checked for what to escape eight units at a time: wherever such a unit stands, the literal is what
// each of its units gives on its own.
TEST(StatementWriter, EscapesAUnitAtEveryPlaceOfALongText) {
    // Twenty units make two full groups of eight and a rest of four, so the insertions below reach
    // every place in a group and both sides of its borders. None of these characters needs
    // escaping, not even 0x7F.
    const QString plain = QString("Orlov Дмитрий, 12 ") + QChar(0x7F) + "é";
    for (const QString dialect : {"", "MySQL", "SQLite"}) {
        const std::unique_ptr<TExtractImp> writer = Writer(dialect);
        const auto inner = [&](QStringView text) {
            // Cutting one character at each end leaves the content only because these dialects
            // write no prefix such as N or E before the quote.
            return Literal(*writer, ftString, text.toString()).chopped(1).sliced(1);
        };
        for (const QChar special : {u'\'', u'"', u'\\', u'\t', u'\x1F', u'\n', u'\0'}) {
            // The upper bound is inclusive, so the unit is also placed behind the last character.
            for (qsizetype at = 0; at <= plain.size(); ++at) {
                const QString text = QString(plain).insert(at, special);
                QString expected = "'";
                // A text of one unit is too short for the check by eights, so these single results
                // serve as the reference for the long text.
                for (qsizetype unit = 0; unit < text.size(); ++unit)
                    expected += inner(text.sliced(unit, 1));
                EXPECT_EQ(Literal(*writer, ftString, text), expected + "'") << dialect << " " << at;
            }
        }
        EXPECT_EQ(Literal(*writer, ftString, plain), "'" + plain + "'") << dialect;
    }
}

TEST(StatementWriter, RefusesWhatIsNoNumberInANumberColumn) {
    // Numbers are written without quotes, so text that is not a number would become part of the
    // statement; it has to raise instead.
    for (const TFieldType type : {ftInteger, ftFloat, ftBCD})
        EXPECT_THROW(Literal(TExtractImp(), type, "1); DROP TABLE T"), EConvertError);
    // Infinity has no numeric literal.
    EXPECT_THROW(Literal(TExtractImp(), ftFloat, qInf()), EConvertError);
}

TEST(StatementWriter, FollowsServerVersionAndOptions) {
    const TNvVersion old(MakeVersionNumber(2, 1, 9, 99)), recent(MakeVersionNumber(3));
    // Before version 3 the blob is replaced by NULL, although the upsert is already available in
    // 2.1.
    EXPECT_EQ(Literal(TIbFbExtractImp(&old), ftBlob, QByteArray("a")), "NULL");
    EXPECT_TRUE(TIbFbExtractImp(&old).SupportsUpsert());
    // From version 3 the writer uses the keyword; without a version, the case table above gets '0'
    // for false.
    EXPECT_EQ(Literal(TIbFbExtractImp(&recent), ftBoolean, true), "TRUE");

    TPropertySuite options;
    // Format 1 is the Julian day: noon on 1 January 2000 is 2451545, and 18:00 is a quarter of a
    // day later.
    options.AddInteger("datetime_storage_format", 1);
    // Format 2 counts seconds since 1970, so 2 January gives 86400.
    options.AddInteger("date_storage_format", 2);
    // Format 3 counts microseconds: one hour and one second are 3601 seconds.
    options.AddInteger("time_storage_format", 3);
    const TSlExtractImp sqlite(nullptr, &options);
    EXPECT_EQ(Literal(sqlite, ftDateTime, TTimestamp{{2000, 1, 1}, {18, 0, 0}}), "'2451545.25'");
    EXPECT_EQ(Literal(sqlite, ftDate, TDate{1970, 1, 2}), "86400");
    EXPECT_EQ(Literal(sqlite, ftTime, TTime{1, 0, 1}), "3601000000");
}

TEST(StatementWriter, QuotesNames) {
    // An identifier is split at the dots outside quotes, so "a.b" stays one part.
    EXPECT_EQ(Writer("")->QuoteIdentifier(R"(DBA."a.b")"), R"("DBA"."a.b")");
    // A column name is taken as a whole: its dot does not split it, and the quote inside is
    // doubled.
    EXPECT_EQ(Writer("")->QuoteColumnName(u"a.\"b"), R"("a.""b")");
    // The dialect's name is matched without regard to case. A part that is not in brackets may
    // contain "]", which is then doubled.
    EXPECT_EQ(Writer("sql server")->QuoteIdentifier("[dbo].a]b"), "[dbo].[a]]b]");
    EXPECT_EQ(CreateExtractImp("SQL Anywhere"), nullptr);
}

TEST(StatementWriter, BuildsUpdatesAndUpserts) {
    // K1 and K2 form the key. The null in K2 must become IS NULL, since a comparison with = NULL
    // matches no row.
    TTestRows rows({{"K1", ftInteger}, {"K2", ftString}, {"A", ftInteger}, {"B", ftString}}, {{5, {}, 1, "x"}});
    const auto update = [&](const TUpdateForm& form) {
        QString text;
        TExtractImp().BuildUpdate(text, rows.Source, u"T", form);
        return text;
    };
    EXPECT_EQ(update({}), "UPDATE T SET A = 1, B = 'x' WHERE (K1 = 5) AND (K2 IS NULL)");
    // A filter that refuses every column leaves nothing to set, so no statement is written.
    EXPECT_EQ(update({.Filter = [](const TExtractSource&, int) { return false; }}), "");

    const QString values = "(K1, K2, A, B) VALUES (5, NULL, 1, 'x')";
    // Without a server version the PostgreSQL writer gives no upsert at all. For SQL Server the
    // test of @@ROWCOUNT must directly follow the UPDATE, because any statement in between would
    // overwrite the count.
    const std::pair<QString, QString> upserts[] = {
        {"PostgreSQL", ""},
        {"MySQL", "REPLACE INTO T " + values},
        {"Oracle", "MERGE INTO T USING DUAL ON ((K1 = 5) AND (K2 IS NULL))\r\n"
                   "  WHEN MATCHED THEN UPDATE SET A = 1, B = 'x'\r\n    WHEN NOT MATCHED THEN INSERT " +
                       values},
        {"SQL Server", "UPDATE T SET\r\n  A = 1,\r\n  B = 'x'\r\nWHERE\r\n  (K1 = 5) AND\r\n  (K2 IS NULL);\r\n"
                       "IF @@ROWCOUNT = 0\r\n  INSERT INTO T " +
                           values},
    };
    for (const auto& [dialect, expected] : upserts) {
        QString text;
        Writer(dialect)->GetUpsertStatement(text, rows.Source, u"T");
        EXPECT_EQ(text, expected);
    }
}

TEST(StatementWriter, UpsertsRowsThatAreAllKey) {
    // With the key as the only column there is nothing to update, so each dialect needs a form
    // that merely inserts a missing row.
    TTestRows rows({{"K", ftInteger}}, {{5}});
    const auto upsert = [&](const TExtractImp& writer) {
        QString text;
        writer.GetUpsertStatement(text, rows.Source, u"T");
        return text;
    };
    // The WHEN MATCHED branch is left out, because its SET list would be empty.
    EXPECT_EQ(upsert(*Writer("Oracle")),
              "MERGE INTO T USING DUAL ON (K = 5)\r\n    WHEN NOT MATCHED THEN INSERT (K) VALUES (5)");
    // With no UPDATE whose count could be tested, the existence of the row is queried instead.
    EXPECT_EQ(upsert(*Writer("SQL Server")),
              "IF NOT EXISTS (SELECT 1 FROM T WHERE (K = 5))\r\n  INSERT INTO T (K) VALUES (5)");
    // The version makes the difference to the empty PostgreSQL result in the previous test.
    const TNvVersion version(MakeVersionNumber(9));
    EXPECT_TRUE(upsert(TPgExtractImp(&version)).contains("EXECUTE 'SELECT 1 FROM T WHERE (K = 5)';"));
}

} // namespace
} // namespace morvane
