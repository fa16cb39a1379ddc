// The manifest's summary statements (manifest/sql), run as the report binds them on one load
// small enough to add up by hand. Which quantity an item row takes depends on the whole load
// (how many of its orders are shipped) and on the item (whether its lots were read), so the same
// items are summed in three shipping states of the load.

#include "../erp/RoutineFixture.h"
#include "../support/StatementFile.h"

#include <algorithm>
#include <optional>

namespace {

using rtl::Variant;

// The text of the manifest's statement `name`, as the report reads it.
QString caseText(const QString& name)
{
    return statementFile(QStringLiteral("manifest/sql/") + name + QStringLiteral(".sql"));
}

// Load 20 (remark "CARREGAR PELA PORTA LATERAL") with four orders, and load 21:
//   2000 no sales team   2001 team 7 (the user's), remark "ENTREGAR ATE 10H"
//   2002 cancelled       2003 team 8 (not the user's)            2004 on load 21
// Products (code, description, net kg, kind, packing, conservation), all of line 10 (loading
// place 1) but the last: 1001 ACEM CX 20 CX, 900 FIGADO CX 12 CX, 1004 MIUDOS DIVERSOS 0 CX
// without packing, 3001 COSTELA PECA 8 PC, 3002 LOMBO PECA 2.5 PC, 3003 PICANHA PECA 1.5 PC;
// PALETA CX 1005 18 CX on
// line 20 (loading place 2). Packing "Papelão"; ACEM and FIGADO are CONGELADO, the rest has none.
// Items (ordered, shipped, kilograms, unit, shipped flag; lots read):
//   1 2000 COSTELA  4 / 3 / 24.5 U shipped; two lots 16.2 + 8.3 = 24.5 kg
//   2 2000 COSTELA  2 / -  / -    U not shipped
//   3 2000 ACEM     5 / 4 / 81.2 U shipped; one lot 81.2 kg
//   4 2000 ACEM     3 / 2 / 41   U shipped without the reader: no lots
//   5 2000 FIGADO  31 kg ordered, not shipped
//   6 2000 ACEM     7, labelled;  12 2000 PALETA 6, not shipped
//   7 2001 LOMBO    9 kg ordered, 4 pieces shipped; one lot 10.4 kg
//   8 2001 LOMBO    5 kg ordered, not shipped
//   9 2001 FIGADO  50 kg ordered, 4 boxes shipped; one lot 48.6 kg
//  10 2001 MIUDOS   7.5 kg ordered, not shipped (net weight 0)
//  11 2001 PICANHA  3 ordered, kilograms not given, not shipped
//  13 2001 ACEM     3 / 2, lot of 39 kg read but the item not confirmed as shipped
//  14, 15, 16: ACEM 11, COSTELA 13, ACEM 17 on the cancelled order, the other team's order and
//     the other load.
// Boxes behind the lots: ACEM 2 of 45370 (40.4 kg) and 2 + 2 of 45372 (20.4 + 20.4 + 19.5 +
// 19.5 = 79.8 kg); COSTELA 3 pieces of 45370 (24.5 kg); none for LOMBO and FIGADO.
class ResumosTest : public RoutineFixture {
protected:
    void SetUp() override
    {
        RoutineFixture::SetUp();
        s().raw(QStringLiteral(
            "INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, LOCAL_EMBARQUE) VALUES"
            " (1, 10, 'BOVINOS', 1), (2, 20, 'EXPORTACAO', 2);"
            "INSERT INTO ZEMAR_VEN__EMBALAGEM (ID_EMBALAGEM, TIPO) VALUES (1, 'Papelão');"
            "INSERT INTO ZEMAR_VEN__TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'CONGELADO');"
            "INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA,"
            "  PESO_LIQUIDO, ESPECIE_VOLUME, ID_EMBALAGEM, ID_TIPO_CONSERVACAO) VALUES"
            " (100, 1001, 'ACEM CX', 1, 20, 'CX', 1, 1), (101, 900, 'FIGADO CX', 1, 12, 'CX', 1, 1),"
            " (102, 1004, 'MIUDOS DIVERSOS', 1, 0, 'CX', NULL, NULL), (103, 1005, 'PALETA CX', 2, 18, 'CX', 1, 1),"
            " (200, 3001, 'COSTELA PECA', 1, 8, 'PC', 1, NULL), (201, 3002, 'LOMBO PECA', 1, 2.5, 'PC', 1, NULL),"
            " (202, 3003, 'PICANHA PECA', 1, 1.5, 'PC', 1, NULL);"
            "INSERT INTO ZEMAR_VEN__EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (7, 'VENDAS01'), (8, 'VENDAS02');"
            "INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, OBSERVACOES) VALUES"
            " (20, 1, 45376.4, 'CARREGAR PELA PORTA LATERAL'), (21, 1, 45377.3, NULL);"
            "INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO,"
            "  SITUACAO, ID_EQUIPE_VENDA, OBSERVACAO) VALUES"
            " (2000, 1, 500, 20, 'A', NULL, NULL), (2001, 1, 501, 20, 'F', 7, 'ENTREGAR ATE 10H'),"
            " (2002, 1, 500, 20, 'C', NULL, NULL), (2003, 1, 500, 20, 'A', 8, NULL), (2004, 1, 500, 21, 'A', NULL, NULL);"
            "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
            "  QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, ROTULO) VALUES"
            " (1, 2000, 200, 4, 3, 24.5, 'U', 'L', 1, NULL), (2, 2000, 200, 2, NULL, NULL, 'U', 'L', 0, NULL),"
            " (3, 2000, 100, 5, 4, 81.2, 'U', 'L', 1, NULL), (4, 2000, 100, 3, 2, 41, 'U', 'B', 1, NULL),"
            " (5, 2000, 101, 31, NULL, 31, 'P', 'L', 0, NULL), (6, 2000, 100, 7, NULL, NULL, 'U', 'L', 0, 'ROT-6'),"
            " (7, 2001, 201, 9, 4, 9, 'P', 'L', 1, NULL), (8, 2001, 201, 5, NULL, 5, 'P', 'L', 0, NULL),"
            " (9, 2001, 101, 50, 4, 50, 'P', 'L', 1, NULL), (10, 2001, 102, 7.5, NULL, 7.5, 'P', 'L', 0, NULL),"
            " (11, 2001, 202, 3, NULL, NULL, 'P', 'L', 0, NULL), (12, 2000, 103, 6, NULL, NULL, 'U', 'L', 0, NULL),"
            " (13, 2001, 100, 3, 2, 39, 'U', 'L', 0, NULL),"
            " (14, 2002, 100, 11, NULL, NULL, 'U', 'L', 0, NULL), (15, 2003, 200, 13, NULL, NULL, 'U', 'L', 0, NULL),"
            " (16, 2004, 100, 17, NULL, NULL, 'U', 'L', 0, NULL);"
            "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO) VALUES"
            " (800, 1, 2, 16.2), (801, 1, 1, 8.3), (802, 3, 4, 81.2), (803, 7, 4, 10.4), (804, 9, 4, 48.6),"
            " (805, 13, 2, 39);"
            "INSERT INTO ZEMAR_PCP__LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PESO,"
            "  DATA_PRODUCAO, DATA_VALIDADE, ID_ITEM_PEDIDO_LOTE, SITUACAO) VALUES"
            " (1, 1, 200, 8.0, 45370, 45400, 800, 'S'), (2, 1, 200, 8.2, 45370, 45400, 800, 'S'),"
            " (3, 1, 200, 8.3, 45370, 45400, 801, 'S'),"
            " (4, 1, 100, 20.1, 45370, 45460, 802, 'S'), (5, 1, 100, 20.3, 45370, 45460, 802, 'S'),"
            " (6, 1, 100, 20.4, 45372, 45462, 802, 'S'), (7, 1, 100, 20.4, 45372, 45462, 802, 'S'),"
            " (8, 1, 100, 19.5, 45372, 45462, 805, 'S'), (9, 1, 100, 19.5, 45372, 45462, 805, 'S');"));
    }

