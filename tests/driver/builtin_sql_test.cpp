// Queries and changes of rows in the built-in engine.

#include "driver/builtin/errors.h"
#include "driver/query_dataset.h"
#include "driver/row_updater.h"
#include "support/builtin_database.h"

namespace morvane::builtin {
namespace {

// Runs queries and changes of rows against two small linked tables and compares the answers as
// text or by driver error code. Google Test builds a new fixture for each test, so every test
// starts from the same three items and two parts. Many tests give the engine one meaning in two
// spellings, such as a chain of operators with and without parentheses or a value in stored and in
// loose form, and ask for equal results. Others leave a cursor open while the data changes under
// it, or edit through TQueryDataSet and TRowUpdater and check what is read back.
class BuiltinSql : public testing::Test {
protected:
    BuiltinSql() {
        // The ids come from autoincrement as 1, 2 and 3, which the tests rely on. The price 9.995
        // is rounded to 10.00 on storing, and the date '2023/1/5' reads back as 2023-01-05. Both
        // parts belong to item 1, so deleting that item takes them along.
        db.Execute(
            "CREATE TABLE DBA.item (id INTEGER DEFAULT AUTOINCREMENT PRIMARY KEY, name VARCHAR(5) NOT NULL UNIQUE,"
            "  price NUMERIC(8,2) DEFAULT 1.5 CHECK (price >= -10), made DATE, twice NUMERIC(9,2) COMPUTE (price * 2));"
            "CREATE TABLE part (item INTEGER REFERENCES item ON DELETE CASCADE, size TINYINT);"
            "INSERT INTO item (name, price, made) VALUES ('007', 9.995, '2024-02-29'), ('b', 100, '2023/1/5'),"
            "  ('c', -2.5, NULL);"
            "INSERT part VALUES (1, 3); INSERT part VALUES (1, 4)");
    }

    int CodeOf(const QString& sql) {
        return DriverCodeOf([&] { db.Execute(sql); });
    }

    QString MessageOf(const QString& sql) {
        return DriverMessageOf([&] { db.Execute(sql); });
    }

    // Names only two of the five columns, so a load also shows what becomes of the price that the
    // file does not supply.
    QString LoadStatement(const QByteArray& content, const QString& options = {}) {
        return "LOAD TABLE item (name, made) USING CLIENT FILE '" + db.Folder().Write("rows.txt", content) + "' " +
               options;
    }

