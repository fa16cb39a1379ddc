// The translator's behaviour table on both backends: the same Oracle statements, run through
// the embedded driver and through the server driver (a private PostgreSQL cluster with orafce),
// give the rows Oracle gives. Fixtures are written in the dialect too, so both backends start
// from the same rows; the ERP routines the statements call are stubs of the test on both.

#include "CaseFile.h"
#include "TestPaths.h"
#include "TestCatalog.h"
#include "../erp/CaseStatement.h"
#include "../support/PrivatePostgres.h"

#include "db/DatabaseError.h"
#include "db/Param.h"
#include "db/postgres/PostgresConnection.h"
#include "db/oracle/OracleParser.h"
#include "db/sqlite/SqliteConnection.h"
#include "rtl/DateTime.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using db::ResultSet;

// A bound value as a query hands it over.
struct Bound {
    const char* name;
    db::FieldType type;
    QVariant value;  // null: a NULL of that type
};

Bound number(const char* name, double value)
{
    return {name, db::FieldType::Float, value};
}

Bound text(const char* name, const QString& value)
{
    return {name, db::FieldType::String, value};
}

Bound date(const char* name, int y, int m, int d)
{
    return {name, db::FieldType::Date, rtl::EncodeDate(y, m, d)};
}

Bound null(const char* name)
{
    return {name, db::FieldType::String, QVariant()};
}

struct Case {
    const char* name;
    QStringList fixture;  // Oracle statements run first
    QString oracle;
    const char* expected;  // rows as "a|b" joined by " / ", or the error's text
    std::vector<Bound> params = {};
};

