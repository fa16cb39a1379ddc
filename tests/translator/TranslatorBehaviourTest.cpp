// Translated statements of the library run on small in-memory fixtures shaped like the ERP's
// tables: the rows they return are the ones Oracle would.

#include "TestCatalog.h"
#include "../erp/CaseStatement.h"

#include "db/DatabaseError.h"
#include "db/sqlite/Translator.h"
#include "rtl/DateTime.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace db::sqlite::test {
namespace {

using Params = std::map<QString, QVariant>;

class TranslatorBehaviour : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = openFixture(&catalog_);
        translator_ = std::make_unique<Translator>(*catalog_);
    }
    void TearDown() override
    {
        translator_.reset();
        sqlite3_close(db_);
        delete catalog_;
    }

    // Runs every statement of the translation with the parameters bound by name; returns the
    // rows of the last one as "a|b|c" texts, or the error message as the only row.
    QStringList run(const QString& oracle, const Params& params = {})
    {
        const Translation& t = translator_->translate(oracle);
        QStringList rows;
        for (const QString& s : t.statements) {
            rows.clear();
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db_, s.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
                return {QStringLiteral("prepare: ") + QString::fromUtf8(sqlite3_errmsg(db_))};
            for (const auto& [name, value] : params) {
                const int k = sqlite3_bind_parameter_index(st, (u':' + name).toUtf8().constData());
                if (k == 0)
                    continue;
                if (value.isNull())
                    sqlite3_bind_null(st, k);
                else if (value.typeId() == QMetaType::Double)
                    sqlite3_bind_double(st, k, value.toDouble());
                else if (value.typeId() == QMetaType::Int)
                    sqlite3_bind_int(st, k, value.toInt());
                else
                    sqlite3_bind_text(st, k, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            }
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                QStringList cols;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    cols << (sqlite3_column_type(st, i) == SQLITE_NULL
                                 ? QStringLiteral("<null>")
                                 : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
                rows << cols.join(u'|');
            }
            if (rc != SQLITE_DONE)
                rows = QStringList{QString::fromUtf8(sqlite3_errmsg(db_))};
            sqlite3_finalize(st);
        }
        return rows;
    }

    static double date(int y, int m, int d, int h = 0, int mi = 0)
    {
        return rtl::EncodeDate(y, m, d) + rtl::EncodeTime(h, mi, 0, 0);
    }

    sqlite3* db_ = nullptr;
    TestCatalog* catalog_ = nullptr;
    std::unique_ptr<Translator> translator_;
};

const char* const orderChain =
    "SELECT P.SEQUENCIAL_PEDIDO, CO.NUMERO_CONTAINER, IV.NUMERO_INVOICE, O.ID_ORDEM_VENDA\n"
    "  FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.CONTAINER CO, ZEMAR_VEN.INVOICE IV, ZEMAR_VEN.ORDEM_VENDA O\n"
    " WHERE P.SEQUENCIAL_PEDIDO   = CO.SEQUENCIAL_PEDIDO(+)\n"
    "   AND CO.ID_INVOICE         = IV.ID_INVOICE(+)\n"
    "   AND IV.ID_ORDEM_VENDA     = O.ID_ORDEM_VENDA(+)\n"
    " ORDER BY P.SEQUENCIAL_PEDIDO";

TEST_F(TranslatorBehaviour, outerJoinChainKeepsOrdersWithoutContainerOrInvoice)
{
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO) VALUES (1), (2), (3);"
                                   "INSERT INTO ZEMAR_VEN__CONTAINER VALUES (2, 'CONT2', NULL), (3, 'CONT3', 30);"
                                   "INSERT INTO ZEMAR_VEN__INVOICE VALUES (30, 'INV30', 300);"
                                   "INSERT INTO ZEMAR_VEN__ORDEM_VENDA VALUES (300);"));
    // Order 1 has no container, order 2 a container without invoice, order 3 the whole chain.
    EXPECT_EQ(QStringList({"1|<null>|<null>|<null>", "2|CONT2|<null>|<null>", "3|CONT3|INV30|300"}),
              run(QString::fromLatin1(orderChain)));
}

