/*
 * Runs statements written in Oracle's dialect against SQLite and checks that results, error texts,
 * session state and clock values come out as Oracle would give them. The fixture creates its table
 * under the SQLite name ZEMAR__CLAUSULA_IN and registers C++ routines, while the tests reach both
 * through Query objects using the Oracle names. Row counts in the tests follow from the three
 * seeded rows, so a change to the seed data changes the expectations too. Clock offset, roles and
 * package values are held by the connection, not by a Query, which is why one query can set them
 * and another see them.
 */
#include "DbFixture.h"

#include "db/sqlite/SqliteErrors.h"
#include "rtl/DateTime.h"

#include <QThread>

#include <cmath>
#include <sqlite3.h>

using db::Query;
using rtl::Variant;

namespace {

// Seeds two rows with CHAVE 0 (NUMERO 10 and 11) and one with CHAVE 1 (NUMERO 500). The
// unique-constraint case needs the pair (0, 10), and the delete and rollback tests count the two
// CHAVE 0 rows.
class DriverFixture : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // ZEMAR.CLAUSULA_IN as the ERP stores it: schema and table joined by a double underscore.
        sqlite().executeRaw(QStringLiteral(
            "CREATE TABLE ZEMAR__CLAUSULA_IN (CHAVE INTEGER NOT NULL, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(100),"
            " UNIQUE (CHAVE, NUMERO));"
            "INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 10), (0, 11);"
            // Day 45296 is 05/01/2024; the fraction .5 is noon.
            "INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO, DATA) VALUES (1, 500, 45296.5);"));
        // Per-session package state, as PKG_ZEMAR keeps the current company.
        db::sqlite::RoutineRegistry& routines = sqlite().routines();
        // The check comes before setValue, so a rejected company number leaves the stored one as
        // it was. The throw also serves the error test: the message has to reach the caller of the
        // block with its ORA-20001 code intact.
        routines.addProcedure(QStringLiteral("ZEMAR.PKG_ZEMAR.SET_EMPRESA"), [](auto& ctx, const auto& args) {
            if (args.at(0).toDouble() <= 0)
                throw db::EDatabaseError(QStringLiteral("ORA-20001: Empresa inválida"));
            ctx.setValue(QStringLiteral("EMPRESA"), args.at(0));
            return Variant();
        });
        // Reads the key that SET_EMPRESA writes and answers 1 as long as nothing is stored. The
        // name is registered in upper case, while the statements call it as Get_Empresa, so the
        // lookup must not depend on case.
        routines.addFunction(QStringLiteral("ZEMAR.PKG_ZEMAR.GET_EMPRESA"), [](auto& ctx, const auto&) {
            const Variant company = ctx.value(QStringLiteral("EMPRESA"));
            return company.isEmpty() ? Variant(1) : company;
        });
        // A column may carry a declared type after its name: DIA is a DATE, NUMERO has no type. An
        // argument of 3 yields (10, 1 January), (20, 2 January) and (30, 3 January 2024); zero or
        // less yields no rows. The argument is also used as a day of January, so it has to stay
        // within 31.
        routines.addTableFunction(QStringLiteral("ZEMAR.LISTA_NUMEROS"), {QStringLiteral("NUMERO"), QStringLiteral("DIA DATE")},
                                  [](auto&, const auto& args) {
                                      db::sqlite::TableRows rows;
                                      for (int i = 1; i <= args.at(0).toInt(); ++i)
                                          rows.push_back({Variant(i * 10), Variant::fromDate(rtl::EncodeDate(2024, 1, i))});
                                      return rows;
                                  });
    }

    // Pass open = false for statements that return no rows. The caller owns the query, and a
    // chained call such as run(...)->FieldByName(...) may read from it because the temporary lives
    // until the end of the full expression. Exceptions from Open or ExecSQL pass through to the
    // test.
    std::unique_ptr<Query> run(const QString& text, bool open = true)
    {
        auto q = std::make_unique<Query>(QStringLiteral("Data_Base"));
        q->SQL().SetText(text);
        open ? q->Open() : q->ExecSQL();
        return q;
    }
};

}  // namespace