// Rows as comparable texts: dates as DD/MM/YYYY HH:MM:SS, numbers without trailing zeros,
// NULL as <null>.
QString cellText(const ResultSet& r, int row, int column)
{
    const db::Cell& cell = r.at(row, column);
    if (cell.kind == db::Cell::Kind::Null)
        return QStringLiteral("<null>");
    if (r.fields[size_t(column)].type == db::FieldType::Date) {
        int y, m, d, h, mi, s, ms;
        rtl::DecodeDate(cell.number, y, m, d);
        rtl::DecodeTime(cell.number, h, mi, s, ms);
        return QStringLiteral("%1/%2/%3 %4:%5:%6")
            .arg(d, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(y)
            .arg(h, 2, 10, QChar(u'0')).arg(mi, 2, 10, QChar(u'0')).arg(s, 2, 10, QChar(u'0'));
    }
    switch (cell.kind) {
    case db::Cell::Kind::Integer: return QString::number(cell.integer);
    case db::Cell::Kind::Float: return QString::number(cell.number, 'g', 15);
    default: return r.text(cell);
    }
}

QString rowsOf(const ResultSet& r)
{
    QStringList rows;
    for (int row = 0; row < r.rowCount; ++row) {
        QStringList cells;
        for (int c = 0; c < int(r.fields.size()); ++c)
            cells << cellText(r, row, c);
        rows << cells.join(u'|');
    }
    return rows.join(QStringLiteral(" / "));
}

const QString twoClients = QStringLiteral(
    "INSERT INTO ZEMAR_FIN.CLIENTE VALUES (1, 'A', 'Chapecó');"
    "INSERT INTO ZEMAR_FIN.CLIENTE VALUES (2, 'B', 'Chapecó');"
    "INSERT INTO ZEMAR_FIN.CLIENTE VALUES (3, 'C', 'Xanxerê')");
// Loads around 15/03/2024: at midnight, at noon, the next midnight, the next morning, and a
// quarter to midnight the day before.
const QString loadsAroundTheDay = QStringLiteral(
    "INSERT INTO ZEMAR_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (1, TO_DATE('15/03/2024','DD/MM/YYYY'));"
    "INSERT INTO ZEMAR_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (2, TO_DATE('15/03/2024 12:00','DD/MM/YYYY HH24:MI'));"
    "INSERT INTO ZEMAR_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (3, TO_DATE('16/03/2024','DD/MM/YYYY'));"
    "INSERT INTO ZEMAR_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (4, TO_DATE('16/03/2024 06:00','DD/MM/YYYY HH24:MI'));"
    "INSERT INTO ZEMAR_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA) VALUES (5, TO_DATE('14/03/2024 23:45','DD/MM/YYYY HH24:MI'))");

QStringList statements(const QString& script)
{
    return script.split(u';', Qt::SkipEmptyParts);
}

// What Oracle gives for each statement, with the reason where it is not plain.
std::vector<Case> cases()
{
    return {
        // (+) joins: a chain keeps orders without container or invoice; a condition on a
        // constant belongs to the join.
        {"outerJoinChain",
         statements("INSERT INTO ZEMAR_VEN.PEDIDO (SEQUENCIAL_PEDIDO) VALUES (1);"
                    "INSERT INTO ZEMAR_VEN.PEDIDO (SEQUENCIAL_PEDIDO) VALUES (2);"
                    "INSERT INTO ZEMAR_VEN.PEDIDO (SEQUENCIAL_PEDIDO) VALUES (3);"
                    "INSERT INTO ZEMAR_VEN.CONTAINER VALUES (2, 'CONT2', NULL);"
                    "INSERT INTO ZEMAR_VEN.CONTAINER VALUES (3, 'CONT3', 30);"
                    "INSERT INTO ZEMAR_VEN.INVOICE VALUES (30, 'INV30', 300);"
                    "INSERT INTO ZEMAR_VEN.ORDEM_VENDA VALUES (300)"),
         "SELECT P.SEQUENCIAL_PEDIDO, CO.NUMERO_CONTAINER, IV.NUMERO_INVOICE, O.ID_ORDEM_VENDA\n"
         "  FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.CONTAINER CO, ZEMAR_VEN.INVOICE IV, ZEMAR_VEN.ORDEM_VENDA O\n"
         " WHERE P.SEQUENCIAL_PEDIDO = CO.SEQUENCIAL_PEDIDO(+) AND CO.ID_INVOICE = IV.ID_INVOICE(+)\n"
         "   AND IV.ID_ORDEM_VENDA = O.ID_ORDEM_VENDA(+)\n"
         " ORDER BY P.SEQUENCIAL_PEDIDO",
         "1|<null>|<null>|<null> / 2|CONT2|<null>|<null> / 3|CONT3|INV30|300"},
        {"outerConditionOnConstant",
         statements("INSERT INTO ZEMAR_VEN.PEDIDO (SEQUENCIAL_PEDIDO) VALUES (1);"
                    "INSERT INTO ZEMAR_VEN.PEDIDO (SEQUENCIAL_PEDIDO) VALUES (2);"
                    "INSERT INTO ZEMAR_VEN.CONTAINER VALUES (1, 'AB1', NULL);"
                    "INSERT INTO ZEMAR_VEN.CONTAINER VALUES (2, 'XY2', NULL)"),
         "SELECT P.SEQUENCIAL_PEDIDO, C.NUMERO_CONTAINER FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.CONTAINER C\n"
         " WHERE P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO(+) AND C.NUMERO_CONTAINER(+) LIKE 'AB%' ORDER BY 1",
         "1|AB1 / 2|<null>"},
        // DECODE matches NULL with NULL; an empty parameter is NULL and takes every row.
        {"decodeWithNullParameter",
         statements("INSERT INTO ZEMAR_VEN.EMBALAGEM VALUES (1, 'Caixa');"
                    "INSERT INTO ZEMAR_VEN.EMBALAGEM VALUES (2, '');"
                    "INSERT INTO ZEMAR_VEN.EMBALAGEM VALUES (3, 'Saco')"),
         "SELECT EM.ID_EMBALAGEM, DECODE(EM.TIPO, NULL, 'sem tipo', EM.TIPO) T FROM ZEMAR_VEN.EMBALAGEM EM\n"
         " WHERE NVL(EM.TIPO,'Outros') = DECODE(:TIPO_EMBALAGEM,'',NVL(EM.TIPO,'Outros'), :TIPO_EMBALAGEM) ORDER BY 1",
         "1|Caixa / 2|sem tipo / 3|Saco", {null("TIPO_EMBALAGEM")}},
        {"decodeWithParameter",
         statements("INSERT INTO ZEMAR_VEN.EMBALAGEM VALUES (1, 'Caixa');"
                    "INSERT INTO ZEMAR_VEN.EMBALAGEM VALUES (2, '')"),
         "SELECT EM.ID_EMBALAGEM, DECODE(EM.TIPO, NULL, 'sem tipo', EM.TIPO) T FROM ZEMAR_VEN.EMBALAGEM EM\n"
         " WHERE NVL(EM.TIPO,'Outros') = DECODE(:TIPO_EMBALAGEM,'',NVL(EM.TIPO,'Outros'), :TIPO_EMBALAGEM) ORDER BY 1",
         "2|sem tipo", {text("TIPO_EMBALAGEM", "Outros")}},
        {"analyticTotals",
         statements("INSERT INTO ZEMAR_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, TIPO_UNIDADE_MEDIDA) VALUES (1, 10, 'U');"
                    "INSERT INTO ZEMAR_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, TIPO_UNIDADE_MEDIDA) VALUES (2, 5, 'U');"
                    "INSERT INTO ZEMAR_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, TIPO_UNIDADE_MEDIDA) VALUES (3, 7, 'P')"),
         "SELECT TMP.SEQUENCIAL_ITEM_PEDIDO, TMP.QUANTIDADE,\n"
         "       SUM(QUANTIDADE) OVER(PARTITION BY TMP.TIPO_UNIDADE_MEDIDA) QUANTIDADE_ACUMULADA,\n"
         "       SUM(QUANTIDADE) OVER() TOTAL\n"
         "  FROM ZEMAR_VEN.ITEM_PEDIDO TMP ORDER BY 1",
         "1|10|15|22 / 2|5|15|22 / 3|7|7|22"},
        // A load late on the last day still counts, as TRUNC drops its time.
        {"truncOfDateBetweenDateParameters", statements(loadsAroundTheDay),
         "SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.V_ROMANEIO R\n"
         " WHERE TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL ORDER BY 1",
         "1 / 2", {date("DATA_INICIAL", 2024, 3, 15), date("DATA_FINAL", 2024, 3, 15)}},
        {"truncToTheMonthAndDaysBetweenDates", {},
         "SELECT TRUNC(TO_DATE('15/03/2024 10:30','DD/MM/YYYY HH24:MI'), 'MM'),\n"
         "       TO_DATE('16/03/2024 12:00','DD/MM/YYYY HH24:MI') - TO_DATE('15/03/2024','DD/MM/YYYY'),\n"
         "       TO_DATE('16/03/2024 12:00','DD/MM/YYYY HH24:MI') - 1.5, ROUND(TO_DATE('16/03/2024 12:00','DD/MM/YYYY HH24:MI'))\n"
         "  FROM DUAL",
         "01/03/2024 00:00:00|1.5|15/03/2024 00:00:00|17/03/2024 00:00:00"},
        // Package functions by their three-part names, with or without parentheses.
        {"packageFunctionWithoutParentheses",
         statements("INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico A');"
                    "INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Frigorífico B')"),
         "SELECT RAZAO_SOCIAL, ZEMAR.PKG_ZEMAR.Get_Empresa() EMPRESA FROM ZEMAR_FIS.EMPRESA\n"
         " WHERE CODIGO_EMPRESA = ZEMAR.PKG_ZEMAR.GET_EMPRESA",
         "Frigorífico A|1"},
        // The stub PERMISSAO_EMPRESA refuses company 3.
        {"companyListInTheTwoDigitPicture",
         statements("INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (12, 'BETA');"
                    "INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'ALFA');"
                    "INSERT INTO ZEMAR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'GAMA')"),
         "select /*PRG #325*/ * from(\n"
         "select codigo_empresa,\n"
         "'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
         "from zemar_fis.empresa\n"
         "where ZEMAR.PERMISSAO_EMPRESA( empresa.codigo_empresa) = 1\n"
         ")order by razao_social",
         "1|( 01) ALFA / 12|( 12) BETA"},
        // A block runs each statement in order with the values it uses; DELETE without FROM.
        {"anonymousBlock",
         {"INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 5)",
          "INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 6)",
          "BEGIN\n  ZEMAR.PKG_ZEMAR.SET_EMPRESA(:EMPRESA);\n  DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = :CHAVE;\nEND;"},
         "SELECT NUMERO, ZEMAR.PKG_ZEMAR.GET_EMPRESA FROM ZEMAR.CLAUSULA_IN", "6|7",
         {number("EMPRESA", 7), number("CHAVE", 0)}},
        // The library writes numbers as text with its decimal comma; the session converts them.
        {"keyListThroughASubselect",
         statements("INSERT INTO ZEMAR_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) VALUES (100, 9003, 1);"
                    "INSERT INTO ZEMAR_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) VALUES (101, 9001, 1);"
                    "INSERT INTO ZEMAR_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA) VALUES (102, 9002, 1);"
                    "INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, '100');"
                    "INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, '102,0')"),
         QStringLiteral("SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA\n"
                        " WHERE NOTA_SAIDA.CODIGO_EMPRESA = 1\n")
             + caseStatementLines(QStringLiteral("@mirror/sql/CompletaNotas.sql")).join(u'\n'),
         "102|9002 / 100|9003"},
        {"dateWrittenAsTextIsADate", statements("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, DATA) VALUES (2, '15/03/2024 10:30:00')"),
         "SELECT DATA, DATA + 1/24 FROM ZEMAR.CLAUSULA_IN", "15/03/2024 10:30:00|15/03/2024 11:30:00"},
        {"datesBoundAsTextAndAsDate",
         statements("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, DATA) VALUES (1, :DADOS);"
                    "INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, DATA) VALUES (2, :DIA)"),
         "SELECT CHAVE, DATA, DATA - TO_DATE('14/03/2024','DD/MM/YYYY') FROM ZEMAR.CLAUSULA_IN ORDER BY 1",
         "1|15/03/2024 10:30:00|1.4375 / 2|14/03/2024 00:00:00|0",
         {text("DADOS", "15/03/2024 10:30:00"), date("DIA", 2024, 3, 14)}},
        {"divisionByZero",
         statements("INSERT INTO ZEMAR_VEN.PRODUTO (SEQUENCIAL_PRODUTO, PESO_LIQUIDO) VALUES (1, 0);"
                    "INSERT INTO ZEMAR_VEN.ITEM_PEDIDO (SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (1, 20)"),
         "SELECT ROUND((I.QUANTIDADE/PR.PESO_LIQUIDO),2) FROM ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.PRODUTO PR\n"
         " WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "ORA-01476: divisor is equal to zero"},
        {"exactDivision", {}, "SELECT 1/4, 7/2, ROUND(2/3, 4) FROM DUAL", "0.25|3.5|0.6667"},
        // '||' reads NULL as ''; an empty result and empty texts of functions are NULL.
        {"concatenationAndEmptyTexts", statements("INSERT INTO ZEMAR_FIN.CLIENTE VALUES (7, NULL, 'Chapecó')"),
         "SELECT C.CODIGO_CLIENTE || ' - ' || C.NOME_FANTAZIA, C.NOME_FANTAZIA || C.CIDADE,\n"
         "       NVL(C.NOME_FANTAZIA || '', 'nulo'), NVL(SUBSTR(C.CIDADE, 20), 'nulo'), NVL(TRIM('  '), 'nulo'),\n"
         "       NVL(REPLACE('ab', 'ab'), 'nulo'), 1.50 || 'x'\n"
         "  FROM ZEMAR_FIN.CLIENTE C",
         "7 - |Chapecó|nulo|nulo|nulo|nulo|1,5x"},
        {"emptyTextIsNull", statements(twoClients),
         "SELECT COUNT(*), COUNT(NULLIF(C.CIDADE, '')), NVL('', 'vazio') FROM ZEMAR_FIN.CLIENTE C WHERE C.CIDADE <> ''",
         "0|0|vazio"},
        {"tableFunction",
         statements("INSERT INTO PPL_CAIXA_EXPEDIDA_ROWS VALUES (5, 10, TO_DATE('01/03/2024','DD/MM/YYYY'), "
                    "TO_DATE('01/04/2024','DD/MM/YYYY'), 3, 60);"
                    "INSERT INTO PPL_CAIXA_EXPEDIDA_ROWS VALUES (6, 10, TO_DATE('01/03/2024','DD/MM/YYYY'), "
                    "TO_DATE('01/04/2024','DD/MM/YYYY'), 9, 99)"),
         "SELECT T.CODIGO_PRODUTO, T.TOTAL_CAIXAS, TO_CHAR(T.DATA_PRODUCAO, 'DD/MM/YYYY') PRODUZIDO, T.DATA_VALIDADE\n"
         "  FROM TABLE(ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:SEQUENCIAL_ROMANEIO)) T",
         "10|3|01/03/2024|01/04/2024 00:00:00", {number("SEQUENCIAL_ROMANEIO", 5)}},
        // A scalar sub-query stands for one value: several rows are an error, none is NULL.
        {"subqueryWithSeveralRows", statements(twoClients),
         "SELECT (SELECT C.CODIGO_CLIENTE FROM ZEMAR_FIN.CLIENTE C WHERE C.CIDADE = 'Chapecó') FROM DUAL",
         "ORA-01427: single-row subquery returns more than one row"},
        {"subqueryWithOneRowPerOuterRow", statements(twoClients),
         "SELECT C.CODIGO_CLIENTE, (SELECT X.NOME_FANTAZIA FROM ZEMAR_FIN.CLIENTE X WHERE X.CODIGO_CLIENTE = C.CODIGO_CLIENTE) N\n"
         "  FROM ZEMAR_FIN.CLIENTE C ORDER BY 1",
         "1|A / 2|B / 3|C"},
        {"subqueryWithoutRows", statements(twoClients),
         "SELECT NVL((SELECT C.NOME_FANTAZIA FROM ZEMAR_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = 9), 'nenhum') FROM DUAL",
         "nenhum"},
        // Dates hold whole seconds: an hour added is exactly the next hour.
        {"hourAddedToADate", {},
         "SELECT TO_CHAR(TO_DATE('15/03/2024 10:00','DD/MM/YYYY HH24:MI') + 1/24, 'HH24:MI:SS'),\n"
         "       CASE WHEN TO_DATE('15/03/2024 10:00','DD/MM/YYYY HH24:MI') + 1/24\n"
         "               = TO_DATE('15/03/2024 11:00','DD/MM/YYYY HH24:MI') THEN 'igual' ELSE 'diferente' END\n"
         "  FROM DUAL",
         "11:00:00|igual"},
        {"hoursBetweenTwoDates", {},
         "SELECT TRUNC((TO_DATE('16/03/2024','DD/MM/YYYY') - TO_DATE('15/03/2024 23:00','DD/MM/YYYY HH24:MI')) * 24),\n"
         "       FLOOR((TO_DATE('16/03/2024','DD/MM/YYYY') - TO_DATE('15/03/2024 23:00','DD/MM/YYYY HH24:MI')) * 24),\n"
         "       CASE WHEN (TO_DATE('16/03/2024','DD/MM/YYYY') - TO_DATE('15/03/2024 23:00','DD/MM/YYYY HH24:MI')) * 24 = 1\n"
         "            THEN 'uma hora' END\n"
         "  FROM DUAL",
         "1|1|uma hora"},
        {"sysdateHoldsWholeSeconds", {},
         "SELECT COUNT(*) FROM DUAL WHERE SYSDATE = TRUNC(SYSDATE, 'MI') + TO_NUMBER(TO_CHAR(SYSDATE, 'SS')) / 86400",
         "1"},
        {"floorCeilModOfComputedDecimals", {}, "SELECT FLOOR(0.57*100), CEIL(0.07*100), MOD(0.3,0.1), MOD(5, 0) FROM DUAL",
         "57|7|0|5"},
        // A text compared with a date is read in the session's date format.
        {"dateBetweenTexts", statements(loadsAroundTheDay),
         "SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO R WHERE R.DATA BETWEEN '15/03/2024' AND '16/03/2024' ORDER BY 1",
         "1 / 2 / 3"},
        {"dateComparedWithText", statements(loadsAroundTheDay),
         "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R WHERE R.DATA >= '16/03/2024'", "2"},
        // A text compared with or computed with a number is read as a number (decimal comma).
        {"textLessThanNumber", {}, "SELECT CASE WHEN '1' < 9 THEN 'verdadeiro' ELSE 'falso' END FROM DUAL", "verdadeiro"},
        {"textWithDecimalCommaTimesNumber", {}, "SELECT '1,5' * 2 FROM DUAL", "3"},
        {"textThatIsNoNumber", {}, "SELECT 'abc' + 1 FROM DUAL", "ORA-01722: invalid number"},
        // A value bound as text meets a number as Oracle converts it.
        {"textBindEqualsComputedNumber", statements(loadsAroundTheDay),
         "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R WHERE NVL(R.CODIGO_MOTORISTA, 0) = :M AND :R = R.SEQUENCIAL_ROMANEIO + 0",
         "1", {text("M", "0"), text("R", "2")}},
        {"numberBindEqualsComputedNumber", statements(loadsAroundTheDay),
         "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R WHERE NVL(R.CODIGO_MOTORISTA, 0) = :M AND R.SEQUENCIAL_ROMANEIO = :R",
         "1", {number("M", 0), text("R", "2")}},
        {"textBindThatIsNoNumber", statements(loadsAroundTheDay),
         "SELECT COUNT(*) FROM ZEMAR_VEN.ROMANEIO R WHERE NVL(R.CODIGO_MOTORISTA, 0) = :M", "ORA-01722: invalid number",
         {text("M", "x")}},
        // A number bound is the decimal it shows.
        {"numberBoundIsTheDecimalItShows", {}, "SELECT COUNT(*) FROM DUAL WHERE 0.1 = :P AND 1234.56 = :Q", "1",
         {number("P", 0.1), number("Q", 1234.56)}},
        {"textInAListOfNumbers", statements(twoClients),
         "SELECT C.NOME_FANTAZIA FROM ZEMAR_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE IN ('1', '03') ORDER BY 1", "A / C"},
        // DECODE compares as the type of the first search value.
        {"decodeNumberWithTextSearch", {}, "SELECT DECODE(1, '1', 'casou', 'não') FROM DUAL", "casou"},
        {"decodeTextWithNumberSearch", {}, "SELECT DECODE('01', 1, 'casou', 'não') FROM DUAL", "casou"},
        // A union whose first branch selects NULL has the type of the next: '||' shows the date.
        {"unionKeepsTheDateOfTheSecondBranch", {},
         "SELECT 'x' || D FROM (SELECT NULL D FROM DUAL UNION ALL SELECT TO_DATE('15/03/2024','DD/MM/YYYY') FROM DUAL)\n"
         " WHERE D IS NOT NULL",
         "x15/03/2024"},
        // AL32UTF8 counts characters: an emoji is one.
        {"textCountsCodePoints", {}, "SELECT LENGTH('😀'), SUBSTR('a😀b', 2, 1), INSTR('a😀b', 'b') FROM DUAL", "1|😀|3"},
        // LIKE tells case apart and knows no escape character unless given one.
        {"likeIsCaseSensitiveWithoutEscape", statements(twoClients),
         "SELECT COUNT(*), SUM(CASE WHEN 'a\\b' LIKE 'a\\%' THEN 1 ELSE 0 END), "
         "SUM(CASE WHEN 'a_b' LIKE 'a!_%' ESCAPE '!' THEN 1 ELSE 0 END)\n"
         "  FROM ZEMAR_FIN.CLIENTE C WHERE C.CIDADE LIKE 'chap%' OR C.CIDADE LIKE 'Chap%'",
         "2|2|2"},
        {"greatestIsNullWithANullArgument", {}, "SELECT GREATEST(1, 3, 2), NVL(LEAST(1, NULL), -1) FROM DUAL", "3|-1"},
        {"userIsTheLoginUser", {}, "SELECT user FROM DUAL", "ZEMAR"},
        {"orderByAlias", statements(twoClients),
         "SELECT C.NOME_FANTAZIA NOME FROM ZEMAR_FIN.CLIENTE C ORDER BY NOME DESC", "C / B / A"},
        // Rows that show the same time are equal, however their dates were written.
        {"storedDatesAreWholeSeconds",
         statements("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, DATA) VALUES (2, '15/03/2024 10:00:00');"
                    "INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, DATA)\n"
                    "SELECT 3, TO_DATE('15/03/2024 09:00','DD/MM/YYYY HH24:MI') + 1/24 FROM DUAL"),
         "SELECT A.CHAVE FROM ZEMAR.CLAUSULA_IN A, ZEMAR.CLAUSULA_IN B WHERE B.CHAVE = 2 AND A.DATA = B.DATA ORDER BY 1",
         "2 / 3"},
        {"updateConvertsABoundTextIntoADate",
         statements("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE) VALUES (4);"
                    "UPDATE ZEMAR.CLAUSULA_IN SET DATA = '20/03/2024 08:15', NUMERO = '2,25' WHERE CHAVE = 4"),
         "SELECT DATA, NUMERO * 2 FROM ZEMAR.CLAUSULA_IN", "20/03/2024 08:15:00|4.5"},
    };
}

// The tables the cases write, emptied before each.
const char* const fixtureTables[] = {
    "ZEMAR.CLAUSULA_IN",   "ZEMAR_FIS.EMPRESA",    "ZEMAR_VEN.ROMANEIO",  "ZEMAR_VEN.PEDIDO",
    "ZEMAR_VEN.CONTAINER", "ZEMAR_VEN.INVOICE",    "ZEMAR_VEN.ORDEM_VENDA", "ZEMAR_VEN.EMBALAGEM",
    "ZEMAR_VEN.ITEM_PEDIDO", "ZEMAR_VEN.PRODUTO",  "ZEMAR_FIN.CLIENTE",   "ZEMAR_MAT.NOTA_SAIDA",
    "PPL_CAIXA_EXPEDIDA_ROWS",
};

QString schemaScript()
{
    QFile file(QStringLiteral(SRCDIR "/schema.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The fixture schema as the server install makes the ERP's: seven lower-case schemas, Oracle's
// types as the server's, and the routines the statements call as functions.
QString serverSchema()
{
    QString script = schemaScript();
    script.replace(QRegularExpression(QStringLiteral("\\b([A-Z_]+?)__([A-Z_]+)\\b")), QStringLiteral("\\1.\\2"));
    script.replace(QRegularExpression(QStringLiteral("\\bVARCHAR2\\(")), QStringLiteral("varchar("));
    script.replace(QRegularExpression(QStringLiteral("\\bNUMBER\\b")), QStringLiteral("numeric"));
    script.replace(QRegularExpression(QStringLiteral("\\bDATE\\b")), QStringLiteral("timestamp(0)"));
    script.replace(QRegularExpression(QStringLiteral("\\bBLOB\\b")), QStringLiteral("bytea"));
    return QStringLiteral(
               "SET search_path TO public; CREATE EXTENSION orafce;"
               "CREATE SCHEMA zemar; CREATE SCHEMA zemar_fis; CREATE SCHEMA zemar_fin; CREATE SCHEMA zemar_ven;"
               "CREATE SCHEMA zemar_mat; CREATE SCHEMA zemar_rh; CREATE SCHEMA zemar_pcp;\n")
           + script
           + QStringLiteral(
               "\nCREATE FUNCTION zemar.pkg_zemar__get_empresa() RETURNS numeric LANGUAGE sql AS"
               " $$ SELECT COALESCE(NULLIF(current_setting('zemar.empresa', true), '')::numeric, 1) $$;"
               "CREATE FUNCTION zemar.pkg_zemar__set_empresa(empresa numeric) RETURNS void LANGUAGE sql AS"
               " $$ SELECT set_config('zemar.empresa', empresa::text, false) $$;"
               "CREATE FUNCTION zemar.permissao_empresa(empresa numeric) RETURNS numeric LANGUAGE sql AS"
               " $$ SELECT CASE WHEN empresa = 3 THEN 0 ELSE 1 END::numeric $$;"
               "CREATE FUNCTION zemar_pcp.pkg_lote_entrada__ppl_caixa_expedida(romaneio numeric)"
               " RETURNS TABLE (sequencial_romaneio numeric, codigo_produto numeric, data_producao timestamp(0),"
               "  data_validade timestamp(0), total_caixas numeric, peso_data_producao numeric) LANGUAGE sql AS"
               " $$ SELECT * FROM public.ppl_caixa_expedida_rows r WHERE r.sequencial_romaneio = romaneio $$;"
               // Stubs of the other routines the library's statements call.
               "CREATE FUNCTION zemar.set_nls_parameters() RETURNS void LANGUAGE sql AS $$ $$;"
               "CREATE FUNCTION zemar.pkg_erro__mensagem_erro(mensagem text) RETURNS text LANGUAGE sql AS"
               " $$ SELECT 'Mensagem traduzida'::text $$;"
               "CREATE FUNCTION zemar_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void"
               " LANGUAGE sql AS $$ $$;"
               "CREATE FUNCTION zemar_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void"
               " LANGUAGE sql AS $$ $$;"
               "CREATE FUNCTION zemar_ven.calcula_estoque_embarque(empresa numeric, inicio timestamp(0),"
               " fim timestamp(0), pedido numeric, produto numeric) RETURNS void LANGUAGE sql AS $$ $$;"
               "CREATE FUNCTION zemar_ven.pkg_romaneio__concatena_agente(romaneio numeric) RETURNS text"
               " LANGUAGE sql AS $$ SELECT 'REPRESENTANTE A'::text $$;"
               "CREATE FUNCTION zemar_ven.pkg_romaneio__concatena_observacao_todas(romaneio numeric) RETURNS text"
               " LANGUAGE sql AS $$ SELECT 'OBS'::text $$;"
               "CREATE FUNCTION zemar_fin.pkg_cliente__sif_bloqueado(linha numeric) RETURNS text"
               " LANGUAGE sql AS $$ SELECT '101,202'::text $$;");
}

class Backends : public ::testing::Test {
protected:
    // The embedded database with the fixture schema and the routines' stubs.
    static std::unique_ptr<db::Connection> embedded()
    {
        auto connection = std::make_unique<db::sqlite::SqliteConnection>(
            rtl::StringList{QStringLiteral("SERVER NAME=:memory:"), QStringLiteral("USER NAME=ZEMAR")});
        connection->executeRaw(schemaScript());
        using db::sqlite::RoutineContext;
        using Args = std::vector<rtl::Variant>;
        db::sqlite::RoutineRegistry& routines = connection->routines();
        routines.addFunction(QStringLiteral("ZEMAR.PKG_ZEMAR.GET_EMPRESA"), [](RoutineContext& c, const Args&) {
            const rtl::Variant v = c.value(QStringLiteral("EMPRESA"));
            return v.isEmpty() ? rtl::Variant(1.0) : v;
        });
        routines.addProcedure(QStringLiteral("ZEMAR.PKG_ZEMAR.SET_EMPRESA"), [](RoutineContext& c, const Args& a) {
            c.setValue(QStringLiteral("EMPRESA"), a.at(0));
            return rtl::Variant();
        });
        routines.addFunction(QStringLiteral("ZEMAR.PERMISSAO_EMPRESA"), [](RoutineContext&, const Args& a) {
            return rtl::Variant(a.at(0).toDouble() == 3 ? 0.0 : 1.0);
        });
        routines.addTableFunction(
            QStringLiteral("ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA"),
            {QStringLiteral("SEQUENCIAL_ROMANEIO NUMBER"), QStringLiteral("CODIGO_PRODUTO NUMBER"),
             QStringLiteral("DATA_PRODUCAO DATE"), QStringLiteral("DATA_VALIDADE DATE"),
             QStringLiteral("TOTAL_CAIXAS NUMBER"), QStringLiteral("PESO_DATA_PRODUCAO NUMBER")},
            [](RoutineContext& c, const Args& a) {
                db::Param romaneio(QStringLiteral("R"));
                romaneio.SetAsFloat(a.at(0).toDouble());
                ResultSet r;
                c.connection().run(QStringLiteral("SELECT * FROM PPL_CAIXA_EXPEDIDA_ROWS WHERE SEQUENCIAL_ROMANEIO = :R"),
                                   {&romaneio}, r);
                db::sqlite::TableRows rows;
                for (int row = 0; row < r.rowCount; ++row) {
                    rows.emplace_back();
                    for (int col = 0; col < int(r.fields.size()); ++col) {
                        const db::Cell& cell = r.at(row, col);
                        rows.back().push_back(cell.kind == db::Cell::Kind::Null ? rtl::Variant()
                                              : cell.kind == db::Cell::Kind::Text ? rtl::Variant(r.text(cell))
                                              : cell.kind == db::Cell::Kind::Integer ? rtl::Variant(double(cell.integer))
                                                                                     : rtl::Variant(cell.number));
                    }
                }
                return rows;
            });
        return connection;
    }

    static std::unique_ptr<db::Connection> server(PrivatePostgres& cluster)
    {
        if (!cluster.Execute(serverSchema()))
            throw db::EDatabaseError(cluster.Error());
        return std::make_unique<db::postgres::PostgresConnection>(
            rtl::StringList{QStringLiteral("SERVER NAME=") + cluster.ConnectionString()});
    }

    static QString run(db::Connection& connection, const QString& oracle, const std::vector<Bound>& bound = {})
    {
        std::vector<std::unique_ptr<db::Param>> owned;
        std::vector<const db::Param*> params;
        for (const Bound& b : bound) {
            owned.push_back(std::make_unique<db::Param>(QString::fromLatin1(b.name)));
            db::Param& p = *owned.back();
            switch (b.type) {
            case db::FieldType::Float: p.SetAsFloat(b.value.toDouble()); break;
            case db::FieldType::Date: p.SetAsDateTime(b.value.toDouble()); break;
            default: p.SetAsString(b.value.toString()); break;
            }
            params.push_back(&p);
        }
        try {
            ResultSet result;
            connection.run(oracle, params, result);
            return rowsOf(result);
        } catch (const db::EDatabaseError& e) {
            return e.message();
        }
    }

    // Every case of the table on connection, each from empty tables and company 1.
    static void runTable(db::Connection& connection)
    {
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.name);
            for (const char* table : fixtureTables)
                ASSERT_EQ(run(connection, QStringLiteral("DELETE FROM ") + QLatin1String(table)), QString());
            ASSERT_EQ(run(connection, QStringLiteral("BEGIN ZEMAR.PKG_ZEMAR.SET_EMPRESA(1); END;")), QString());
            for (const QString& statement : c.fixture)
                ASSERT_EQ(run(connection, statement, c.params), QString()) << statement.toStdString();
            EXPECT_EQ(run(connection, c.oracle, c.params), QString::fromUtf8(c.expected)) << c.oracle.toStdString();
        }
    }
};

TEST_F(Backends, embeddedDatabaseGivesOraclesRows)
{
    runTable(*embedded());
}

TEST_F(Backends, serverGivesTheSameRows)
{
    PrivatePostgres cluster;
    if (!cluster.Running())
        GTEST_SKIP() << "no private PostgreSQL server: " << cluster.Error().toStdString();
    runTable(*server(cluster));
}

// A block is one statement: when a later part fails, the earlier parts are undone, on both.
TEST_F(Backends, aFailedBlockLeavesNothingBehind)
{
    PrivatePostgres cluster;
    std::vector<std::unique_ptr<db::Connection>> connections;
    connections.push_back(embedded());
    if (cluster.Running())
        connections.push_back(server(cluster));
    for (const auto& connection : connections) {
        EXPECT_EQ(run(*connection, QStringLiteral("BEGIN\n"
                                                  "  INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1);\n"
                                                  "  INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 1 / 0);\n"
                                                  "END;")),
                  QStringLiteral("ORA-01476: divisor is equal to zero"));
        EXPECT_EQ(run(*connection, QStringLiteral("SELECT COUNT(*) FROM ZEMAR.CLAUSULA_IN")), QStringLiteral("0"));
        // The connection goes on in autocommit.
        EXPECT_EQ(run(*connection, QStringLiteral("INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE) VALUES (3)")), QString());
        EXPECT_EQ(run(*connection, QStringLiteral("SELECT CHAVE FROM ZEMAR.CLAUSULA_IN")), QStringLiteral("3"));
    }
    if (!cluster.Running())
        GTEST_SKIP() << "only the embedded database: no private PostgreSQL server: " << cluster.Error().toStdString();
}

// Result names are Oracle's on both: unquoted ones upper case, also those of a "*"; quoted
// aliases keep their case; date expressions read back as dates.
TEST_F(Backends, resultNamesAndTypesAreTheSameOnBoth)
{
    PrivatePostgres cluster;
    if (!cluster.Running())
        GTEST_SKIP() << "no private PostgreSQL server: " << cluster.Error().toStdString();
    const QString sql = QStringLiteral(
        "SELECT C.*, V.*, SYSDATE \"Data\", user \"USER\", TRUNC(SYSDATE) + 1 amanha, 1 numero\n"
        "  FROM ZEMAR_FIN.CLIENTE C, (SELECT 2 \"Dois\", 3 tres FROM DUAL) V");
    QStringList described[2];
    int k = 0;
    std::unique_ptr<db::Connection> connections[] = {embedded(), server(cluster)};
    for (const auto& connection : connections) {
        ResultSet r;
        connection->run(sql, {}, r);
        for (const db::FieldDef& f : r.fields)
            described[k] << f.name + u':' + QString::number(int(f.type == db::FieldType::Date));
        ++k;
    }
    EXPECT_EQ(described[0], QStringList({"CODIGO_CLIENTE:0", "NOME_FANTAZIA:0", "CIDADE:0", "Dois:0", "TRES:0",
                                         "Data:1", "USER:0", "AMANHA:1", "NUMERO:0"}));
    EXPECT_EQ(described[1], described[0]);
}

// The library's statements of the translation cases (those Oracle accepts) run on the server
// with every parameter NULL, on the empty fixture schema: the server accepts each statement
// sent, and a query's columns are named as Oracle names them.
TEST_F(Backends, everyCaseOfTheLibraryRunsOnTheServer)
{
    PrivatePostgres cluster;
    if (!cluster.Running())
        GTEST_SKIP() << "no private PostgreSQL server: " << cluster.Error().toStdString();
    const std::unique_ptr<db::Connection> connection = server(cluster);
    int ran = 0;
    for (const db::sqlite::test::Case& c : db::sqlite::test::loadCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.loadError.isEmpty()) << c.loadError.toStdString();
        if (c.expected.join(u'\n').startsWith(QLatin1String("ORA-")))
            continue;
        db::oracle::OracleParser parser(c.oracle);
        const db::oracle::ast::StatementPtr statement = parser.parse();
        QStringList names;
        if (statement->kind == db::oracle::ast::Statement::Kind::Select)
            for (const db::oracle::ast::SelectItem& it : statement->query->selects.front().items)
                names << (it.expr->kind == db::oracle::ast::ExprKind::Star ? QString() : it.resultName);
        std::vector<std::unique_ptr<db::Param>> owned;
        std::vector<const db::Param*> params;
        for (const QString& name : parser.parameters()) {
            owned.push_back(std::make_unique<db::Param>(name));
            owned.back()->SetAsString(QString());
            params.push_back(owned.back().get());
        }
        try {
            ResultSet r;
            connection->run(c.oracle, params, r);
            if (!names.contains(QString())) {
                QStringList described;
                for (const db::FieldDef& f : r.fields)
                    described << f.name;
                EXPECT_EQ(described, names);
            }
            ++ran;
        } catch (const db::EDatabaseError& e) {
            ADD_FAILURE() << e.message().toStdString() << "\n" << c.oracle.toStdString() << "\nsent: "
                          << connection->sentTexts().join(u'\n').toStdString();
        }
    }
    EXPECT_GT(ran, 50) << "the case files were read";
}

}  // namespace
