// The shipping summary's four queries, as schema_cases/shipping_summary.cases holds them, on a
// fixture small enough to add up by hand: the loads are written into the text in place of the
// marker, as the summary page does, and every sum is worked out in a comment.

#include "RoutineFixture.h"

#include "rtl/DateTime.h"


namespace {

using rtl::Variant;

// The Oracle text of the case whose title starts with `name`.
QString caseText(const QString& name)
{
    return schemaCase(QStringLiteral("shipping_summary.cases"), name);
}

// Load 10 ships on 25/03/2024 (day 45376) with five orders, load 11 the next day:
//   1000 client 500, no sales team   1001 client 501, team 7 (the user's)
//   1002 client 500, cancelled       1003 client 500, team 8 (not the user's)   1004 on load 11
// Products (code, line, net kg, kind): 1001 Acém 1 20 CX, 1002 Picanha 1 10.125 CX,
// 1003 Fígado 2 12 CX, 2001 Costela 2 8 PC, 2002 Lombo 1 2.5 PC.
// Client preferences: 500 on line 1 takes goods up to 10 days old and refuses SIF 200;
// 500 on line 2 up to 5 days, no refusal; 501 on line 2 no limit (0), refuses SIF 300.
// Items:
//   1 order 1000, Acém, 3 boxes shipped with lots (61.5 kg read, 62 on the scale), three boxes
//     produced 11 days before (SIF 100), 2 days before (SIF 200), 10 days before (SIF 100)
//   2 order 1000, Picanha, 5 boxes not shipped; 2 + 1 boxes allocated to order 1000
//   3 order 1000, Fígado by weight, 30 kg ordered, 3 boxes shipped with lots (3 x 10.2 kg, 1 day old)
//   4 order 1001, Acém, 2 boxes shipped without the reader (no lots), 41.3 kg on the scale
//   5 order 1001, Fígado by weight, 50 kg not shipped; 4 boxes allocated
//   6 order 1001, Costela, 2 pieces shipped with lots (16.4 kg 30 days old, 16.8 kg 1 day old)
//   7 order 1001, Lombo by weight, 9 kg not shipped, nothing allocated
//   8 order 1000, Acém, 7 boxes with a label; 9, 10, 11: Acém 11, Costela 13, Acém 17 on the
//     cancelled order, the other team's order and the other load
// and allocations the summary must not pick up: 6 boxes of Picanha to order 1001 (which has no
// Picanha item) and 5 boxes of Fígado to order 1000 (whose Fígado item is shipped: lots count).
class ShippingSummaryTest : public RoutineFixture {
protected:
    static constexpr int kDay = 45376;