    // As the manifest binds them: the load and loading place as floating numbers, the packing
    // type as text (empty for every type), the ordering flag.
    std::unique_ptr<db::Query> openSummary(const QString& name, const QString& packing, double place = 1,
                                           double byCode = 1)
    {
        auto q = s().query(caseText(name), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), Variant(20.0)},
                                            {QStringLiteral("LOCAL_EMBARQUE"), Variant(place)},
                                            {QStringLiteral("ORDENAR_CODIGO"), Variant(byCode)}});
        q->ParamByName(QStringLiteral("TIPO_EMBALAGEM")).SetAsString(packing);
        q->Open();
        return q;
    }
};

struct Row {
    const char* kind;
    const char* code;
    std::optional<double> quantity;  // nothing: null, every item of the product without one
    double weight;
};

struct KindTotal {
    std::optional<double> quantity;
    double weight;
};

struct ShippingState {
    const char* name;
    const char* change;  // on the fixture, where nothing is fully shipped
    std::vector<Row> rows;
    KindTotal boxes, pieces;
};

// The shipping test of a row holds when the item's lots were read on shipping, or when the load
// is partly shipped (some of its visible orders, not none and not all, have every item shipped).
// Visible orders of load 20: 2000 and 2001 (the cancelled one and the other team's do not count).
const std::vector<ShippingState>& shippingStates()
{
    static const std::vector<ShippingState> all = {
        {"nothing fully shipped: the rows with lots take the shipped quantity, the others the ordered",
         "",
         {// FIGADO: item 5 ordered 31 kg / 12 = 2.5833 -> 2.58 boxes, no lots so its 31 kg; item 9
          // has a lot: its 4 shipped boxes and the lot's 48.6 kg. 6.58 and 79.6.
          {"Caixas", "900", 6.58, 79.6},
          // ACEM: item 3 with a lot: 4 boxes, 81.2 kg; item 4 shipped without the reader, no lots:
          // the 3 ordered, 3 x 20 = 60 kg (not the 41 on the scale); item 13's lot counts only
          // once the item is shipped, so its 3 ordered, but its weight is the lot's 39.
          // The labelled 7 and the 11 and 17 of other orders are left out. 10 and 180.2.
          {"Caixas", "1001", 10, 180.2},
          // MIUDOS by weight with net weight 0: no boxes, its 7.5 ordered kg.
          {"Caixas", "1004", 0, 7.5},
          // COSTELA: item 1 with lots: 3 pieces, 16.2 + 8.3 = 24.5 kg; item 2: 2 ordered,
          // 2 x 8 = 16 kg. The other team's 13 pieces are left out. 5 and 40.5.
          {"Peças", "3001", 5, 40.5},
          // LOMBO: item 7 with a lot: 4 pieces, 10.4 kg; item 8: 5 kg / 2.5 = 2 pieces, 5 kg.
          {"Peças", "3002", 6, 15.4},
          // PICANHA, item 11 without kilograms: no quantity, and the null weight is taken as 0.
          {"Peças", "3003", std::nullopt, 0}},
         {6.58 + 10 + 0, 79.6 + 180.2 + 7.5},
         {5 + 6, 40.5 + 15.4}},
        {"one order fully shipped: a partly shipped load takes the shipped quantity on every row",
         // Order 2000 has every item shipped, the labelled one and the other loading place's too
         // (they hold the order back as well); 2001 still has items to ship.
         "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 2000;"
         "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 2;"
         "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 5;",
         {// FIGADO: item 5 now 2 shipped boxes, still no lots: its ordered 31 kg; item 9 as
          // before. 6 and 79.6.
          {"Caixas", "900", 6, 79.6},
          // ACEM: item 3 4 boxes 81.2 kg; item 4 its 2 shipped boxes, but the box kind's weight
          // multiplies the ordered 3 by 20: 60 kg; item 13 its 2 shipped, the lot's 39 kg.
          // 8 and 180.2.
          {"Caixas", "1001", 8, 180.2},
          // MIUDOS: nothing shipped, so no quantity; its 7.5 ordered kg.
          {"Caixas", "1004", std::nullopt, 7.5},
          // COSTELA: item 1 3 pieces 24.5 kg; item 2 its 1 shipped piece, and the piece kind's
          // weight follows the shipped quantity: 1 x 8. 4 and 32.5.
          {"Peças", "3001", 4, 32.5},
          // LOMBO: item 7 4 pieces 10.4 kg; item 8 not shipped: no quantity, its 5 kg.
          {"Peças", "3002", 4, 15.4},
          // PICANHA: nothing shipped, no kilograms: no quantity, weight 0.
          {"Peças", "3003", std::nullopt, 0}},
         {6 + 8, 79.6 + 180.2 + 7.5},
         {4 + 4, 32.5 + 15.4}},
        {"every visible order shipped: only the rows with lots take the shipped quantity",
         // The cancelled order and the other team's still have items to ship; they are not
         // among the orders counted, so the load counts as shipped.
         "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO IN (2000, 2001);"
         "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO IN (2, 10, 11);"
         "UPDATE ZEMAR_VEN__ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO IN (5, 8);",
         {// FIGADO: item 5 has no lots, so back to 2.58 ordered boxes and 31 kg; item 9 4, 48.6.
          {"Caixas", "900", 6.58, 79.6},
          // ACEM: item 3 4, 81.2; item 4 no lots: 3 ordered, 60 kg; item 13 is shipped now, its
          // lot counts: 2 shipped, 39 kg. 9 and 180.2.
          {"Caixas", "1001", 9, 180.2},
          // MIUDOS: no lots: the ordered kilograms over net weight 0 give 0 boxes; 7.5 kg.
          {"Caixas", "1004", 0, 7.5},
          // COSTELA: item 1 3, 24.5; item 2 no lots: 2 ordered, 16 kg.
          {"Peças", "3001", 5, 40.5},
          // LOMBO: item 7 4, 10.4; item 8 no lots: 5 / 2.5 = 2, 5 kg.
          {"Peças", "3002", 6, 15.4},
          // PICANHA: its shipped piece is not taken (no lots), the ordered kilograms are not
          // given: no quantity, weight 0.
          {"Peças", "3003", std::nullopt, 0}},
         {6.58 + 9 + 0, 79.6 + 180.2 + 7.5},
         {5 + 6, 40.5 + 15.4}},
    };
    return all;
}