TEST_F(DriverFixture, failuresCarryTheOracleCodeAndText)
{
    struct Case {
        const char* name;
        const char* statement;
        const char* expected;
        int code;
    } cases[] = {
        {"missing table", "select * from ZEMAR.NAO_EXISTE", "ORA-00942: table or view does not exist", 942},
        // Oracle names the identifier upper case in double quotes.
        {"missing column", "select COLUNA_X from ZEMAR.CLAUSULA_IN", "ORA-00904: \"COLUNA_X\": invalid identifier", 904},
        // No constraint names in SQLite: the table and the columns stand in for it.
        {"unique", "INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 10)",
         "ORA-00001: unique constraint (ZEMAR.CLAUSULA_IN.CHAVE, ZEMAR.CLAUSULA_IN.NUMERO) violated", 1},
        {"not null", "INSERT INTO ZEMAR.CLAUSULA_IN (NUMERO) VALUES (1)",
         "ORA-01400: cannot insert NULL into (\"ZEMAR\".\"CLAUSULA_IN\".\"CHAVE\")", 1400},
        {"error raised on purpose by a procedure keeps its text",
         "BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(0); END;", "ORA-20001: Empresa inválida", 20001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.statement);
        // The test is case-sensitive: a lower-case "select" goes to Open, anything else to
        // ExecSQL. A query added to the table has to begin in lower case to be opened.
        const bool isQuery = text.startsWith(QLatin1String("select"));
        try {
            run(text, isQuery);
            // Reached only when the statement succeeded. It records the failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const db::EDatabaseError& e) {
            // The translator may add the place ("at line L, column C") after the text.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.expected))) << e.what();
            // The code is checked apart from the text, since callers can branch on the number:
            // ORA-00942 must arrive as 942, without its leading zeros.
            EXPECT_EQ(e.oraCode(), c.code);
        }
    }
}