    void SetUp() override
    {
        RoutineFixture::SetUp();
        s().raw(QStringLiteral(
            "INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES"
            " (1, 10, 'BOVINOS CONGELADOS'), (2, 20, 'MIUDOS');"
            "INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA,"
            "  PESO_LIQUIDO, ESPECIE_VOLUME) VALUES"
            " (100, 1001, 'ACEM BOVINO', 1, 20, 'CX'), (101, 1002, 'PICANHA BOVINA', 1, 10.125, 'CX'),"
            " (102, 1003, 'FIGADO BOVINO', 2, 12, 'CX'), (200, 2001, 'COSTELA BOVINA PECA', 2, 8, 'PC'),"
            " (201, 2002, 'LOMBO SUINO PECA', 1, 2.5, 'PC');"
            "INSERT INTO ZEMAR_VEN__LINHA_CLIENTE (ID_LINHA_CLIENTE, CODIGO_CLIENTE, SEQUENCIAL_LINHA, LIMITE_DATA_PRODUCAO)"
            " VALUES (1, 500, 1, 10), (2, 500, 2, 5), (3, 501, 2, 0);"
            "INSERT INTO ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO (ID_LINHA_CLIENTE, CODIGO_SIF) VALUES (1, '200'), (3, '300');"
            "INSERT INTO ZEMAR_VEN__EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (7, 'VENDAS01'), (8, 'VENDAS02');"
            "INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES"
            " (10, 1, 45376.4), (11, 1, 45377.3);"
            "INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO,"
            "  SITUACAO, ID_EQUIPE_VENDA) VALUES"
            " (1000, 1, 500, 10, 'A', NULL), (1001, 1, 501, 10, 'F', 7), (1002, 1, 500, 10, 'C', NULL),"
            " (1003, 1, 500, 10, 'A', 8), (1004, 1, 500, 11, 'A', NULL);"
            "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
            "  QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, ROTULO) VALUES"
            " (1, 1000, 100, 3, 3, 62, 'U', 'L', 1, NULL), (2, 1000, 101, 5, NULL, NULL, 'U', 'L', 0, NULL),"
            " (3, 1000, 102, 30, 3, 30.6, 'P', 'L', 1, NULL), (4, 1001, 100, 2, 2, 41.3, 'U', 'B', 1, NULL),"
            " (5, 1001, 102, 50, NULL, 50, 'P', 'L', 0, NULL), (6, 1001, 200, 2, 2, 33.2, 'U', 'L', 1, NULL),"
            " (7, 1001, 201, 9, NULL, 9, 'P', 'L', 0, NULL), (8, 1000, 100, 7, NULL, NULL, 'U', 'L', 0, 'ROT-8'),"
            " (9, 1002, 100, 11, NULL, NULL, 'U', 'L', 0, NULL), (10, 1003, 200, 13, NULL, NULL, 'U', 'L', 0, NULL),"
            " (11, 1004, 100, 17, NULL, NULL, 'U', 'L', 0, NULL);"
            "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) VALUES"
            " (900, 1, 3, 61.5), (901, 3, 3, 30.6), (902, 6, 2, 33.2);"
            // The boxes left the cold store on the load's day, in the morning.
            "INSERT INTO ZEMAR_PCP__LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PESO, CODIGO_SIF,"
            "  DATA_PRODUCAO, DATA_MOVIMENTACAO_SAIDA, ID_ITEM_PEDIDO_LOTE, SITUACAO) VALUES"
            " (1, 1, 100, 20.1, '100', 45365, 45376.4, 900, 'S'), (2, 1, 100, 20.4, '200', 45374, 45376.4, 900, 'S'),"
            " (3, 1, 100, 21.0, '100', 45366, 45376.4, 900, 'S'),"
            " (4, 1, 102, 10.2, '100', 45375, 45376.4, 901, 'S'), (5, 1, 102, 10.2, '100', 45375, 45376.4, 901, 'S'),"
            " (6, 1, 102, 10.2, '100', 45375, 45376.4, 901, 'S'),"
            " (7, 1, 200, 16.4, '100', 45346, 45376.4, 902, 'S'), (8, 1, 200, 16.8, '100', 45375, 45376.4, 902, 'S');"
            "INSERT INTO ZEMAR_VEN__EMBARQUE_PEDIDOS_RESTRICAO_TMP (ID_EMBARQUE_PEDIDOS_REST, SEQUENCIAL_PEDIDO) VALUES"
            " (1, 1000), (2, 1001);"
            "INSERT INTO ZEMAR_VEN__ESTOQUE_PRODUTO_PEDIDO_TMP (ID_ESTOQUE_PRODUTO_PEDIDO, SEQUENCIAL_PRODUTO, DATA_PRODUCAO)"
            " VALUES (1, 101, 45370), (2, 102, 45372), (3, 101, 45371);"
            "INSERT INTO ZEMAR_VEN__ESTOQUE_ALOCADO_EMBARQUE_TMP (ID_ESTOQUE_ALOCADO_EMBARQUE, ID_EMBARQUE_PEDIDOS_REST,"
            "  ID_ESTOQUE_PRODUTO_PEDIDO, QUANTIDADE_ALOCADA) VALUES"
            " (1, 1, 1, 2), (2, 1, 3, 1), (3, 2, 2, 4), (4, 2, 1, 6), (5, 1, 2, 5);"));
    }

    // The selected loads as the manifest window offers them: the company's loads of the day,
    // read from the database.
    QString selectedLoads()
    {
        auto q = s().query(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO"
                                          " WHERE CODIGO_EMPRESA = :EMPRESA AND TRUNC(DATA) = :DIA"
                                          " ORDER BY SEQUENCIAL_ROMANEIO"),
                           {{QStringLiteral("EMPRESA"), Variant(1.0)}});
        q->ParamByName(QStringLiteral("DIA")).SetAsDateTime(double(kDay));
        q->Open();
        QStringList numbers;
        for (; !q->Eof(); q->Next())
            numbers << q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString();
        return numbers.join(u',');
    }

    std::unique_ptr<db::Query> openSummary(const QString& name)
    {
        QString sql = caseText(name);
        sql.replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("AND P.SEQUENCIAL_ROMANEIO IN (") + selectedLoads() + u')');
        return s().open(sql);
    }
};

struct Row {
    const char* code;
    double quantity, weight;
    double restrictedUnits = 0, restrictedKilos = 0;  // product queries only
};

struct Summary {
    const char* name;
    const char* keyColumn;
    bool restrictions;
    std::vector<Row> rows;  // in the order printed: by description
    Row totals;             // code unused
};