TEST_F(TranslatorBehaviour, outerConditionOnConstantBelongsToTheJoin)
{
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO) VALUES (1), (2);"
                                   "INSERT INTO ZEMAR_VEN__CONTAINER VALUES (1, 'AB1', NULL), (2, 'XY2', NULL);"));
    // In WHERE the condition would drop order 2; in ON it only drops its container.
    EXPECT_EQ(QStringList({"1|AB1", "2|<null>"}),
              run(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, C.NUMERO_CONTAINER\n"
                                 "  FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.CONTAINER C\n"
                                 " WHERE P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO(+)\n"
                                 "   AND C.NUMERO_CONTAINER(+) LIKE 'AB%'\n"
                                 " ORDER BY 1")));
}

TEST_F(TranslatorBehaviour, decodeMatchesNullWithNullAndEmptyParameterTakesEverything)
{
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_VEN__EMBALAGEM VALUES (1, 'Caixa'), (2, NULL), (3, 'Saco');"));
    const QString sql = QStringLiteral(
        "SELECT EM.ID_EMBALAGEM, DECODE(EM.TIPO, NULL, 'sem tipo', EM.TIPO) T FROM ZEMAR_VEN.EMBALAGEM EM\n"
        " WHERE NVL(EM.TIPO,'Outros') = DECODE(:TIPO_EMBALAGEM,'',NVL(EM.TIPO,'Outros'), :TIPO_EMBALAGEM)\n"
        " ORDER BY 1");
    EXPECT_EQ(QStringList({"1|Caixa", "2|sem tipo", "3|Saco"}), run(sql, {{"TIPO_EMBALAGEM", QVariant()}}));
    EXPECT_EQ(QStringList({"2|sem tipo"}), run(sql, {{"TIPO_EMBALAGEM", QStringLiteral("Outros")}}));
}

TEST_F(TranslatorBehaviour, analyticTotalsPerSummaryKind)
{
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, TIPO_UNIDADE_MEDIDA)"
                                   " VALUES (1, 10, 'U'), (2, 5, 'U'), (3, 7, 'P');"));
    EXPECT_EQ(QStringList({"1|10|15|22", "2|5|15|22", "3|7|7|22"}),
              run(QStringLiteral("SELECT TMP.SEQUENCIAL_ITEM_PEDIDO, TMP.QUANTIDADE,\n"
                                 "       SUM(QUANTIDADE) OVER(PARTITION BY TMP.TIPO_UNIDADE_MEDIDA) QUANTIDADE_ACUMULADA,\n"
                                 "       SUM(QUANTIDADE) OVER() TOTAL\n"
                                 "  FROM ZEMAR_VEN.ITEM_PEDIDO TMP ORDER BY 1")));
}

TEST_F(TranslatorBehaviour, truncOfDateBetweenDateParameters)
{
    // A load late in the afternoon of the last day still counts, as TRUNC drops its time.
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES "
                                   "(1, 1, %1), (2, 1, %2), (3, 1, %3);")
                        .arg(date(2024, 3, 14, 23, 59), 0, 'f', 10)
                        .arg(date(2024, 3, 15, 17, 45), 0, 'f', 10)
                        .arg(date(2024, 3, 16, 0, 1), 0, 'f', 10));
    EXPECT_EQ(QStringList({"2"}),
              run(QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.V_ROMANEIO R\n"
                                 " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                 "   AND TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL"),
                  {{"CODIGO_EMPRESA", 1.0}, {"DATA_INICIAL", date(2024, 3, 15)}, {"DATA_FINAL", date(2024, 3, 15)}}));
}

TEST_F(TranslatorBehaviour, quotedAliasesKeepTheirCase)
{
    const Translation& t = translator_->translate(QStringLiteral("SELECT SYSDATE \"Data\", user \"USER\" FROM DUAL"));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db_, t.statements.front().toUtf8().constData(), -1, &st, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    EXPECT_STREQ("Data", sqlite3_column_name(st, 0));
    EXPECT_STREQ("USER", sqlite3_column_name(st, 1));
    EXPECT_DOUBLE_EQ(date(2024, 3, 15, 10, 30), sqlite3_column_double(st, 0));
    EXPECT_STREQ("JOAO", reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    EXPECT_EQ(QSet<QString>({"Data"}), t.dateColumns);
}

TEST_F(TranslatorBehaviour, packageFunctionWithoutParenthesesIsCalled)
{
    // The fixture's GET_EMPRESA returns company 1.
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES "
                                   "(1, 'Frigorífico A', x'0102'), (2, 'Frigorífico B', x'0304');"));
    EXPECT_EQ(QStringList({"Frigorífico A"}),
              run(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEMAR_FIS.EMPRESA\n"
                                 " WHERE CODIGO_EMPRESA = ZEMAR.PKG_ZEMAR.GET_EMPRESA")));
    EXPECT_EQ(QStringList({"1"}), run(QStringLiteral("select ZEMAR.PKG_ZEMAR.Get_Empresa EMPRESA from dual")));
}