    TBuiltinDatabase db;
};

TEST_F(BuiltinSql, QueriesAnswerAsAServerWould) {
    // Among the rules fixed here: 7 / 2 stays an integer, 3; the remainder takes the sign of the
    // dividend; NULL joins to text as nothing; an alias from the select list may be used in WHERE;
    // and a UNION brings its numbers to one scale, so the size 3 reads 3.00. The sum with 24 whole
    // digits must be exact, which a double could not manage.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT * FROM \"dba\".[ITEM] WHERE DBA.item.id = '1'", "1,007,10.00,2024-02-29,20.00"},
        {"SELECT name FROM item ORDER BY price DESC", "b|007|c"},
        {"SELECT TOP 1 START AT 2 name FROM item ORDER BY id", "b"},
        {"SELECT SUM(price), AVG(price), MAX(price), MIN(made), COUNT(*) FROM item",
         "107.50,35.833333,100.00,2023-01-05,3"},
        {"SELECT name FROM item GROUP BY name HAVING MAX(price) > 20", "b"},
        {"SELECT id FROM item WHERE ISNULL(price, 0) BETWEEN 9 AND 10.0 AND price IN (10, 11)", "1"},
        {"SELECT id FROM item WHERE made = CAST('2023-01-05 00:00' AS TIMESTAMP) OR made > '2024/2/28'", "1|2"},
        {"SELECT 123456789012345678901234.567890 + 0.000001, 0.1 * 0.2, 7 / 2, -7 % 2, 1 - 1.25, 1e3",
         "123456789012345678901234.567891,0.02,3,-1,-0.25,1000"},
        {"SELECT IFNULL(made, 'none', 'some'), 'a' || NULL || 1, UPPER('ж') FROM item WHERE id = 3", "none,a1,Ж"},
        {"SELECT CASE id WHEN 1 THEN price ELSE 0 END AS p FROM item WHERE p > 0", "10.00"},
        {"SELECT i.name, COUNT(p.size) FROM item i LEFT OUTER JOIN part p ON p.item = i.id GROUP BY i.name ORDER BY 2 DESC, 1",
         "007,2|b,0|c,0"},
        {"SELECT price AS n FROM item UNION SELECT 10 UNION SELECT size FROM part ORDER BY n",
         "-2.50|3.00|4.00|10.00|100.00"},
        {"SELECT name FROM item WHERE EXISTS (SELECT 1 FROM part WHERE item = id) AND id IN (SELECT item FROM part)",
         "007"},
        {"SELECT * FROM (\r\nSELECT name FROM item -- all\r\n) q WHERE name LIKE '_0%'", "007"},
        {R"(SELECT 'C:\\new\x41\t', LENGTH('a\nb'), BINTOHEX(0xA0FF) /* done */)", R"(C:\newA\t,3,A0FF)"},
        {"SELECT PROPERTY('ProductVersion'), DB_PROPERTY('CharSet'), @@TRANCOUNT, Alias FROM dbo.sa_db_info()",
         "16.0.0,UTF-8,0,test"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(db.Text(sql), expected) << sql;
}

TEST_F(BuiltinSql, RefusesWhatAServerWouldAndChangesNothing) {
    const QString before = db.Text("SELECT * FROM item");
    // In the first case 'ok' is valid and only the second row is too long, so the statement must
    // fail as a whole. 999999.995 is refused because rounding makes it 1000000.00, one digit too
    // many for NUMERIC(8,2). The misspelt WHRE must be a syntax error, as reading on without a
    // condition would delete every row.
    const std::pair<QString, int> cases[] = {
        {"INSERT INTO item (name) VALUES ('ok'), ('toolong')", kErrorTruncation},
        {"INSERT INTO item (name, made) VALUES ('d', '2023-02-29')", kErrorConversion},
        {"INSERT INTO item (name, price) VALUES ('d', 999999.995)", kErrorOverflow},
        {"INSERT INTO item (name, price) VALUES ('d', -11)", kErrorCheck},
        {"INSERT INTO item (id, name) VALUES (1, 'd')", kErrorDuplicateKey},
        {"INSERT INTO item (id, name) VALUES (NULL, 'd')", kErrorNull},
        {"INSERT INTO item (price) VALUES (1)", kErrorNull},
        {"INSERT INTO item (name) VALUES ('b')", kErrorDuplicateIndex},
        {"INSERT INTO item (name) VALUES ('d', 1)", kErrorValueCount},
        {"INSERT INTO item (name) VALUES ('\\xE9')", kErrorConversion},
        {"INSERT INTO item (name) VALUES ('d') GO", kErrorSyntax},
        {"INSERT INTO item (name, twice) VALUES ('d', 1)", kErrorComputedColumn},
        {"INSERT INTO part VALUES (9, 1)", kErrorForeignKey},
        {"INSERT INTO part VALUES (1, 256)", kErrorOverflow},
        {"UPDATE item SET price = 10 / (id - 3)", kErrorDivisionByZero},
        {"DELETE FROM item i WHRE id = 1", kErrorSyntax},
        {"DELETE FROM SYS.SYSTAB", kErrorPermission},
        {"SELECT \"nome\" FROM item", kErrorColumnNotFound},
        {"SELECT id FROM item a, item b", kErrorAmbiguousColumn},
        {"SELECT * FROM passwords", kErrorTableNotFound},
        {"SELECT (SELECT size FROM part)", kErrorSubqueryRows},
        {"SELECT 9223372036854775807 + 1", kErrorOverflow},
        {"SELECT " + QString(5000, '(') + '1' + QString(5000, ')'), kErrorRefused},
        {"CALL anything()", kErrorNotFound},
    };
    // The refusals happen inside an open transaction that already holds one insert. Each may undo
    // only its own statement, so this part must survive to the COMMIT.
    db.Execute("BEGIN TRANSACTION\r\nINSERT INTO part VALUES (2, 1)");
    for (const auto& [sql, code] : cases)
        EXPECT_EQ(CodeOf(sql), code) << sql.left(80);
    // The DELETE also reaches part through ON DELETE CASCADE, and the ROLLBACK must restore both
    // tables. The count of 3 is the two original parts and the one committed here.
    db.Execute("COMMIT\r\nBEGIN TRAN DELETE FROM item; ROLLBACK");
    EXPECT_EQ(db.Text("SELECT * FROM item"), before);
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM part"), "3");
}

// A function whose first argument is a date part names itself, where "Column 'day' not found" sent the reader astray.
TEST_F(BuiltinSql, AFunctionOfDatePartsThatItLacksIsNamed) {
    for (const QString sql : {"SELECT DATEADD(day, 1, made) FROM item", "SELECT DATEDIFF(month, made, made) FROM item",
                              "SELECT DATEPART(yy, '2024-01-01')", "SELECT DATENAME(weekday, made) FROM item"}) {
        EXPECT_EQ(CodeOf(sql), kErrorUnsupported) << sql;
        // Cuts out the name between 'SELECT ', which is 7 characters long, and the first
        // parenthesis.
        const QString name = sql.mid(7, sql.indexOf('(') - 7);
        EXPECT_THAT(MessageOf(sql).toStdString(), testing::HasSubstr(("the function '" + name + "'").toStdString()));
    }
}

// Each chain gives what it gave when each of its operations was a call of its own, and so does the same chain with each
// step in parentheses.
TEST_F(BuiltinSql, AChainGivesWhatItsStepsInTurnGive) {
    // Each expected text holds one value for each of the items 1, 2 and 3. Order shows in the
    // numbers: 7 / 2 * 3.0 / 7 starts with the integer 3, then gives 9.0 and 1.285714, where a
    // decimal start from 3.5 would end at 1.5. In the third case 1.0 / 3 is cut to 0.333333, so
    // the product with 3 is 0.999999 and item 1 yields 9.99999000.
    const struct {
        const char *chain, *stepwise, *expected;
    } cases[] = {
        {"price - 1.005 - twice - id", "((price - 1.005) - twice) - id", "-12.005|-103.005|-1.505"},
        {"7 / 2 * 3.0 / 7", "((7 / 2) * 3.0) / 7", "1.285714|1.285714|1.285714"},
        {"1.0 / 3 * 3 % 2 * price", "(((1.0 / 3) * 3) % 2) * price", "9.99999000|99.99990000|-2.49999750"},
        {"1e0 + 2 * 3 - 0.5 + id * price", "((1e0 + (2 * 3)) - 0.5) + (id * price)", "16.5|206.5|-1"},
        {"price * 2 + price / 3 - twice * 0.5 * id", "((price * 2) + (price / 3)) - ((twice * 0.5) * id)",
         "13.333333|33.333333|1.666667"},
        {"'a' || id || NULL || price || made", "(((('a' || id) || NULL) || price) || made)",
         "a110.002024-02-29|a2100.002023-01-05|a3-2.50"},
        {"id + 1 || 'z' + 'w' + name", "(((id + 1) || 'z') + 'w') + name", "2zw007|3zwb|4zwc"},
        {"0x01 || 0x02 || 'a' || 0x03", "((0x01 || 0x02) || 'a') || 0x03",
         "\x01\x02"
         "a\x03|\x01\x02"
         "a\x03|\x01\x02"
         "a\x03"},
        {"STRING(0x41, NULL, id, 'x', price)", "((((0x41 || NULL) || id) || 'x') || price)",
         "A1x10.00|A2x100.00|A3x-2.50"},
        {"IF name || 'x' = '007x' OR id = 2 OR id = 3 AND price < 0 THEN 1 ELSE 0 ENDIF",
         "IF ((name || 'x') = '007x' OR id = 2) OR (id = 3 AND price < 0) THEN 1 ELSE 0 ENDIF", "1|1|1"},
    };
    for (const auto& [chain, stepwise, expected] : cases) {
        const QString query = "SELECT %1 FROM item ORDER BY id";
        EXPECT_EQ(db.Text(query.arg(chain)), expected) << chain;
        EXPECT_EQ(db.Text(query.arg(stepwise)), expected) << stepwise;
    }
    EXPECT_EQ(CodeOf("SELECT 1 + 1 / 0 + 1"), kErrorDivisionByZero);
    // The chain returns to the largest BIGINT after two steps and passes it at the third, so the
    // overflow check must hold at every step and not just for the first operands.
    EXPECT_EQ(CodeOf("SELECT 9223372036854775807 - 1 + 1 + 1"), kErrorOverflow);
}

// Generated SQL puts each step of a chain in parentheses of its own.
TEST_F(BuiltinSql, AChainWithEachStepInParenthesesRunsUpToTheNestingLimit) {
    QString sum = "id", alternating = "id", right = "price", text = "name";
    // Each of the 56 steps adds one level. With id 2 the sum is 2 + 56 * 2 = 114, and 28 rounds of
    // adding 1 and doubling give 4 * 2^28 - 2 = 1073741822.
    for (int step = 0; step < 56; ++step) {
        sum = QString("(%1 + id)").arg(sum);
        alternating = QString(step % 2 ? "(%1 * 2)" : "(%1 + 1)").arg(alternating);
        // Here the nested part is the right operand, so the steps cannot be run as one chain from
        // the left. Every multiplication by 0.5 adds a decimal place: 2 from price and 28 more
        // make the 30 digits expected below.
        right = QString(step % 2 ? "(0.5 * %1)" : "(1 - %1)").arg(right);
        text = QString("(%1 || 'x')").arg(text);
    }
    EXPECT_EQ(db.Text("SELECT " + sum + ", " + alternating + ", LENGTH(" + text + ") FROM item WHERE id = 2"),
              "114,1073741822,57");
    EXPECT_EQ(db.Text("SELECT " + right + " FROM item WHERE id = 2"), "0.333333704620599746704101562500");
    EXPECT_THAT(MessageOf("SELECT " + QString("(").repeated(61) + "1" + QString(" + 1)").repeated(61)).toStdString(),
                testing::HasSubstr("nested too deeply"));
}

// ABS names its argument once: nested, its text grew threefold a level, and a line of twenty of them took gigabytes.
TEST_F(BuiltinSql, AbsKeepsItsTypeAndNestsAsOtherCallsDo) {
    // The result stays in the type of the argument: the long decimal keeps all its digits and the
    // double keeps its exponent. The text '-7' is converted to a number first.
    EXPECT_EQ(db.Text("SELECT ABS(price), ABS(-id), ABS(-123456789012345678901234.567891), ABS(-1.5e300), ABS(NULL),"
                      " ABS(0), ABS(-0.000001), ABS('-7') FROM item WHERE id = 3"),
              "2.50,3,123456789012345678901234.567891,1.5E+300,NULL,0,0.000001,7");
    EXPECT_EQ(db.Text("SELECT name FROM item WHERE ABS(price) > 5 ORDER BY ABS(price) DESC"), "b|007");
    // The aggregate is computed first: -190 - 100 - 202.50 is -492.50, and ABS applies to that one
    // sum.
    EXPECT_EQ(db.Text("SELECT ABS(SUM(price - 200)) FROM item"), "492.50");
    // The smallest BIGINT has no positive counterpart in its type, so this must be an error and
    // not a wrapped value.
    EXPECT_EQ(CodeOf("SELECT ABS(CAST(-9223372036854775808 AS BIGINT))"), kErrorOverflow);
    QString nested = "-price";
    for (int level = 0; level < 20; ++level)
        nested = QString("ABS(%1)").arg(nested);
    EXPECT_EQ(db.Text("SELECT " + nested + " FROM item WHERE id = 2"), "100.00");
}

// NULLIF names its first argument once where the comparison takes it as it is: nested, its text doubled a level.
TEST_F(BuiltinSql, NullIfComparesAsEqualsDoesAndNestsAsOtherCallsDo) {
    // The comparison converts as = does, so 10.00 equals 10 and an integer equals the text '1'.
    // When the two differ, the first argument comes back in its own form, 10.00 and not 10.001. A
    // NULL as second argument equals nothing, so 1 is returned.
    EXPECT_EQ(db.Text("SELECT NULLIF(name, '007'), NULLIF(name, 'B'), NULLIF(price, 10), NULLIF(price, 10.001),"
                      " NULLIF(id, '1'), NULLIF(made, '2024-02-29'), NULLIF(NULL, 1), NULLIF(1, NULL) FROM item"
                      " WHERE id = 1"),
              "NULL,007,NULL,10.00,NULL,NULL,NULL,1");
    // Text is compared with regard to case, unlike the names of tables and columns.
    EXPECT_EQ(db.Text("SELECT NULLIF(name, 'B'), NULLIF(name, 'b') FROM item WHERE id = 2"), "b,NULL");
    // The NULL that NULLIF makes is passed over by the aggregates: one price of three drops out of
    // the count, and the ids 1 and 2 add up to 3.
    EXPECT_EQ(db.Text("SELECT COUNT(NULLIF(price, 100)), SUM(NULLIF(id, 3)) FROM item"), "2,3");
    QString nested = "name";
    // None of the compared texts 'z0' to 'z23' equals 'b', so the name passes through all levels.
    // Doubling at each of 24 levels would write it more than 16 million times.
    for (int level = 0; level < 24; ++level)
        nested = QString("NULLIF(%1, 'z%2')").arg(nested).arg(level);
    EXPECT_EQ(db.Text("SELECT " + nested + " FROM item WHERE id = 2"), "b");
}

TEST_F(BuiltinSql, ChainsOfEveryOperatorRunUpToTheLimit) {
    // Joins the given number of terms, so there is one operator fewer: 1001 terms are exactly the
    // 1000 operators allowed, and 1002 terms are refused at the end of the test.
    const auto chain = [](const QString& term, const QString& operation, int count) {
        return QStringList(count, term).join(operation);
    };
    EXPECT_EQ(db.Text("SELECT " + chain("1", " + ", 999) + ", " + chain("0.001", " + ", 1001)), "999,1.001");
    EXPECT_EQ(db.Text("SELECT " + chain("id", " - ", 999) + " FROM item WHERE id = 2"), "-1994");
    // The product reaches 2^62, the largest power of two that BIGINT holds, before the 61
    // divisions bring it down to 2. Dividing must go on from the left, one factor at a time.
    EXPECT_EQ(db.Text("SELECT " + chain("2", " * ", 62) + " / " + chain("2", " / ", 61)), "2");
    QStringList alternatives;
    // There are 500 alternatives, and only the last one, id = 1, matches a row, so the whole chain
    // has to be evaluated to find it.
    for (int value = -498; value <= 1; ++value)
        alternatives.append(QString("id = %1").arg(value));
    EXPECT_EQ(db.Text("SELECT name FROM item WHERE " + alternatives.join(" OR ")), "007");
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM item WHERE " + chain("id > 0", " AND ", 1001)), "3");
    EXPECT_EQ(db.Text("SELECT LENGTH(" + chain("'ab'", " || ", 300) + "), " + chain("0x41", " || ", 1001)),
              "600," + QString("A").repeated(1001));
    EXPECT_EQ(CodeOf("SELECT " + chain("1", " + ", 1002)), kErrorRefused);
}

TEST_F(BuiltinSql, DefaultsAutoincrementAndActionsApply) {
    // The number 3 is not given out again after its row is deleted, so 'd' gets 4. The UPDATE
    // moves 'e' to 20 and autoincrement follows it, so 'bx' gets 21. The insert without a column
    // list gives four values for five columns, since the computed one takes none.
    db.Execute(
        "DELETE FROM item WHERE id <> 2; INSERT INTO item (name) VALUES ('d');"
        "INSERT INTO item VALUES (10, 'e', DEFAULT, DATE('2020-01-02 03:04')); UPDATE item SET id = 20 WHERE id = 10;"
        "INSERT INTO item (name, price) SELECT name || 'x', price FROM item WHERE id = 2");
    EXPECT_EQ(db.Text("SELECT id, name, price FROM item"), "2,b,100.00|4,d,1.50|20,e,1.50|21,bx,100.00");
    // The parts are gone because their item 1 was deleted by the first statement.
    EXPECT_EQ(db.Text("SELECT @@IDENTITY, COUNT(*) FROM part"), "21,0");
}

TEST_F(BuiltinSql, LoadTableIsAllOrNothingAndNeedsItsOption) {
    // The statement is refused until the session sets the option that lets it read files of the
    // client.
    EXPECT_EQ(CodeOf(LoadStatement("'d',\n")), kErrorPermission);
    db.Execute("SET TEMPORARY OPTION allow_read_client_file = On");
    // The message has to name the row and the column at fault. Row 1 is valid, and its absence
    // from the final list shows that it was not kept.
    EXPECT_THAT(ErrorOf([&] { db.Execute(LoadStatement("'d',\n'e','2023-13-01'\n")); }),
                testing::AllOf(testing::HasSubstr("row 2"), testing::HasSubstr("made")));
    // A missing field, a field too many and a quote left open at the end of the data each fail the
    // load.
    for (const char* content : {"'d',\n'e'\n", "'d',,1\n", "'d',\n'e,"})
        EXPECT_NE(CodeOf(LoadStatement(content)), 0) << content;
    // Fields may contain commas and doubled quotes, lines may end in CR LF, and the last one needs
    // no line end. The quoted empty field is an empty name, while an empty field without quotes in
    // the row before it gives a NULL date. DEFAULTS ON fills in the price 1.50.
    EXPECT_EQ(db.Execute(LoadStatement("'d,''',\r\n'',2024-01-02", "ENCODING 'UTF-8' DEFAULTS ON")), 2);
    // Without DEFAULTS ON the column that the file does not supply becomes NULL, even though the
    // table has a default for it.
    db.Execute(LoadStatement("f,\n"));
    EXPECT_EQ(db.Text("SELECT name, price, made FROM item WHERE id > 3"), "d,',1.50,NULL|,1.50,2024-01-02|f,NULL,NULL");
}

// An import repeats one INSERT head a million times; what follows it must mean what it would in any other statement.
TEST_F(BuiltinSql, RepeatedInsertsOfLiteralsReadAsAnyOther) {
    const QString head = "INSERT INTO item (name, price, made) VALUES ";
    db.Execute("DELETE FROM item; " + head + "('p', 1, NULL)");
    // Only the text after the common head varies: spacing, escapes, a signed number with a space
    // inside, several rows, an expression, and then endings that must be refused. Accepting a
    // prefix such as the 1 of 1abc would store a row from a broken statement.
    const std::pair<QString, int> cases[] = {
        {"('q''s', -2.5, '2024-01-01')", 0}, {"(  'r' ,1e1,null ) ; ", 0},
        {"('\\x41b', - .5, NULL)", 0},       {"('s', 1.0, NULL), ('t', 1 + 1, NULL)", 0},
        {"('u', 2, NULL) x", kErrorSyntax},  {"('toolong', 1, NULL)", kErrorTruncation},
        {"('v', 1)", kErrorValueCount},      {"('w', 1, NULL, 2)", kErrorValueCount},
        {"('x', 1abc, NULL)", kErrorSyntax}, {"('y', 1, '2023-02-29')", kErrorConversion},
        {"('z, 1, NULL)", kErrorSyntax},     {"('n', 0xZZ, NULL)", kErrorSyntax},
    };
    for (const auto& [values, code] : cases)
        EXPECT_EQ(CodeOf(head + values), code) << values;
    db.Execute("insert INTO item (name, price, made) values ('lower', DEFAULT, NULL)");
    // The table changes between two inserts with the same head, so anything remembered about the
    // head must not outlive the change: the next row has to receive the default of the new column.
    db.Execute("ALTER TABLE item ADD note VARCHAR(5) DEFAULT 'n'");
    db.Execute(head + "('after', 3, NULL)");
    // The refused statements left no rows; the list holds just the accepted ones, in the order of
    // their ids.
    EXPECT_EQ(db.Text("SELECT name, price, made, note FROM item ORDER BY id"),
              "p,1.00,NULL,n|q's,-2.50,2024-01-01,n|r,10.00,NULL,n|Ab,-0.50,NULL,n|s,1.00,NULL,n|t,2.00,NULL,n|"
              "lower,1.50,NULL,n|after,3.00,NULL,n");
}

// A decimal, date or timestamp already spelt as the column stores it is kept as it is; spelt otherwise, it is read and
// stored anew, and must end up the same.
TEST_F(BuiltinSql, StoredFormsAndOthersOfDecimalsAndMomentsStoreAlike) {
    db.Execute("CREATE TABLE kept (amount NUMERIC(5,2), day DATE, moment TIMESTAMP)");
    // Each case gives the stored spelling, another spelling of the same values and the text both
    // must read back as. Negative zero is stored as plain 0.00, and -1.005 is rounded away from
    // zero to -1.01.
    const std::tuple<QString, QString, QString> cases[] = {
        {"12.50, '2024-02-29', '2024-02-29 23:59:59.000000'", "12.5, '2024-2-29', '2024-02-29T23:59:59'",
         "12.50,2024-02-29,2024-02-29 23:59:59"},
        {"-0.00, '2024-02-03', '2024-02-29 10:11:12.120000'", "0, ' 2024-02-03', '2024-02-29 10:11:12.12'",
         "0.00,2024-02-03,2024-02-29 10:11:12.12"},
        {"999.99, '2024-02-03', '2024-02-29 10:11:12.000001'",
         "'999.990', '2024/02/03 10:00', '2024-02-29 10:11:12.0000010'",
         "999.99,2024-02-03,2024-02-29 10:11:12.000001"},
        {"-1.01, '0001-01-01', '2024-02-29 00:00:00'", "-1.005, '0001-01-01', '2024-02-29'",
         "-1.01,0001-01-01,2024-02-29 00:00:00"},
    };
    for (const auto& [stored, other, expected] : cases) {
        db.Execute("DELETE FROM kept; INSERT INTO kept VALUES (" + stored + "); INSERT INTO kept VALUES (" + other +
                   ")");
        // One distinct value in each column means that both rows also compare as equal, which
        // matching output alone would not prove.
        EXPECT_EQ(db.Text("SELECT COUNT(DISTINCT amount), COUNT(DISTINCT day), COUNT(DISTINCT moment) FROM kept"),
                  "1,1,1")
            << stored;
        EXPECT_EQ(db.Text("SELECT DISTINCT * FROM kept"), expected) << stored;
    }
    // The right shape is not enough to keep a value as it is: 1000.00 has two decimals but too
    // many whole digits for NUMERIC(5,2), 2023-02-29 looks like a date and is none, and the hour
    // 24 is out of range.
    const std::pair<QString, int> refused[] = {
        {"1000.00, NULL, NULL", kErrorOverflow},
        {"NULL, '2023-02-29', NULL", kErrorConversion},
        {"NULL, NULL, '2024-02-29 24:00:00.000000'", kErrorConversion},
        {"'1.2.3', NULL, NULL", kErrorConversion},
        {"NULL, '2024', '2024-02-29 10'", kErrorConversion},
        {"NULL, NULL, '2024-02-29 10:11:12.0000000x'", kErrorConversion},
    };
    for (const auto& [values, code] : refused)
        EXPECT_EQ(CodeOf("INSERT INTO kept VALUES (" + values + ")"), code) << values;
}

TEST_F(BuiltinSql, AnOpenCursorKeepsItsRowsAndHidesNoCommit) {
    // About 3 MB of text, so the rows still waiting in the cursor are a real amount when the table
    // is changed and dropped below.
    db.Execute("CREATE TABLE big (n INTEGER, t LONG VARCHAR);"
               "INSERT INTO big SELECT row_num, REPEAT('x', 1000) FROM sa_rowgenerator(1, 3000)");
    const auto cursor = db.Connection().Open("SELECT n, t FROM big");
    TDriverConnection other(db.Settings());
    other.Connect();
    other.Execute("DELETE FROM big WHERE n > 1");
    // The connection that holds the open cursor must see the delete made by the other one,
    // although the cursor itself goes on giving the old rows.
    EXPECT_EQ(db.Text("SELECT COUNT(*) FROM big"), "1");
    db.Execute("DROP TABLE big");
    qint64 count = 0;
    for (TRow row; cursor->Fetch(row);)
        ASSERT_EQ(row, (TRow{++count, QString(1000, 'x')}));
    EXPECT_EQ(count, 3000);
}

// A pass over the rows once, as an export makes, has them fetched ahead: the values are those of a plain fetch, also
// of rows set aside when another statement ran meanwhile, and of values longer than a block.
TEST_F(BuiltinSql, AOnePassGivesTheValuesOfAPlainFetch) {
    // Has a column for each of a dozen types and a last row that is NULL throughout. The day is
    // built as 20 to 28, so it is valid in whichever month it is paired with. Every 3000th row
    // carries 700000 two-byte characters, about 1.4 MB in UTF-8.
    db.Execute(
        "CREATE TABLE every (n INTEGER, i BIGINT, b BIT, d NUMERIC(20,6), f DOUBLE, r REAL, day DATE,"
        "  t TIME, m TIMESTAMP, s VARCHAR(40), l LONG VARCHAR, x LONG BINARY);"
        "INSERT INTO every SELECT row_num, -row_num * 1000000007, MOD(row_num, 2), row_num / 7.0 - 100,"
        "  row_num * -0.125, 1.5, '19' || (10 + MOD(row_num, 90)) || '-0' || (1 + MOD(row_num, 9)) || '-2' ||"
        "  MOD(row_num, 9), '23:59:59.5', '2024-02-29 10:' || (10 + MOD(row_num, 50)) || ':12.000001', 'Ж' || row_num || '\'\'\"',"
        "  IF MOD(row_num, 3000) = 0 THEN REPEAT('é', 700000) ELSE '' ENDIF, CAST('a' || CHAR(0) || 'b' AS"
        "  LONG BINARY) FROM sa_rowgenerator(1, 10000);"
        "INSERT INTO every VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    const QString query = "SELECT * FROM every ORDER BY n";
    const std::vector<TRow> plain = db.Rows(query);
    ASSERT_EQ(plain.size(), 10001u);
    TQueryDataSet data(&db.Connection(), query);
    // Set before Open, this tells the dataset that the rows are passed once and forwards only,
    // which is the mode under test.
    data.SetUniDirectional(true);
    data.Open();
    size_t count = 0;
    for (; !data.Eof(); data.Next(), ++count) {
        // Stops the test before a surplus row would index past the end of the reference rows.
        ASSERT_LT(count, plain.size());
        for (int i = 0; i < int(plain[count].size()); ++i)
            ASSERT_EQ(data.Value(i), plain[count][size_t(i)]) << count << ", " << i;
        // Dropping the table midway forces the remaining rows to be served without it; the long
        // values at rows 3000, 6000 and 9000 all come after this point.
        if (count == 1200)
            db.Execute("DROP TABLE every");
    }
    EXPECT_EQ(count, plain.size());
}

} // namespace
} // namespace morvane::builtin

namespace morvane::builtin {
namespace {

// The unnamed namespace opened again above is the same one within this source file, so the fixture
// BuiltinSql can still be used here.
TEST_F(BuiltinSql, AComputedColumnIsReadOnlyAndReadBackAfterAnEdit) {
    TQueryDataSet data(&db.Connection(), "SELECT id, name, price, twice FROM item ORDER BY id");
    data.Open();
    EXPECT_TRUE(data.FieldByName(u"twice").Def().ReadOnly);
    EXPECT_FALSE(data.FieldByName(u"price").Def().ReadOnly);
    data.Edit();
    // The refused assignment leaves the record in edit mode, so the price can still be set and
    // posted.
    EXPECT_THROW(data.FieldByName(u"twice").SetValue(1), EDataSetError);
    data.FieldByName(u"price").SetValue(TDecimal::Parse("4.25").value());
    data.Post();
    // Post brings back what the database computed, 4.25 * 2 = 8.50, without the dataset being
    // opened again. The appended record below does the same with 3 * 2.
    EXPECT_EQ(data.FieldByName(u"twice").AsString(), "8.50");
    data.Append();
    data.FieldByName(u"name").SetValue("new");
    data.FieldByName(u"price").SetValue(3);
    data.Post();
    EXPECT_EQ(data.FieldByName(u"twice").AsString(), "6.00");
    EXPECT_EQ(db.Text("SELECT name, twice FROM item WHERE id >= 4"), "new,6.00");

    // A copied record holds the computed value; the updater leaves it to the database.
    TRowUpdater updater(db.Connection(), db.Connection().Open("SELECT id, name, price, twice FROM item")->Columns());
    TRow copy{TValue(), "copy", TDecimal::Parse("1.00").value(), TDecimal::Parse("99.00").value()};
    updater.Insert(copy);
    // The 99.00 put into the copy is neither stored nor an error: Insert replaces it in the
    // caller's row with the computed 1.00 * 2.
    EXPECT_EQ(copy[3].ToText(), "2.00");
}

} // namespace
} // namespace morvane::builtin