const std::vector<Summary>& summaries()
{
    static const std::vector<Summary> all = {
        {"Q_ProdutoCaixa", "CODIGO_PRODUTO", true,
         {// Acém: item 1 shipped, 3 boxes, weight read 61.5 (reader mode: the lots' weight, not the
          // 62 on the scale); of its boxes the one 11 days old counts (older than the 10-day
          // limit) and the one of SIF 200 (refused by the client); the one exactly 10 days old
          // of SIF 100 does not: 2 units, 20.1 + 20.4 = 40.5 kg.
          // Item 4 shipped without the reader: 2 boxes, its scale weight 41.3, no lots, so
          // nothing under restriction. Together 5, 102.8, 2, 40.5.
          {"1001", 5, 102.8, 2, 40.5},
          // Fígado by weight. Item 3 shipped: 3 boxes, lots 30.6 kg; the client's line 2 refuses
          // no SIF, so all three boxes count though none is over the 5-day limit: 3, 30.6.
          // Item 5 not shipped: 50 kg / 12 = 4.1666 -> 4.17 boxes; no lots, so its 50 kg; 4
          // boxes allocated to order 1001, and as kilos 4 x 50 = 200 (the weight branch
          // multiplies by the item's kilograms). The 5 boxes allocated to order 1000 do not
          // count: its item is shipped. Together 7.17, 80.6, 7, 230.6.
          {"1003", 7.17, 80.6, 7, 230.6},
          // Picanha, item 2 not shipped: 5 boxes, no lots, so 5 x 10.125 = 50.625 kg; 2 + 1
          // boxes allocated to order 1000 (the 6 for order 1001 are not its), as kilos
          // 3 x 10.125 = 30.375 -> 30.38.
          {"1002", 5, 50.625, 3, 30.38}},
         // Labelled, cancelled, other team's and other load's items would add 7, 11 and 17 Acém.
         {"", 5 + 7.17 + 5, 102.8 + 80.6 + 50.625, 2 + 7 + 3, 40.5 + 230.6 + 30.38}},
        {"Q_ProdutoPeca", "CODIGO_PRODUTO", true,
         {// Costela, item 6 shipped: 2 pieces, the lots' 33.2 kg; client 501 has no age limit on
          // line 2, so both pieces count, the 30-day-old one too, whatever SIF it refuses.
          // The other team's 13 pieces are left out.
          {"2001", 2, 33.2, 2, 33.2},
          // Lombo by weight, item 7 not shipped: 9 kg / 2.5 = 3.6 pieces, its 9 kg, nothing
          // allocated: 0 and 0.
          {"2002", 3.6, 9, 0, 0}},
         {"", 5.6, 42.2, 2, 33.2}},
        {"Q_LinhaCaixa", "CODIGO_LINHA", false,
         {// Bovinos (line 10): Acém items 1 and 4, Picanha item 2. The line summary always takes
          // the lots' weight: item 4 has none, so 2 x 20 = 40 rather than its 41.3 on the scale.
          // 3 + 2 + 5 = 10 boxes, 61.5 + 40 + 50.625 = 152.125 kg.
          {"10", 10, 152.125},
          // Miúdos (line 20): the two Fígado items as in the product summary: 3 + 4.17, 30.6 + 50.
          {"20", 7.17, 80.6}},
         {"", 17.17, 232.725}},
        {"Q_LinhaPeca", "CODIGO_LINHA", false,
         {{"10", 3.6, 9},    // Bovinos: Lombo, item 7
          {"20", 2, 33.2}},  // Miúdos: Costela, item 6
         {"", 5.6, 42.2}},
    };
    return all;
}

// Each query sums the visible, unlabelled items of the selected load per product or line, and
// repeats the totals over all its rows on every row.
TEST_F(ShippingSummaryTest, sumsPerProductAndLineWithTheirTotals)
{
    for (const Summary& summary : summaries()) {
        SCOPED_TRACE(summary.name);
        auto q = openSummary(QString::fromUtf8(summary.name));
        QStringList codes;
        for (const Row& expected : summary.rows)
            codes << QString::fromUtf8(expected.code);
        QStringList got;
        for (; !q->Eof(); q->Next())
            got << q->FieldByName(QString::fromUtf8(summary.keyColumn)).AsString();
        ASSERT_EQ(codes, got);

        q->First();
        for (const Row& expected : summary.rows) {
            SCOPED_TRACE(expected.code);
            EXPECT_NEAR(expected.quantity, q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 1e-9);
            EXPECT_NEAR(expected.weight, q->FieldByName(QStringLiteral("PESO")).AsFloat(), 1e-9);
            EXPECT_NEAR(summary.totals.quantity, q->FieldByName(QStringLiteral("QUANTIDADE_ACUMULADA")).AsFloat(), 1e-9);
            EXPECT_NEAR(summary.totals.weight, q->FieldByName(QStringLiteral("PESO_ACUMULADO")).AsFloat(), 1e-9);
            if (summary.restrictions) {
                EXPECT_NEAR(expected.restrictedUnits, q->FieldByName(QStringLiteral("QTDE_UNIDADE_RESTRICAO")).AsFloat(), 1e-9);
                EXPECT_NEAR(expected.restrictedKilos, q->FieldByName(QStringLiteral("QTDE_QUILOS_RESTRICAO")).AsFloat(), 1e-9);
                EXPECT_NEAR(summary.totals.restrictedUnits,
                            q->FieldByName(QStringLiteral("QTDE_UNIDADE_RESTRICAO_ACUMUL")).AsFloat(), 1e-9);
                EXPECT_NEAR(summary.totals.restrictedKilos,
                            q->FieldByName(QStringLiteral("QTDE_QUILOS_RESTRICAO_ACUMUL")).AsFloat(), 1e-9);
            }
            q->Next();
        }
    }
}