TEST_F(TranslatorBehaviour, companyListShowsCodeInTheTwoDigitPictureAndHidesForbiddenCompanies)
{
    // The fixture's PERMISSAO_EMPRESA refuses company 3.
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_FIS__EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES "
                                   "(12, 'BETA'), (1, 'ALFA'), (3, 'GAMA');"));
    EXPECT_EQ(QStringList({"1|( 01) ALFA", "12|( 12) BETA"}),
              run(QStringLiteral("select /*PRG #325*/ * from(\n"
                                 "select codigo_empresa,\n"
                                 "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
                                 "from zemar_fis.empresa\n"
                                 "where ZEMAR.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1\n"
                                 ")order by razao_social")));
}

int setEmpresaCalls = 0;
double setEmpresaValue = 0;

void recordSetEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ++setEmpresaCalls;
    setEmpresaValue = sqlite3_value_double(argv[0]);
    sqlite3_result_null(ctx);
}

TEST_F(TranslatorBehaviour, anonymousBlockRunsBothStatementsWithOneParameterSet)
{
    sqlite3_create_function(db_, "ZEMAR__PKG_ZEMAR__SET_EMPRESA", 1, SQLITE_UTF8, nullptr, recordSetEmpresa, nullptr,
                            nullptr);
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 5), (1, 6);"));
    setEmpresaCalls = 0;
    const QString block = QStringLiteral("BEGIN\n  ZEMAR.PKG_ZEMAR.SET_EMPRESA(:EMPRESA);\n"
                                         "  DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = :CHAVE;\nEND;");
    const Translation& t = translator_->translate(block);
    EXPECT_EQ(Translation::Kind::Execute, t.kind);
    EXPECT_EQ(QStringList({"EMPRESA", "CHAVE"}), t.parameters);
    run(block, {{"EMPRESA", 7.0}, {"CHAVE", 0}});
    EXPECT_EQ(1, setEmpresaCalls);
    EXPECT_EQ(7.0, setEmpresaValue);
    EXPECT_EQ(QStringList({"6"}), run(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN")));
}

TEST_F(TranslatorBehaviour, keyListReachesTheStatementThroughASubselect)
{
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_MAT__NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) "
                                   "VALUES (100, 9003, 1), (101, 9001, 1), (102, 9002, 1);"));
    // The library writes the numbers as text with its decimal comma; the session converts them.
    const QString insert = QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )");
    for (const char* n : {"100", "102", "102,0"})
        run(insert, {{"CHAVE", 1}, {"DADOS", QString::fromLatin1(n)}});
    EXPECT_EQ(QStringList({"102|9002", "100|9003"}),
              run(QStringLiteral("SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA\n"
                                 " WHERE NOTA_SAIDA.CODIGO_EMPRESA = 1\n")
                  + caseStatementLines(QStringLiteral("@mirror/sql/CompletaNotas.sql"))
                        .join(u'\n')));
}

TEST_F(TranslatorBehaviour, dateKeyWrittenAsTextIsStoredAsDayCount)
{
    run(QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )"),
        {{"CHAVE", 2}, {"DADOS", QStringLiteral("15/03/2024 10:30:00")}});
    // 10:30 is 0.4375 of a day, exact in binary.
    EXPECT_EQ(QStringList({QString::number(date(2024, 3, 15, 10, 30), 'g', 15)}),
              run(QStringLiteral("SELECT DATA FROM ZEMAR.CLAUSULA_IN")));
}

