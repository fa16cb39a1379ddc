/*
 * Runs the shipping-stock routine against a small seeded company and checks the work tables it
 * leaves behind. SetUp fills products, customer restrictions, loads, orders and boxes; calcula()
 * binds the parameters and executes the block; the test then reads the temporary tables through
 * the same session. The routine returns nothing itself, so a result can be seen only in those
 * tables and only after calcula(). The expected values are worked out by hand from the seeded
 * rows, so changing one row usually changes several of them.
 */
#include "RoutineFixture.h"

#include "rtl/DateTime.h"

namespace {

using rtl::Variant;

// The manifest window's call, parameters as it binds them.
const QString kCalcula = QStringLiteral(
    "BEGIN \n"
    "  ZEMAR_VEN.CALCULA_ESTOQUE_EMBARQUE(:P_CODIGO_EMPRESA, \n"
    "                                     :P_DATA_INICIAL, \n"
    "                                     :P_DATA_FINAL, \n"
    "                                     :P_SEQUENCIAL_PEDIDO, \n"
    "                                     :P_SEQUENCIAL_PRODUTO); \n"
    "END; ");

// What each order line got, from which production date, as the shipping summary joins the tables.
const QString kAlocacoes = QStringLiteral(
    "SELECT EMB.SEQUENCIAL_PEDIDO || ' ' || PR.CODIGO_PRODUTO || ' ' || TO_CHAR(ESTOQUE.DATA_PRODUCAO, 'DD/MM/YYYY')\n"
    "       || ' ' || EA.QUANTIDADE_ALOCADA || ' ' || EA.PESO_ALOCADO || DECODE(EA.RESTRICAO, 1, ' R', '') LINHA\n"
    "  FROM ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP EA, ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP EMB,\n"
    "       ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP ESTOQUE, ZEMAR_VEN.PRODUTO PR\n"
    " WHERE EA.ID_EMBARQUE_PEDIDOS_REST = EMB.ID_EMBARQUE_PEDIDOS_REST(+)\n"
    "   AND EA.ID_ESTOQUE_PRODUTO_PEDIDO = ESTOQUE.ID_ESTOQUE_PRODUTO_PEDIDO(+)\n"
    "   AND PR.SEQUENCIAL_PRODUTO = ESTOQUE.SEQUENCIAL_PRODUTO\n"
    " ORDER BY EMB.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, ESTOQUE.DATA_PRODUCAO");

// Company 1 ships load 1 on 25/03/2024 (day 45376). Product 1001 (line 1, first in first out
// by production date, 10 kg boxes) has three groups in the cold store:
//   2 boxes of 01/03 (SIF 100), 3 of 10/03 (SIF 200), 6 of 20/03 (SIF 100);
// product 2001 (line 2, first in first out by validity) one box of 01/03 valid until 30/06
// and one of 05/03 valid until 30/04. Client 2 takes goods at most 10 days old (line 1);
// client 3 refuses SIF 200 (line 1).
class EstoqueEmbarqueTest : public RoutineFixture {
protected:
    // Each excluded row differs from an included one in one respect, so a wrong line in the result
    // points to its rule: order 14 has situation C, item 152 is already marked EXPEDIDO, load 2
    // lies on day 45400, 24 days after the period, and load 3 falls on the right day but belongs
    // to company 2.
    void SetUp() override
    {
        // The base class supplies s(), so its own set-up has to run before the first row goes in.
        RoutineFixture::SetUp();
        s().raw(QStringLiteral(
            "INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, HABILITA_PEPS) VALUES"
            " (1, 10, 'Bovinos', 1), (2, 20, 'Miúdos', 2);"
            "INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA,"
            "  PESO_LIQUIDO, ESPECIE_VOLUME) VALUES (1, 1001, 'Acém Bovino', 1, 10, 'CX'), (2, 2001, 'Fígado Bovino', 2, 5, 'CX');"
            "INSERT INTO ZEMAR_VEN__LINHA_CLIENTE (ID_LINHA_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_LINHA, LIMITE_DATA_PRODUCAO) VALUES"
            " (1, 2, 1, 10), (2, 3, 1, 0);"
            "INSERT INTO ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO (ID_LINHA_CLIENTE, CODIGO_SIF) VALUES (2, '200');"
            "INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES"
            " (1, 1, 45376.5), (2, 1, 45400), (3, 2, 45376);"
            "INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES"
            " (11, 1, 1, 1, 'A'), (12, 1, 2, 1, 'A'), (13, 1, 3, 1, 'A'), (14, 1, 1, 1, 'C'), (15, 1, 1, 1, 'A'),"
            " (21, 1, 1, 2, 'A'), (31, 2, 1, 3, 'A');"
            "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
            "  TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES"
            " (111, 11, 1, 3, 'U', 0), (121, 12, 1, 5, 'U', 0), (131, 13, 1, 2, 'U', 0), (141, 14, 1, 10, 'U', 0),"
            " (151, 15, 1, 25, 'P', 0), (152, 15, 1, 4, 'U', 1), (153, 15, 2, 1, 'U', 0),"
            " (211, 21, 1, 50, 'U', 0), (311, 31, 1, 1, 'U', 0);"
            "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 152);"
            // Days: 45323 01/02, 45352 01/03, 45356 05/03, 45361 10/03, 45371 20/03, 45412 30/04, 45473 30/06.
            "INSERT INTO ZEMAR_PCP__LOTE_ENTRADA (CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PESO, CODIGO_SIF, DATA_PRODUCAO,"
            "  DATA_VALIDADE, ID_ITEM_PEDIDO_LOTE, DATA_MOVIMENTACAO_SAIDA) VALUES"
            " (1, 1, 10, '100', 45352, 45442, NULL, NULL), (1, 1, 10, '100', 45352, 45442, NULL, NULL),"
            " (1, 1, 10, '200', 45361, 45451, NULL, NULL), (1, 1, 10, '200', 45361, 45451, NULL, NULL),"
            " (1, 1, 10, '200', 45361, 45451, NULL, NULL),"
            " (1, 1, 10, '100', 45371, 45461, NULL, NULL), (1, 1, 10, '100', 45371, 45461, NULL, NULL),"
            " (1, 1, 10, '100', 45371, 45461, NULL, NULL), (1, 1, 10, '100', 45371, 45461, NULL, NULL),"
            " (1, 1, 10, '100', 45371, 45461, NULL, NULL), (1, 1, 10, '100', 45371, 45461, NULL, NULL),"
            " (1, 1, 10, '100', 45323, 45413, 1, 45376), (1, 1, 10, '100', 45323, 45413, NULL, 45370),"
            " (1, 2, 5, '100', 45352, 45473, NULL, NULL), (1, 2, 5, '100', 45356, 45412, NULL, NULL),"
            " (2, 1, 10, '300', 45352, 45442, NULL, NULL);"));
    }

