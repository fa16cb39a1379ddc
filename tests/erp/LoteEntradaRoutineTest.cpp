/*
 * Checks the table function that lists the boxes shipped with a load, grouped by product,
 * production date and validity. A box reaches its load through the lot row, the order item and the
 * order, and SetUp seeds boxes that drop out at different points of that path. boxesOf() turns the
 * function's rows into short texts that the tests compare whole. One test adds stock set aside by
 * the shipping computation, and another joins the function to the ordered quantities as a report
 * does.
 */
#include "RoutineFixture.h"

#include "rtl/DateTime.h"

namespace {

using rtl::Variant;

// Load 20 of company 1: order 201 with two read items and one not read yet; order 202 is
// cancelled although one of its items had been read; load 21 has a box of its own.
class LoteEntradaTest : public RoutineFixture {
protected:
    // Item 2003 has no lot row, which is what makes it an item with nothing read. The last box has
    // a NULL lot and so belongs to no order at all. The boxes of lots 4 and 5 are of the same
    // product and dates as that one, so if any of them leaked into load 20 a group of 28/02 would
    // appear for product 1001.
    void SetUp() override
    {
        RoutineFixture::SetUp();
        s().raw(QStringLiteral(
            "INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (1, 10, 'Bovinos');"
            "INSERT INTO ZEMAR_VEN__TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'RESFRIADO'), (2, 'CONGELADO');"
            "INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA,"
            "  PESO_LIQUIDO, ESPECIE_VOLUME, ID_TIPO_CONSERVACAO) VALUES"
            " (1, 1001, 'Picanha Bovina', 1, 10, 'CX', 1), (2, 1002, 'Costela Bovina', 1, 22, 'CX', 2),"
            " (3, 1003, 'Fraldinha Bovina', 1, 12, 'CX', 1);"
            "INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (20, 1, 45376), (21, 1, 45376);"
            "INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES"
            " (201, 1, 1, 20, 'A'), (202, 1, 2, 20, 'C'), (211, 1, 1, 21, 'A');"
            "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, EXPEDIDO) VALUES"
            " (2001, 201, 1, 6, 1), (2002, 201, 2, 1, 1), (2003, 201, 3, 4, 0), (2021, 202, 1, 1, 1), (2111, 211, 1, 1, 1);"
            "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES"
            " (1, 2001), (2, 2001), (3, 2002), (4, 2021), (5, 2111);"
            // Days: 45350 28/02/2024, 45360 09/03/2024, 45362 11/03/2024.
            "INSERT INTO ZEMAR_PCP__LOTE_ENTRADA (CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PESO, DATA_PRODUCAO, DATA_VALIDADE,"
            "  ID_ITEM_PEDIDO_LOTE) VALUES"
            " (1, 1, 10.5, 45360, 45390, 1), (1, 1, 10.0, 45360, 45390, 1), (1, 1, 11.0, 45360, 45390, 1),"
            " (1, 1, 9.8, 45362, 45392, 2), (1, 1, 10.2, 45362, 45392, 2), (1, 1, 10.0, 45360, 45390, 2),"
            " (1, 2, 22.4, 45350, 45530, 3),"
            " (1, 1, 10.0, 45350, 45380, 4),"
            " (1, 1, 10.0, 45350, 45380, 5),"
            " (1, 1, 10.0, 45350, 45380, NULL);"));
    }