TEST_F(TranslatorBehaviour, divisionByZeroRaisesOraclesError)
{
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, PESO_LIQUIDO) VALUES (1, 0);"
                                   "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (1, 20);"));
    EXPECT_EQ(QStringList({"ORA-01476: divisor is equal to zero"}),
              run(QStringLiteral("SELECT ROUND((I.QUANTIDADE/PR.PESO_LIQUIDO),2) FROM ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.PRODUTO PR\n"
                                 " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO")));
}

TEST_F(TranslatorBehaviour, concatenationReadsNullAsEmpty)
{
    execScript(db_, QStringLiteral("INSERT INTO ZEMAR_FIN__CLIENTE VALUES (7, NULL, 'Chapecó');"));
    EXPECT_EQ(QStringList({"7 - |Chapecó"}),
              run(QStringLiteral("SELECT C.CODIGO_CLIENTE || ' - ' || C.NOME_FANTAZIA, C.NOME_FANTAZIA || C.CIDADE\n"
                                 "  FROM ZEMAR_FIN.CLIENTE C")));
}

TEST_F(TranslatorBehaviour, productionDateSummaryReadsTheTableFunction)
{
    execScript(db_, QStringLiteral("INSERT INTO PPL_CAIXA_EXPEDIDA_ROWS VALUES (5, 10, %1, %2, 3, 60), (6, 10, %1, %2, 9, 99);")
                        .arg(date(2024, 3, 1))
                        .arg(date(2024, 4, 1)));
    const QString sql = QStringLiteral(
        "SELECT T.CODIGO_PRODUTO, T.TOTAL_CAIXAS, TO_CHAR(T.DATA_PRODUCAO, 'DD/MM/YYYY') PRODUZIDO, T.DATA_VALIDADE\n"
        "  FROM TABLE(ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:SEQUENCIAL_ROMANEIO)) T");
    EXPECT_EQ(QStringList({QStringLiteral("10|3|01/03/2024|%1").arg(date(2024, 4, 1), 0, 'g', 15)}),
              run(sql, {{"SEQUENCIAL_ROMANEIO", 5.0}}));
    EXPECT_EQ(QSet<QString>({"DATA_VALIDADE"}), translator_->translate(sql).dateColumns);
}

TEST_F(TranslatorBehaviour, cachedTranslationIsTheSameUntilCleared)
{
    const QString sql = QStringLiteral("SELECT 1 FROM DUAL");
    const Translation* first = &translator_->translate(sql);
    EXPECT_EQ(first, &translator_->translate(sql));
    translator_->clearCache();
    EXPECT_EQ(QStringList({"1"}), run(sql));
}