// Which boxes of a shipped item count under the client's restrictions, for the Acém boxes of
// item 1: 20.1 kg 11 days old of SIF 100, 20.4 kg 2 days old of SIF 200, 21.0 kg exactly 10
// days old of SIF 100, taken out on the load's day in the morning.
TEST_F(ShippingSummaryTest, restrictionTestOfTheShippedBoxes)
{
    struct Preference {
        const char* name;
        const char* change;  // on the fixture's preference of client 500 for line 1 (10 days, SIF 200)
        double units, kilos;
    };
    const Preference preferences[] = {
        // Older than the limit, or of the one refused SIF; the box of the limit's own day is not older.
        {"limit and refused SIF", "", 2, 40.5},
        // No refused SIF equals the box's: the age alone counts.
        {"another SIF refused", "UPDATE ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO SET CODIGO_SIF = '300' WHERE ID_LINHA_CLIENTE = 1",
         1, 20.1},
        // Two refused SIFs come as one text "200,300", which no box's SIF equals.
        {"two SIFs refused", "INSERT INTO ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO (ID_LINHA_CLIENTE, CODIGO_SIF) VALUES (1, '300')",
         1, 20.1},
        // Without a refused SIF every box counts, whatever its age.
        {"no SIF refused", "DELETE FROM ZEMAR_FIN__CLIENTE_SIF_BLOQUEADO WHERE ID_LINHA_CLIENTE = 1", 3, 61.5},
        // A limit of 0 counts every box, the refusal notwithstanding.
        {"limit 0", "UPDATE ZEMAR_VEN__LINHA_CLIENTE SET LIMITE_DATA_PRODUCAO = 0 WHERE ID_LINHA_CLIENTE = 1", 3, 61.5},
        // No preference for the line at all: as a limit of 0.
        {"no preference", "DELETE FROM ZEMAR_VEN__LINHA_CLIENTE WHERE ID_LINHA_CLIENTE = 1", 3, 61.5},
        // A longer limit: the 11-day-old box is no longer older than it; only the SIF 200 box.
        {"limit 11 days", "UPDATE ZEMAR_VEN__LINHA_CLIENTE SET LIMITE_DATA_PRODUCAO = 11 WHERE ID_LINHA_CLIENTE = 1", 1,
         20.4},
    };
    for (const Preference& p : preferences) {
        SCOPED_TRACE(p.name);
        session.reset();
        SetUp();
        if (*p.change)
            s().raw(QString::fromUtf8(p.change));
        auto q = openSummary(QStringLiteral("Q_ProdutoCaixa"));
        ASSERT_FALSE(q->Eof());
        ASSERT_EQ(QStringLiteral("1001"), q->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
        EXPECT_NEAR(p.units, q->FieldByName(QStringLiteral("QTDE_UNIDADE_RESTRICAO")).AsFloat(), 1e-9);
        EXPECT_NEAR(p.kilos, q->FieldByName(QStringLiteral("QTDE_QUILOS_RESTRICAO")).AsFloat(), 1e-9);
    }
}

// The weight branch divides by the net weight without a guard: a product of net weight 0 with
// an item by weight not yet shipped makes the summary fail as the database reports it; once
// shipped, its quantity is the shipped one and nothing is divided.
TEST_F(ShippingSummaryTest, weightItemOfNetWeightZeroFailsUntilShipped)
{
    s().raw(QStringLiteral("UPDATE ZEMAR_VEN__PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 102"));
    for (const char* name : {"Q_ProdutoCaixa", "Q_LinhaCaixa"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(failure([&] { openSummary(QString::fromUtf8(name)); }).startsWith(u"ORA-01476"));
    }
    s().raw(QStringLiteral("UPDATE ZEMAR_VEN__ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 4 WHERE SEQUENCIAL_ITEM_PEDIDO = 5"));
    auto q = openSummary(QStringLiteral("Q_LinhaCaixa"));
    q->Next();
    ASSERT_EQ(QStringLiteral("20"), q->FieldByName(QStringLiteral("CODIGO_LINHA")).AsString());
    // Fígado: 3 + 4 shipped boxes.
    EXPECT_NEAR(7, q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 1e-9);
}

}  // namespace