    // "1001 09/03/2024 08/04/2024 4 41.5": product, production and validity dates, boxes, kilograms.
    QStringList boxesOf(double load)
    {
        // The statement has no ORDER BY, so the expected lists also fix the order in which the
        // function itself delivers its rows: by product code, then by production date.
        auto q = s().open(QStringLiteral("SELECT T.* FROM TABLE(ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:R)) T"),
                          {{QStringLiteral("R"), Variant(load)}});
        // Both columns must come out as real dates, since the loop below reads them with
        // AsDateTime; a day number or a text would fail here even if the values looked right.
        EXPECT_EQ(q->FieldByName(QStringLiteral("DATA_PRODUCAO")).DataType(), db::FieldType::Date);
        EXPECT_EQ(q->FieldByName(QStringLiteral("DATA_VALIDADE")).DataType(), db::FieldType::Date);
        QStringList rows;
        // The first arg() call fills the three texts in one pass, and the next two fill %4 and %5.
        // The weight is written in Qt's default number format, without trailing zeros: 9.8 + 10.2
        // appears as 20 and not as 20.0.
        for (; !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(q->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString(),
                             rtl::toQDate(q->FieldByName(QStringLiteral("DATA_PRODUCAO")).AsDateTime()).toString(u"dd/MM/yyyy"),
                             rtl::toQDate(q->FieldByName(QStringLiteral("DATA_VALIDADE")).AsDateTime()).toString(u"dd/MM/yyyy"))
                        .arg(q->FieldByName(QStringLiteral("TOTAL_CAIXAS")).AsInteger())
                        .arg(q->FieldByName(QStringLiteral("PESO_DATA_PRODUCAO")).AsFloat());
        return rows;
    }
};

// For 09/03 the first lot gives 10.5 + 10.0 + 11.0 = 31.5 kg and the second adds one box of 10.0,
// hence 4 boxes and 41.5 kg. Grouping by lot row would split them into 3 and 1.
TEST_F(LoteEntradaTest, shippedBoxesOfALoadPerProductAndProductionDate)
{
    // The box of 09/03 read under the second lot row joins the three of the first; the boxes of
    // the cancelled order, of load 21 and of the cold store are not the load's.
    EXPECT_EQ(boxesOf(20), (QStringList{QStringLiteral("1001 09/03/2024 08/04/2024 4 41.5"),
                                        QStringLiteral("1001 11/03/2024 10/04/2024 2 20"),
                                        QStringLiteral("1002 28/02/2024 26/08/2024 1 22.4")}));
}

// Stock set aside by the shipping-stock computation: for Fraldinha (nothing read yet) it is
// what the loaders will pick; for Picanha, already read, and for load 21 it is not load 20's.
TEST_F(LoteEntradaTest, boxesSetAsideCountForItemsWithNothingRead)
{
    // Item 2003 gets its four boxes from two stock groups, 3 of 28/02 and 1 of 09/03, and so two
    // result rows. Their weights are the allocated ones: 36.3 kg, not 3 times the product's 12 kg.
    // The allocations for items 2001 and 2111 are there to be ignored, because both items have
    // read boxes.
    s().raw(QStringLiteral(
        "INSERT INTO ZEMAR_VEN__EMBARQUE_PEDIDOS_RESTRICAO_TMP (ID_EMBARQUE_PEDIDOS_REST, CODIGO_EMPRESA,"
        "  SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_PEDIDA) VALUES"
        " (1, 1, 20, 201, 2003, 3, 4), (2, 1, 20, 201, 2001, 1, 6), (3, 1, 21, 211, 2111, 1, 1);"
        "INSERT INTO ZEMAR_VEN__ESTOQUE_PRODUTO_PEDIDO_TMP (ID_ESTOQUE_PRODUTO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO,"
        "  DATA_PRODUCAO, DATA_VALIDADE, QUANTIDADE_ESTOQUE) VALUES"
        " (1, 1, 3, 45350, 45380, 3), (2, 1, 3, 45360, 45390, 5), (3, 1, 1, 45350, 45380, 9);"
        "INSERT INTO ZEMAR_VEN__ESTOQUE_ALOCADO_EMBARQUE_TMP (ID_EMBARQUE_PEDIDOS_REST, ID_ESTOQUE_PRODUTO_PEDIDO,"
        "  QUANTIDADE_ALOCADA, PESO_ALOCADO) VALUES"
        " (1, 1, 3, 36.3), (1, 2, 1, 12.1), (2, 3, 6, 60), (3, 3, 1, 10);"));
    // If the allocation of item 2001 counted, product 1001 would gain a row of 28/02 with 6 boxes
    // and 60 kg.
    EXPECT_EQ(boxesOf(20), (QStringList{QStringLiteral("1001 09/03/2024 08/04/2024 4 41.5"),
                                        QStringLiteral("1001 11/03/2024 10/04/2024 2 20"),
                                        QStringLiteral("1002 28/02/2024 26/08/2024 1 22.4"),
                                        QStringLiteral("1003 28/02/2024 29/03/2024 3 36.3"),
                                        QStringLiteral("1003 09/03/2024 08/04/2024 1 12.1")}));
    // The box read for load 21 and the one set aside for it have the same dates and weight;
    // counting both would give 2 boxes and 20 kg.
    EXPECT_EQ(boxesOf(21), QStringList{QStringLiteral("1001 28/02/2024 29/03/2024 1 10")});
}

// The load parameter stands twice in the statement, in the subquery and in the function call, and
// the single value bound by name serves both. The quantity is the product's total in the load, so
// the 6 of product 1001 repeats on both of its dates; the item of cancelled order 202 is not in
// it. CONGELADO sorts before RESFRIADO, which puts 1002 first.
TEST_F(LoteEntradaTest, productionDateSummaryJoinsTheLoadsProductsWithTheirBoxes)
{
    const QStringList rows = s().column(QStringLiteral(
        "SELECT TMP.CODIGO_PRODUTO || ' ' || TMP.DESCRICAO_TIPO_CONSERVACAO || ' ' || TMP.QUANTIDADE || ' '\n"
        "       || TO_CHAR(T.DATA_PRODUCAO, 'DD/MM/YYYY') || ' ' || T.TOTAL_CAIXAS LINHA\n"
        "  FROM (SELECT 'Caixas' TIPO_RESUMO, PR.CODIGO_PRODUTO, PR.DESCRICAO_PRODUTO,\n"
        "               NVL(TC.DESCRICAO, ' ') DESCRICAO_TIPO_CONSERVACAO, SUM(I.QUANTIDADE) QUANTIDADE\n"
        "          FROM ZEMAR_VEN.PRODUTO PR, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.TIPO_CONSERVACAO TC\n"
        "         WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "           AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "           AND PR.ID_TIPO_CONSERVACAO = TC.ID_TIPO_CONSERVACAO(+)\n"
        "           AND P.SITUACAO NOT IN ('E','C')\n"
        "           AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "         GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO_PRODUTO, NVL(TC.DESCRICAO, ' ')) TMP,\n"
        "       TABLE(ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:SEQUENCIAL_ROMANEIO)) T\n"
        " WHERE TMP.CODIGO_PRODUTO = T.CODIGO_PRODUTO\n"
        " ORDER BY TMP.TIPO_RESUMO, TMP.DESCRICAO_TIPO_CONSERVACAO, TMP.DESCRICAO_PRODUTO,\n"
        "          T.DATA_PRODUCAO, T.DATA_VALIDADE"),
        QStringLiteral("LINHA"), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), Variant(20.0)}});
    // Fraldinha was ordered but no box of it was read: it does not appear.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1002 CONGELADO 1 28/02/2024 1"),
                                 QStringLiteral("1001 RESFRIADO 6 09/03/2024 4"),
                                 QStringLiteral("1001 RESFRIADO 6 11/03/2024 2")}));
}

TEST_F(LoteEntradaTest, loadWithoutReadBoxesHasNoRows)
{
    // Neither an unknown load nor a null one is an error: both open normally and give an empty
    // result.
    for (const Variant& load : {Variant(99.0), Variant::null()}) {
        EXPECT_TRUE(s().open(QStringLiteral("SELECT * FROM TABLE(ZEMAR_PCP.PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA(:R)) T"),
                             {{QStringLiteral("R"), load}})
                        ->IsEmpty());
    }
}

}  // namespace