void expectQuantity(const std::optional<double>& expected, const db::Field& field, const char* what)
{
    if (expected) {
        EXPECT_FALSE(field.IsNull()) << what;
        EXPECT_NEAR(*expected, field.AsFloat(), 1e-9) << what;
    } else {
        EXPECT_TRUE(field.IsNull()) << what << " is " << field.AsString().toStdString();
    }
}

TEST_F(ResumosTest, loadingPlaceSummaryTakesShippedOrOrderedQuantitiesByTheShippingState)
{
    for (const ShippingState& state : shippingStates()) {
        SCOPED_TRACE(state.name);
        session.reset();
        SetUp();
        if (*state.change)
            s().raw(QString::fromUtf8(state.change));
        auto q = openSummary(QStringLiteral("Q_ResumoLocalEmbarque"), QString());
        QStringList expectedKeys, keys;
        for (const Row& row : state.rows)
            expectedKeys << QString::fromUtf8(row.kind) + u' ' + QString::fromUtf8(row.code);
        for (; !q->Eof(); q->Next())
            keys << q->FieldByName(QStringLiteral("TIPO_RESUMO")).AsString() + u' '
                        + q->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();
        ASSERT_EQ(expectedKeys, keys);

        q->First();
        for (const Row& row : state.rows) {
            SCOPED_TRACE(row.code);
            const KindTotal& total = QString::fromUtf8(row.kind) == u"Caixas" ? state.boxes : state.pieces;
            expectQuantity(row.quantity, q->FieldByName(QStringLiteral("QUANTIDADE")), "QUANTIDADE");
            EXPECT_FALSE(q->FieldByName(QStringLiteral("PESO")).IsNull());
            EXPECT_NEAR(row.weight, q->FieldByName(QStringLiteral("PESO")).AsFloat(), 1e-9);
            expectQuantity(total.quantity, q->FieldByName(QStringLiteral("QUANTIDADE_ACUMULADA")), "QUANTIDADE_ACUMULADA");
            EXPECT_NEAR(total.weight, q->FieldByName(QStringLiteral("PESO_ACUMULADO")).AsFloat(), 1e-9);
            // A domestic load: no container, so no invoice or sales order.
            EXPECT_TRUE(q->FieldByName(QStringLiteral("NUMERO_INVOICE")).IsNull());
            EXPECT_EQ(QStringLiteral("CARREGAR PELA PORTA LATERAL\nPedido 2001: ENTREGAR ATE 10H"),
                      q->FieldByName(QStringLiteral("OBSERVACAO")).AsString());
            q->Next();
        }
    }
}

