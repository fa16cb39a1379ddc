// The shipping summary's four queries, as schema_cases/shipping_summary.cases holds them, on the
// fixture of ShippingSummaryRows.h: the loads are written into the text in place of the
// marker, as the summary page does, and every sum is worked out in a comment.

#include "RoutineFixture.h"
#include "ShippingSummaryRows.h"

#include "rtl/DateTime.h"


namespace {

using rtl::Variant;

// The Oracle text of the case whose title starts with `name`.
QString caseText(const QString& name)
{
    return schemaCase(QStringLiteral("shipping_summary.cases"), name);
}

class ShippingSummaryTest : public RoutineFixture {
protected:
    static constexpr int kDay = 45376;

    void SetUp() override
    {
        RoutineFixture::SetUp();
        s().raw(QString::fromUtf8(kShippingSummaryRows));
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
          // boxes allocated to order 1001, as kilos 4 x 12 = 48 (boxes times the net weight, as
          // for items by unit). The 5 boxes allocated to order 1000 do not count: its item is
          // shipped. Together 7.17, 80.6, 7, 78.6.
          {"1003", 7.17, 80.6, 7, 78.6},
          // Picanha, item 2 not shipped: 5 boxes, no lots, so 5 x 10.125 = 50.625 kg; 2 + 1
          // boxes allocated to order 1000 (the 6 for order 1001 are not its), as kilos
          // 3 x 10.125 = 30.375 -> 30.38.
          {"1002", 5, 50.625, 3, 30.38}},
         // Labelled, cancelled, other team's and other load's items would add 7, 11 and 17 Acém.
         {"", 5 + 7.17 + 5, 102.8 + 80.6 + 50.625, 2 + 7 + 3, 40.5 + 78.6 + 30.38}},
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

// A product of net weight 0 cannot turn an item's kilograms into boxes: an item by weight not
// yet shipped counts 0 boxes and its ordered kilograms, as the loading-place summary reads it,
// instead of a division by zero that lost the whole summary; once shipped, its quantity is the
// shipped one.
TEST_F(ShippingSummaryTest, weightItemOfNetWeightZeroCountsNoBoxesUntilShipped)
{
    s().raw(QStringLiteral("UPDATE ZEMAR_VEN__PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 102"));
    auto produtos = openSummary(QStringLiteral("Q_ProdutoCaixa"));
    while (!produtos->Eof() && produtos->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString() != u"1003")
        produtos->Next();
    ASSERT_FALSE(produtos->Eof());
    // Fígado: item 3's 3 shipped boxes and 30.6 kg of lots, item 5's 0 boxes and its 50 kg; under
    // restriction the 3 shipped boxes (30.6 kg) and the 4 allocated ones, as kilos 4 x 0.
    EXPECT_NEAR(3, produtos->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 1e-9);
    EXPECT_NEAR(80.6, produtos->FieldByName(QStringLiteral("PESO")).AsFloat(), 1e-9);
    EXPECT_NEAR(7, produtos->FieldByName(QStringLiteral("QTDE_UNIDADE_RESTRICAO")).AsFloat(), 1e-9);
    EXPECT_NEAR(30.6, produtos->FieldByName(QStringLiteral("QTDE_QUILOS_RESTRICAO")).AsFloat(), 1e-9);

    auto linhas = openSummary(QStringLiteral("Q_LinhaCaixa"));
    linhas->Next();
    ASSERT_EQ(QStringLiteral("20"), linhas->FieldByName(QStringLiteral("CODIGO_LINHA")).AsString());
    EXPECT_NEAR(3, linhas->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 1e-9);
    EXPECT_NEAR(80.6, linhas->FieldByName(QStringLiteral("PESO")).AsFloat(), 1e-9);

    s().raw(QStringLiteral("UPDATE ZEMAR_VEN__ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 4 WHERE SEQUENCIAL_ITEM_PEDIDO = 5"));
    auto q = openSummary(QStringLiteral("Q_LinhaCaixa"));
    q->Next();
    ASSERT_EQ(QStringLiteral("20"), q->FieldByName(QStringLiteral("CODIGO_LINHA")).AsString());
    // Fígado: 3 + 4 shipped boxes.
    EXPECT_NEAR(7, q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 1e-9);
}

// Orders as the clerks key them: the same product twice in one order, and a weight item with no
// weight entered yet. The stock set aside for an order's product counts once, not once per
// item of it; a weight item nobody weighed counts its ordered kilograms, not nothing.
TEST_F(ShippingSummaryTest, productTwiceInAnOrderAndWeightItemsNotWeighed)
{
    struct Case {
        const char* name;
        const char* change;
        const char* summary;
        const char* code;
        Row expected;
    };
    const Case cases[] = {
        // A second Picanha item of order 1000, 2 boxes not shipped: 5 + 2 boxes, 7 x 10.125 kg;
        // the 2 + 1 boxes set aside for order 1000 stay 3 (30.375 -> 30.38 kg).
        {"product twice",
         "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
         "  TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) VALUES (12, 1000, 101, 2, 'U', 'L', 0)",
         "Q_ProdutoCaixa", "1002", {"1002", 7, 70.875, 3, 30.38}},
        // Fígado item 5 without its 50 kg entered: still 30.6 read + 50 ordered.
        {"weight not entered, product",
         "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET QUANTIDADE_PESO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 5",
         "Q_ProdutoCaixa", "1003", {"1003", 7.17, 80.6, 7, 78.6}},
        {"weight not entered, line",
         "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET QUANTIDADE_PESO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 5",
         "Q_LinhaCaixa", "20", {"20", 7.17, 80.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.reset();
        SetUp();
        s().raw(QString::fromUtf8(c.change));
        const bool linha = QString::fromUtf8(c.summary).startsWith(u"Q_Linha");
        const QString key = linha ? QStringLiteral("CODIGO_LINHA") : QStringLiteral("CODIGO_PRODUTO");
        auto q = openSummary(QString::fromUtf8(c.summary));
        while (!q->Eof() && q->FieldByName(key).AsString() != QLatin1String(c.code))
            q->Next();
        ASSERT_FALSE(q->Eof());
        EXPECT_NEAR(c.expected.quantity, q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 1e-9);
        EXPECT_NEAR(c.expected.weight, q->FieldByName(QStringLiteral("PESO")).AsFloat(), 1e-9);
        if (!linha) {
            EXPECT_NEAR(c.expected.restrictedUnits, q->FieldByName(QStringLiteral("QTDE_UNIDADE_RESTRICAO")).AsFloat(), 1e-9);
            EXPECT_NEAR(c.expected.restrictedKilos, q->FieldByName(QStringLiteral("QTDE_QUILOS_RESTRICAO")).AsFloat(), 1e-9);
        }
    }
}

}  // namespace