    // Order and product default to 0, which leaves the run unrestricted: with the defaults the
    // test gets lines of several orders and of both products.
    void calcula(const Variant& company, const Variant& order = Variant(0.0), const Variant& product = Variant(0.0))
    {
        auto q = s().query(kCalcula, {{QStringLiteral("P_CODIGO_EMPRESA"), company},
                                      {QStringLiteral("P_SEQUENCIAL_PEDIDO"), order},
                                      {QStringLiteral("P_SEQUENCIAL_PRODUTO"), product}});
        // The period is a single day given as two equal midnights. Load 1 is stored as 45376.5,
        // noon of that day, and must still fall inside, so the time of day may not count against
        // the final date.
        q->ParamByName(QStringLiteral("P_DATA_INICIAL")).SetAsDateTime(rtl::EncodeDate(2024, 3, 25));
        q->ParamByName(QStringLiteral("P_DATA_FINAL")).SetAsDateTime(rtl::EncodeDate(2024, 3, 25));
        // The block yields no rows; what it computed stays in the temporary tables of this
        // session, where the later queries look for it.
        q->ExecSQL();
    }
    // One text per allocation: order, product code, production date, boxes, weight, and a closing
    // R where RESTRICAO is 1. The product is joined through the stock group, so an allocation
    // without a group gives no line.
    QStringList alocacoes() { return s().column(kAlocacoes, QStringLiteral("LINHA")); }
};


// Empty restrictions show as missing text between the blanks: item 111 has neither limit nor
// blocked SIF and so three blanks before the date, item 121 has the limit 10 and then two, item
// 131 has both 0 and 200.
TEST_F(EstoqueEmbarqueTest, workTablesHoldTheOpenOrderLinesAndTheStockLeft)
{
    // Product 1001 has 2 + 3 + 6 = 11 boxes and the orders ask for 3 + 5 + 2 + 3 = 13, so each of
    // its groups ends with balance 0. Product 2001 has two boxes and one is asked for: the box of
    // 05/03 goes, being valid only until 30/04, and the older one of 01/03, valid until 30/06,
    // keeps balance 1.
    calcula(Variant(1.0));
    // Neither the cancelled order 14, the shipped item 152 nor load 2 of 06/04 ask for stock.
    EXPECT_EQ(s().column(QStringLiteral(
                  "SELECT SEQUENCIAL_ITEM_PEDIDO || ' ' || QUANTIDADE_PEDIDA || ' ' || LIMITE_DATA_PRODUCAO || ' '\n"
                  "       || SIF_BLOQUEADO || ' ' || TO_CHAR(DATA_ROMANEIO, 'DD/MM/YYYY') L\n"
                  "  FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
                  QStringLiteral("L")),
              (QStringList{QStringLiteral("111 3   25/03/2024"), QStringLiteral("121 5 10  25/03/2024"),
                           QStringLiteral("131 2 0 200 25/03/2024"), QStringLiteral("151 3   25/03/2024"),
                           QStringLiteral("153 1   25/03/2024")}));
    // The shipped box and the one that left the cold store are no stock.
    EXPECT_EQ(s().column(QStringLiteral(
                  "SELECT PR.CODIGO_PRODUTO || ' ' || TO_CHAR(E.DATA_PRODUCAO, 'DD/MM/YYYY') || ' ' || E.CODIGO_SIF\n"
                  "       || ' ' || E.QUANTIDADE_ESTOQUE || ' ' || E.QUANTIDADE_SALDO L\n"
                  "  FROM ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP E, ZEMAR_VEN.PRODUTO PR\n"
                  " WHERE PR.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO AND E.CODIGO_EMPRESA = 1\n"
                  " ORDER BY PR.CODIGO_PRODUTO, E.DATA_PRODUCAO"),
                  QStringLiteral("L")),
              (QStringList{QStringLiteral("1001 01/03/2024 100 2 0"), QStringLiteral("1001 10/03/2024 200 3 0"),
                           QStringLiteral("1001 20/03/2024 100 6 0"), QStringLiteral("2001 01/03/2024 100 1 1"),
                           QStringLiteral("2001 05/03/2024 100 1 0")}));
}




}  // namespace