// Which products the summary lists for a packing type and loading place, and in which order:
// by code as twelve digits (900 before 1001) or by description.
TEST_F(ResumosTest, loadingPlaceSummaryChoosesAndOrdersTheProducts)
{
    struct Choice {
        const char* name;
        QString packing;
        double place, byCode;
        QStringList keys;
    };
    const Choice choices[] = {
        {"every packing type, by code", QString(), 1, 1,
         {"Caixas 900", "Caixas 1001", "Caixas 1004", "Peças 3001", "Peças 3002", "Peças 3003"}},
        {"every packing type, by description", QString(), 1, 0,
         {"Caixas 1001", "Caixas 900", "Caixas 1004", "Peças 3001", "Peças 3002", "Peças 3003"}},
        {"one packing type", QStringLiteral("Papelão"), 1, 1,
         {"Caixas 900", "Caixas 1001", "Peças 3001", "Peças 3002", "Peças 3003"}},
        {"products without packing count as Outros", QStringLiteral("Outros"), 1, 1, {"Caixas 1004"}},
        {"the other loading place", QString(), 2, 1, {"Caixas 1005"}},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        auto q = openSummary(QStringLiteral("Q_ResumoLocalEmbarque"), c.packing, c.place, c.byCode);
        QStringList keys;
        for (; !q->Eof(); q->Next())
            keys << q->FieldByName(QStringLiteral("TIPO_RESUMO")).AsString() + u' '
                        + q->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();
        EXPECT_EQ(c.keys, keys);
    }
    // PALETA on its own loading place: 6 boxes not shipped, 6 x 18 kg.
    auto q = openSummary(QStringLiteral("Q_ResumoLocalEmbarque"), QString(), 2);
    ASSERT_FALSE(q->Eof());
    EXPECT_NEAR(6, q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 1e-9);
    EXPECT_NEAR(108, q->FieldByName(QStringLiteral("PESO")).AsFloat(), 1e-9);
}