TEST_F(TranslatorBehaviour, setRoleIsHandedToTheDriverAndItsPasswordStaysOutOfErrors)
{
    const Translation& t = translator_->translate(QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY segredo42"));
    EXPECT_EQ(Translation::Kind::SetRole, t.kind);
    EXPECT_EQ(QStringLiteral("ZEMAR_USER"), t.role);
    EXPECT_EQ(QStringLiteral("segredo42"), t.rolePassword);  // passwords keep their case
    EXPECT_TRUE(t.statements.empty());
    try {
        translator_->translate(QStringLiteral("SET ROLE ZEMAR_USER IDENTIFIED BY segredo42 sobra"));
        FAIL() << "a word after the password must be refused";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(933, e.oraCode());
        EXPECT_FALSE(e.message().contains(QStringLiteral("segredo42"), Qt::CaseInsensitive)) << e.what();
    }
}

// ---------------------------------------------------------------- Oracle's semantics, case by case

struct EngineCase {
    const char* name;
    const char* fixture;  // SQLite text run first, or ""
    const char* oracle;
    const char* expected;  // the rows as "a|b" joined by " / ", or the error
    Params params = {};
};

void PrintTo(const EngineCase& c, std::ostream* os)
{
    *os << c.oracle;
}

const char* const twoClients = "INSERT INTO ZEMAR_FIN__CLIENTE VALUES (1, 'A', 'Chapecó'), (2, 'B', 'Chapecó'), (3, 'C', 'Xanxerê');";
const char* const loadsAroundTheDay =
    "INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (1, 45366.0), (2, 45366.5), (3, 45367.0), "
    "(4, 45367.25), (5, 45365.99);";  // 15/03/2024 is day 45366

// What Oracle gives for each statement, with the reason where it is not plain.
const EngineCase engineCases[] = {
    // A scalar sub-query stands for one value: several rows are an error, none is NULL.
    {"subqueryWithSeveralRowsIsRefused", twoClients,
     "SELECT (SELECT C.CODIGO_CLIENTE FROM ZEMAR_FIN.CLIENTE C WHERE C.CIDADE = 'Chapecó') FROM DUAL",
     "ORA-01427: single-row subquery returns more than one row"},
    {"subqueryComparedWithSeveralRowsIsRefused", twoClients,
     "SELECT 1 FROM DUAL WHERE 1 = (SELECT C.CODIGO_CLIENTE FROM ZEMAR_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE < 3)",
     "ORA-01427: single-row subquery returns more than one row"},
    {"subqueryWithOneRowPerOuterRow", twoClients,
     "SELECT C.CODIGO_CLIENTE, (SELECT X.NOME_FANTAZIA FROM ZEMAR_FIN.CLIENTE X WHERE X.CODIGO_CLIENTE = C.CODIGO_CLIENTE) N\n"
     "  FROM ZEMAR_FIN.CLIENTE C ORDER BY 1",
     "1|A / 2|B / 3|C"},
    {"subqueryWithoutRowsIsNull", twoClients,
     "SELECT NVL((SELECT C.NOME_FANTAZIA FROM ZEMAR_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = 9), 'nenhum') FROM DUAL",
     "nenhum"},
    // Oracle's dates hold whole seconds: an hour added is exactly the next hour.
    {"hourAddedToADate", "",
     "SELECT TO_CHAR(TO_DATE('15/03/2024 10:00','DD/MM/YYYY HH24:MI') + 1/24, 'HH24:MI:SS'),\n"
     "       CASE WHEN TO_DATE('15/03/2024 10:00','DD/MM/YYYY HH24:MI') + 1/24\n"
     "               = TO_DATE('15/03/2024 11:00','DD/MM/YYYY HH24:MI') THEN 'igual' ELSE 'diferente' END\n"
     "  FROM DUAL",
     "11:00:00|igual"},
    // 23:00 is not exact in binary; the difference to midnight must still be one hour.
    {"hoursBetweenTwoDates", "",
     "SELECT TRUNC((TO_DATE('16/03/2024','DD/MM/YYYY') - TO_DATE('15/03/2024 23:00','DD/MM/YYYY HH24:MI')) * 24),\n"
     "       FLOOR((TO_DATE('16/03/2024','DD/MM/YYYY') - TO_DATE('15/03/2024 23:00','DD/MM/YYYY HH24:MI')) * 24),\n"
     "       CASE WHEN (TO_DATE('16/03/2024','DD/MM/YYYY') - TO_DATE('15/03/2024 23:00','DD/MM/YYYY HH24:MI')) * 24 = 1\n"
     "            THEN 'uma hora' END\n"
     "  FROM DUAL",
     "1|1|uma hora"},
    // FLOOR, CEIL and MOD of computed decimals, as Oracle's decimal NUMBER gives them.
    {"floorCeilModOfComputedDecimals", "", "SELECT FLOOR(0.57*100), CEIL(0.07*100), MOD(0.3,0.1) FROM DUAL", "57|7|0"},
    // A text compared with a date is read in the session's date format.
    {"dateBetweenTexts", loadsAroundTheDay,
     "SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO R WHERE R.DATA BETWEEN '15/03/2024' AND '16/03/2024' ORDER BY 1",
     "1 / 2 / 3"},
    {"dateComparedWithText", loadsAroundTheDay,
     "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R WHERE R.DATA >= '16/03/2024'", "2"},
    // A text compared with or computed with a number is read as a number (decimal comma).
    {"textLessThanNumber", "", "SELECT CASE WHEN '1' < 9 THEN 'verdadeiro' ELSE 'falso' END FROM DUAL", "verdadeiro"},
    {"textWithDecimalCommaTimesNumber", "", "SELECT '1,5' * 2 FROM DUAL", "3.0"},
    {"textThatIsNoNumber", "", "SELECT 'abc' + 1 FROM DUAL", "ORA-01722: invalid number"},
    // A value bound as text meets a computed number: converted as Oracle converts it; one bound
    // as a number, or a bare column's comparison (SQLite's column affinity), stays as it was.
    {"textBindEqualsComputedNumber", loadsAroundTheDay,
     "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R WHERE NVL(R.CODIGO_MOTORISTA, 0) = :M AND :R = R.SEQUENCIAL_ROMANEIO + 0",
     "1", {{"M", QStringLiteral("0")}, {"R", QStringLiteral("2")}}},
    {"numberBindEqualsComputedNumber", loadsAroundTheDay,
     "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R WHERE NVL(R.CODIGO_MOTORISTA, 0) = :M AND R.SEQUENCIAL_ROMANEIO = :R",
     "1", {{"M", 0.0}, {"R", QStringLiteral("2")}}},
    {"textBindThatIsNoNumber", loadsAroundTheDay,
     "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R WHERE NVL(R.CODIGO_MOTORISTA, 0) = :M", "ORA-01722: invalid number",
     {{"M", QStringLiteral("x")}}},
    {"textInAListOfNumbers", twoClients,
     "SELECT C.NOME_FANTAZIA FROM ZEMAR_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE IN ('1', '03') ORDER BY 1", "A / C"},
    // DECODE compares as the type of the first search value.
    {"decodeNumberWithTextSearch", "", "SELECT DECODE(1, '1', 'casou', 'não') FROM DUAL", "casou"},
    {"decodeTextWithNumberSearch", "", "SELECT DECODE('01', 1, 'casou', 'não') FROM DUAL", "casou"},
    // A union whose first branch selects NULL has the type of the next: '||' shows the date.
    {"unionKeepsTheDateOfTheSecondBranch", "",
     "SELECT 'x' || D FROM (SELECT NULL D FROM DUAL UNION ALL SELECT TO_DATE('15/03/2024','DD/MM/YYYY') FROM DUAL)\n"
     " WHERE D IS NOT NULL",
     "x15/03/2024"},
    // AL32UTF8 counts characters: an emoji is one.
    {"textCountsCodePoints", "", "SELECT LENGTH('😀'), SUBSTR('a😀b', 2, 1), INSTR('a😀b', 'b') FROM DUAL", "1|😀|3"},
};

class EngineSemantics : public TranslatorBehaviour, public ::testing::WithParamInterface<EngineCase> {};

TEST_P(EngineSemantics, givesOraclesResult)
{
    const EngineCase& c = GetParam();
    if (*c.fixture)
        execScript(db_, QString::fromUtf8(c.fixture));
    QStringList rows;
    try {
        rows = run(QString::fromUtf8(c.oracle), c.params);
    } catch (const db::EDatabaseError& e) {
        rows = QStringList{e.message()};
    }
    EXPECT_EQ(rows.join(QStringLiteral(" / ")), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Statements, EngineSemantics, ::testing::ValuesIn(engineCases),
                         [](const ::testing::TestParamInfo<EngineCase>& info) { return info.param.name; });

// Rows that show the same time are equal, however their dates were written: bound with
// milliseconds, or computed with a fraction of a day.
TEST_F(TranslatorBehaviour, storedDatesAreWholeSeconds)
{
    const QString insert = QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, DATA) VALUES (:CHAVE, :DATA)");
    run(insert, {{"CHAVE", 1}, {"DATA", date(2024, 3, 15, 10) + 0.4 / 86400}});
    run(insert, {{"CHAVE", 2}, {"DATA", QStringLiteral("15/03/2024 10:00:00")}});
    run(QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, DATA)\n"
                       "SELECT 3, TO_DATE('15/03/2024 09:00','DD/MM/YYYY HH24:MI') + 1/24 FROM DUAL"));
    const QString sameAsTheSecond = QStringLiteral(
        "SELECT A.CHAVE FROM ZEMAR.CLAUSULA_IN A, ZEMAR.CLAUSULA_IN B WHERE B.CHAVE = 2 AND A.DATA = B.DATA ORDER BY 1");
    EXPECT_EQ(QStringList({"1", "2", "3"}), run(sameAsTheSecond));
}

}  // namespace
}  // namespace db::sqlite::test