// Calls the mapping function directly with a result code and a message, so no connection is needed
// and conditions such as a full disk can be covered without provoking them. Codes 5 and 6 both
// become ORA-00054, but the words in parentheses keep the two causes apart. A double underscore in
// a name is split into schema and object, so ZEMAR__F is reported as "ZEMAR"."F".
TEST(SqliteErrors, sqliteMessagesMapToOracleTexts)
{
    struct Case {
        const char* name;
        int code;
        const char* message;
        const char* expected;
    } cases[] = {
        {"qualified column", 1, "no such column: t.VALORX", "ORA-00904: \"T\".\"VALORX\": invalid identifier"},
        {"unknown function is an invalid identifier, as in Oracle", 1, "no such function: ZEMAR__F",
         "ORA-00904: \"ZEMAR\".\"F\": invalid identifier"},
        {"ORA text passes through", 1, "ORA-20100: Saldo insuficiente", "ORA-20100: Saldo insuficiente"},
        {"syntax", 1, "near \"FROMM\": syntax error", "ORA-00900: invalid SQL statement (near \"FROMM\": syntax error)"},
        {"another writer held the database past the wait", 5, "database is locked",
         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"
         " (another session is writing to the database; the wait for it expired)"},
        {"a table locked by this connection's own statement", 6, "database table is locked",
         "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired (database table is locked)"},
        {"anything else keeps SQLite's words", 13, "database or disk is full",
         "ORA-00600: internal error code, arguments: [SQLite 13], [database or disk is full]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole text, unlike the fixture test above, because no position is appended
        // at this level.
        EXPECT_EQ(db::sqlite::oraMessage(c.code, QString::fromUtf8(c.message)), QString::fromUtf8(c.expected));
    }
}

TEST_F(DriverFixture, registeredRoutinesRunFromOracleStatementsWithSessionState)
{
    // Has to run before the SET below, as the default is visible only while the session value is
    // empty.
    EXPECT_EQ(run(QStringLiteral("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual"))
                  ->FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1) << "the function's default before any SET";

    Query set(QStringLiteral("Data_Base"));
    set.SQL().Add(QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(:empresa); END;"));
    // Bound as a float and read back as an integer, so the value 7 must survive the trip through
    // the parameter, the routine's argument and the session store.
    set.ParamByName(QStringLiteral("empresa")).SetAsFloat(7);
    set.ExecSQL();
    // A new Query reads what another one set, which shows that the value outlives the statement
    // that stored it.
    EXPECT_EQ(run(QStringLiteral("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual"))
                  ->FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 7);

    // Descending order puts the last generated row first, so the checks below read i = 3: 3 * 10 =
    // 30 and 3 January.
    auto list = run(QStringLiteral("select L.NUMERO, L.DIA from TABLE(ZEMAR.LISTA_NUMEROS(3)) L order by L.NUMERO desc"));
    // An assertion that stops the test, because the field reads below need a current row.
    ASSERT_EQ(list->RecordCount(), 3);
    EXPECT_EQ(list->FieldByName(QStringLiteral("NUMERO")).AsInteger(), 30);
    EXPECT_EQ(list->FieldByName(QStringLiteral("DIA")).AsString(), "03/01/2024") << "declared DATE: a date field";
}

TEST_F(DriverFixture, libraryStatementsRunThroughTheTranslator)
{
    EXPECT_EQ(run(QStringLiteral("select user \"USER\" from dual"))->FieldByName(QStringLiteral("USER")).AsString(),
              "ZEMAR_TESTE") << "the USER NAME parameter, upper case";

    Query del(QStringLiteral("data_base"));
    // Oracle allows DELETE without FROM and SQLite does not, so this statement works only if it is
    // translated. It removes both CHAVE 0 rows and leaves the one with NUMERO 500 for the query
    // below.
    del.SQL().Add(QStringLiteral("DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = :Chave"));
    del.ParamByName(QStringLiteral("Chave")).SetAsInteger(0);
    del.ExecSQL();
    EXPECT_EQ(del.RowsAffected(), 2);

    auto left = run(QStringLiteral("SELECT NUMERO, DATA, TRUNC(DATA) DIA FROM ZEMAR.CLAUSULA_IN"));
    EXPECT_EQ(left->RecordCount(), 1);
    EXPECT_EQ(left->FieldByName(QStringLiteral("NUMERO")).AsFloat(), 500.0);
    // The stored 45296.5 has a time part, so the text shows 12:00:00. TRUNC below removes the half
    // day, and a date at midnight is written without a time.
    EXPECT_EQ(left->FieldByName(QStringLiteral("DATA")).AsString(), "05/01/2024 12:00:00") << "declared DATE";
    // No declared type for an expression: the translator tells that it yields a date.
    EXPECT_EQ(left->FieldByName(QStringLiteral("DIA")).DataType(), db::FieldType::Date);
    EXPECT_EQ(left->FieldByName(QStringLiteral("DIA")).AsString(), "05/01/2024");
}

TEST_F(DriverFixture, sysdateIsTheMachineClockPlusTheConnectionOffsetToTheSecond)
{
    struct Case {
        const char* name;
        // Offsets are fractions of a day: 0.125 * 24 is three hours.
        double offsetDays;
    } cases[] = {{"server in step", 0.0}, {"server three hours ahead", 0.125}, {"server a day behind", -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sqlite().setClockOffset(c.offsetDays);
        // The two clock readings bracket the statement, so its SYSDATE less the offset must fall
        // between them, apart from the allowance for whole seconds.
        const double before = rtl::Now();
        auto q = run(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
        const double after = rtl::Now();
        const db::Field& data = q->FieldByName(QStringLiteral("Data"));
        EXPECT_EQ(data.DataType(), db::FieldType::Date);
        // A day holds 86400 seconds. Most whole seconds have no exact double as a fraction of a
        // day, so the comparison with the rounded value allows for a few units in the last place.
        const double seconds = data.AsDateTime() * 86400.0;
        EXPECT_DOUBLE_EQ(seconds, std::round(seconds)) << "whole seconds, as Oracle's DATE";
        // Truncation to the second may put it up to a second before the moment it was read.
        EXPECT_GE(data.AsDateTime(), before + c.offsetDays - 1.0 / 86400.0);
        EXPECT_LE(data.AsDateTime(), after + c.offsetDays + 1.0 / 86400.0);
    }
}

TEST_F(DriverFixture, sysdateIsOneValueForAWholeStatementAndTheNextStatementReadsTheClockAgain)
{
    // A function that lets more than a second pass between the statement's two readings.
    sqlite().routines().addFunction(QStringLiteral("ZEMAR.PAUSA"), [](auto&, const auto&) {
        // Longer than a second on purpose: two separate clock readings around it would differ even
        // after truncation to whole seconds, so equal values prove a single reading.
        QThread::msleep(1100);
        return Variant(0);
    });
    auto q = run(QStringLiteral("SELECT SYSDATE \"Antes\", ZEMAR.PAUSA() \"Pausa\", SYSDATE \"Depois\" FROM DUAL"));
    // Compared as whole seconds: a day count plus one second need not be the nearest double to
    // the next second.
    const auto seconds = [](const db::Field& field) { return std::llround(field.AsDateTime() * 86400.0); };
    const long long before = seconds(q->FieldByName(QStringLiteral("Antes")));
    EXPECT_EQ(seconds(q->FieldByName(QStringLiteral("Depois"))), before);
    auto next = run(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    // The pause has already passed by the time this statement starts, so a fresh reading must be
    // at least one whole second later. An equal value would mean that the first statement's time
    // had been kept.
    EXPECT_GT(seconds(next->FieldByName(QStringLiteral("Data"))), before);
}

TEST_F(DriverFixture, setRoleChecksThePasswordWithoutRunningSql)
{
    // Defined in lower case but requested and reported in upper case: role names ignore case,
    // whereas the password is compared exactly.
    sqlite().defineRole(QStringLiteral("zemar_user"), QStringLiteral("Senha1"));
    struct Case {
        const char* name;
        const char* statement;
        const char* expected;
    } cases[] = {
        {"right password", "SET ROLE ZEMAR_USER IDENTIFIED BY Senha1", "no error"},
        // Passwords are case-sensitive, quoted or not.
        {"password in another case", "SET ROLE ZEMAR_USER IDENTIFIED BY SENHA1",
         "ORA-01979: missing or invalid password for role 'ZEMAR_USER'"},
        {"quoted password", "SET ROLE ZEMAR_USER IDENTIFIED BY \"Senha1\"", "no error"},
        {"wrong password", "SET ROLE ZEMAR_USER IDENTIFIED BY Senha2",
         "ORA-01979: missing or invalid password for role 'ZEMAR_USER'"},
        {"unknown role", "SET ROLE ZEMAR_ADMIN IDENTIFIED BY Senha1", "ORA-01924: role 'ZEMAR_ADMIN' not granted or does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A statement that raises nothing gives the text "no error", which lets accepted and
        // refused passwords share one table.
        EXPECT_EQ(failure([&] { run(QString::fromLatin1(c.statement), false); }), QString::fromUtf8(c.expected));
    }
    // Two cases succeed, yet the role is listed once. The refused attempts after the last success
    // do not take it away.
    EXPECT_EQ(sqlite().enabledRoles(), QStringList{"ZEMAR_USER"});
}

// The same text runs before and after the table exists, so the first failure must not be
// remembered for that text.
TEST_F(DriverFixture, tablesMadeAfterAFailedStatementAreSeen)
{
    const QString text = QStringLiteral("select count(*) N from ZEMAR.NOVA");
    EXPECT_TRUE(failure([&] { run(text); }).startsWith(QLatin1String("ORA-00942: table or view does not exist")));
    sqlite().executeRaw(QStringLiteral("CREATE TABLE ZEMAR__NOVA (ID INTEGER)"));
    EXPECT_EQ(run(text)->FieldByName(QStringLiteral("N")).AsInteger(), 0);
}

TEST_F(DriverFixture, anAnonymousBlockBindsEachParameterEverywhereAndFailsAsAWhole)
{
    Query block(QStringLiteral("Data_Base"));
    block.SQL().Add(QStringLiteral("BEGIN"));
    block.SQL().Add(QStringLiteral("  ZEMAR.PKG_ZEMAR.SET_EMPRESA(:chave);"));
    block.SQL().Add(QStringLiteral("  DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = :chave;"));
    block.SQL().Add(QStringLiteral("END;"));
    // One assignment serves both places where :chave appears: the procedure's argument and the
    // DELETE's condition. Value 1 matches a single seeded row, hence the count of 1 below.
    block.ParamByName(QStringLiteral("chave")).SetAsInteger(1);
    block.ExecSQL();
    EXPECT_EQ(block.RowsAffected(), 1) << "the DELETE's row; the procedure call changes none";
    EXPECT_EQ(run(QStringLiteral("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual"))
                  ->FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1);

    // Oracle undoes the whole block when a part of it fails: the DELETE must not stay.
    block.SQL().SetStrings(2, QStringLiteral("  INSERT INTO ZEMAR.CLAUSULA_IN (NUMERO) VALUES (:chave);"));
    // Indexes 1 and 2 are the two lines between BEGIN and END. The DELETE now runs first and the
    // INSERT, which leaves out the mandatory CHAVE, fails after it, so there is work to undo.
    block.SQL().SetStrings(1, QStringLiteral("  DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = :chave;"));
    block.ParamByName(QStringLiteral("chave")).SetAsInteger(0);
    EXPECT_TRUE(failure([&] { block.ExecSQL(); }).startsWith(QLatin1String("ORA-01400")));
    // With :chave = 0 the DELETE had removed both seeded rows before the failure. Finding 2 again
    // shows that it was rolled back.
    EXPECT_EQ(run(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 0"))->RecordCount(), 2);
}

// A query's compiled statement is kept and used again when the same text runs again.
TEST_F(DriverFixture, aStatementRunAgainSeesTheSchemaAndTheValuesOfItsOwnRun)
{
    // Another program adds a column behind the connection's back: the kept statement follows.
    const QString all = QStringLiteral("select * from ZEMAR.CLAUSULA_IN where CHAVE = 1");
    EXPECT_EQ(run(all)->FieldCount(), 4);
    // Uses the raw SQLite handle so that the change bypasses the connection class, which gets no
    // notice that a kept statement no longer fits the table.
    ASSERT_EQ(sqlite3_exec(sqlite().handle(), "ALTER TABLE ZEMAR__CLAUSULA_IN ADD COLUMN EXTRA NUMBER DEFAULT 7",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto after = run(all);
    // The star must be expanded again to include the new column. The existing row gets the
    // column's default, 7.
    ASSERT_EQ(after->FieldCount(), 5);
    EXPECT_EQ(after->FieldByName(QStringLiteral("NUMERO")).AsInteger(), 500);
    EXPECT_EQ(after->FieldByName(QStringLiteral("EXTRA")).AsInteger(), 7);

    // A routine that runs the very statement that called it, three levels deep: each level
    // has its own values and rows.
    const QString nested = QStringLiteral("select ZEMAR.PROFUNDIDADE(:N) P from dual");
    // Each level adds 10 * n to the result of the level below: 0 for n = 0, then 0 + 10 = 10, 10 +
    // 20 = 30 and 30 + 30 = 60. The n == 0 branch ends the recursion. The lambda holds nested by
    // reference, so it may be called only while this test's locals exist.
    sqlite().routines().addFunction(QStringLiteral("ZEMAR.PROFUNDIDADE"), [&](auto&, const auto& args) {
        const int n = args.at(0).toInt();
        if (n == 0)
            return Variant(0);
        Query inner(QStringLiteral("Data_Base"));
        inner.SQL().SetText(nested);
        inner.ParamByName(QStringLiteral("N")).SetAsInteger(n - 1);
        // Opens the same text while the calling statement is still executing. Sharing one compiled
        // statement between the levels would overwrite the caller's bound value and position.
        inner.Open();
        return Variant(inner.FieldByName(QStringLiteral("P")).AsInteger() + 10 * n);
    });
    Query outer(QStringLiteral("Data_Base"));
    outer.SQL().SetText(nested);
    outer.ParamByName(QStringLiteral("N")).SetAsInteger(3);
    outer.Open();
    EXPECT_EQ(outer.FieldByName(QStringLiteral("P")).AsInteger(), 60);
    outer.Close();
    // The same Query runs again with a smaller value. The answer must be 10, with nothing left
    // over from the earlier run's 60.
    outer.ParamByName(QStringLiteral("N")).SetAsInteger(1);
    outer.Open();
    EXPECT_EQ(outer.FieldByName(QStringLiteral("P")).AsInteger(), 10);
}