// The products of the packing type split by the production dates of the boxes read for the
// load: the item rows as in the loading-place summary (nothing fully shipped), joined with
// the boxes per production date. FIGADO and LOMBO have lots but no boxes entered: absent.
// PICANHA has no lots, MIUDOS no packing, PALETA is of the other loading place.
TEST_F(ResumosTest, productionDateSummarySplitsTheProductsByTheBoxesOfTheLoad)
{
    struct DateRow {
        const char* kind;
        const char* code;
        const char* conservation;
        double quantity, weight;  // of the product's item rows
        double day, validity, boxes, boxWeight;
        double totalQuantity, totalWeight;  // per kind, over the rows of the result
    };
    // ACEM 10 boxes, 180.2 kg and COSTELA 5 pieces, 40.5 kg, as in the loading-place summary.
    // The kind's totals sum the result's rows, where ACEM comes once per production date:
    // 2 x 10 and 2 x 180.2.
    const DateRow expected[] = {
        {"Caixas", "1001", "CONGELADO", 10, 180.2, 45370, 45460, 2, 20.1 + 20.3, 20, 360.4},
        {"Caixas", "1001", "CONGELADO", 10, 180.2, 45372, 45462, 4, 20.4 + 20.4 + 19.5 + 19.5, 20, 360.4},
        {"Peças", "3001", " ", 5, 40.5, 45370, 45400, 3, 8.0 + 8.2 + 8.3, 5, 40.5},
    };
    auto q = openSummary(QStringLiteral("Q_ResumoDataProducao"), QStringLiteral("Papelão"));
    QStringList keys;
    for (; !q->Eof(); q->Next())
        keys << q->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();
    ASSERT_EQ((QStringList{QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("3001")}), keys);
    q->First();
    for (const DateRow& row : expected) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(QString::fromUtf8(row.kind), q->FieldByName(QStringLiteral("TIPO_RESUMO")).AsString());
        EXPECT_EQ(QString::fromUtf8(row.conservation), q->FieldByName(QStringLiteral("DESCRICAO_TIPO_CONSERVACAO")).AsString());
        EXPECT_NEAR(row.quantity, q->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), 1e-9);
        EXPECT_NEAR(row.weight, q->FieldByName(QStringLiteral("PESO")).AsFloat(), 1e-9);
        EXPECT_EQ(row.day, q->FieldByName(QStringLiteral("DATA_PRODUCAO")).AsDateTime());
        EXPECT_EQ(row.validity, q->FieldByName(QStringLiteral("DATA_VALIDADE")).AsDateTime());
        EXPECT_NEAR(row.boxes, q->FieldByName(QStringLiteral("TOTAL_CAIXAS")).AsFloat(), 1e-9);
        EXPECT_NEAR(row.boxWeight, q->FieldByName(QStringLiteral("PESO_DATA_PRODUCAO")).AsFloat(), 1e-9);
        EXPECT_NEAR(row.totalQuantity, q->FieldByName(QStringLiteral("QUANTIDADE_ACUMULADA")).AsFloat(), 1e-9);
        EXPECT_NEAR(row.totalWeight, q->FieldByName(QStringLiteral("PESO_ACUMULADO")).AsFloat(), 1e-9);
        EXPECT_EQ(QStringLiteral("Papelão"), q->FieldByName(QStringLiteral("TIPO_EMBALAGEM")).AsString());
        q->Next();
    }

    // Unlike the loading-place summary, an empty packing type is a type like any other: nothing.
    EXPECT_TRUE(openSummary(QStringLiteral("Q_ResumoDataProducao"), QString())->Eof());
}

// The slaughter lots of the boxes read for load 20, one row per production date, slaughter lot
// and validity: ACEM's boxes 4, 5 (19/03, valid to 17/06) and 6, 7 (21/03, to 19/06) come from
// lot 501 of 17/03; COSTELA's boxes 1 to 3 (19/03, to 18/04) and ACEM's 8, 9 of item 13 (21/03,
// to 19/06) from lot 502 of 18/03. A box of load 21 (valid to 08/04) is neither listed nor
// counted in the validity range, which is the same on every row: 18/04 to 19/06.
TEST_F(ResumosTest, slaughterSummaryListsTheLotsOfTheLoadWithTheirValidityRange)
{
    s().raw(QStringLiteral(
        "INSERT INTO ZEMAR_PCP__LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, NUMERO_LOTE, DATA_ABATE, ORIGEM) VALUES"
        " (1, 1, 501, 45368, 'ESTANCIA SAN JOSE'), (2, 1, 502, 45369, 'ESTANCIA LA PAZ');"
        "UPDATE ZEMAR_PCP__LOTE_ENTRADA SET ID_LOTE_ABATE = 1 WHERE ID_LOTE_ENTRADA IN (4, 5, 6, 7);"
        "UPDATE ZEMAR_PCP__LOTE_ENTRADA SET ID_LOTE_ABATE = 2 WHERE ID_LOTE_ENTRADA IN (1, 2, 3, 8, 9);"
        "INSERT INTO ZEMAR_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO)"
        " VALUES (806, 16, 1, 20);"
        "INSERT INTO ZEMAR_PCP__LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, PESO,"
        "  DATA_PRODUCAO, DATA_VALIDADE, ID_ITEM_PEDIDO_LOTE, SITUACAO, ID_LOTE_ABATE)"
        " VALUES (10, 1, 100, 20, 45371, 45390, 806, 'S', 1);"));

    auto q = s().query(caseText(QStringLiteral("Q_ResumoAbate")), {{QStringLiteral("seq_romaneio"), Variant(20.0)}});
    q->Open();
    QStringList lots, rows;
    for (; !q->Eof(); q->Next()) {
        lots << q->FieldByName(QStringLiteral("NUMERO_LOTE")).AsString();
        // The report prints the dates without a display format: they must read back as dates.
        rows << QStringList{q->FieldByName(QStringLiteral("DATA_PRODUCAO")).AsString(),
                            q->FieldByName(QStringLiteral("NUMERO_LOTE")).AsString(),
                            q->FieldByName(QStringLiteral("DATA_ABATE")).AsString(),
                            q->FieldByName(QStringLiteral("ORIGEM")).AsString(),
                            q->FieldByName(QStringLiteral("MENOR_DATA_VALIDADE")).AsString(),
                            q->FieldByName(QStringLiteral("MAIOR_DATA_VALIDADE")).AsString()}
                    .join(u'|');
    }
    // Ordered by slaughter date and lot; the production dates of one lot come in no fixed order.
    EXPECT_EQ((QStringList{"501", "501", "502", "502"}), lots);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ((QStringList{"19/03/2024|501|17/03/2024|ESTANCIA SAN JOSE|18/04/2024|19/06/2024",
                           "19/03/2024|502|18/03/2024|ESTANCIA LA PAZ|18/04/2024|19/06/2024",
                           "21/03/2024|501|17/03/2024|ESTANCIA SAN JOSE|18/04/2024|19/06/2024",
                           "21/03/2024|502|18/03/2024|ESTANCIA LA PAZ|18/04/2024|19/06/2024"}),
              rows);

    // A load without boxes read has no slaughter lots.
    auto none = s().query(caseText(QStringLiteral("Q_ResumoAbate")), {{QStringLiteral("seq_romaneio"), Variant(99.0)}});
    none->Open();
    EXPECT_TRUE(none->Eof());
}

}  // namespace
