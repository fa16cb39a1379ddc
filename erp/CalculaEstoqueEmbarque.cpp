/*
 * Allocates cold-store stock to the open order items of one company's loads in a date range, as a
 * stored procedure served by the SQLite connection. A run clears the company's rows from three
 * work tables, then SQL fills the demand table and, from the products found there, the stock
 * table. Both are read back into memory, where one greedy pass gives the oldest acceptable stock
 * to the earliest loads, writing the allocations and then the remaining balances. The steps depend
 * on that order and share one savepoint.
 */
#include "erp/ErpRoutines_p.h"
#include "erp/ErpSql_p.h"

#include "db/DatabaseError.h"
#include "db/sqlite/Savepoint.h"
#include "db/sqlite/SqliteConnection.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace erp {

namespace {

using db::sqlite::RoutineContext;
using db::sqlite::SqliteConnection;
using rtl::Variant;

// An order line still to be loaded, with what the client accepts for the product's line.
struct Demanda {
    qint64 id;
    qint64 produto;
    // In boxes for weight items, otherwise in the unit the item was ordered in; zero makes aloca
    // skip the line.
    double quantidade;
    std::optional<double> producaoMinima;  // oldest production date the client takes
    // Trimmed codes, compared exactly with Estoque::sif, which is trimmed too.
    QSet<QString> sifsRecusados;
    // Tells that the client sets some limit, not that the limit actually excluded stock. It ends
    // up in RESTRICAO of each allocation row.
    bool restrita() const { return producaoMinima.has_value() || !sifsRecusados.isEmpty(); }
};

// Stock of one product with one production date, validity and inspection service.
struct Estoque {
    qint64 id;
    // What is still free. aloca lowers it as it serves lines, so later lines of the same product
    // see only the rest.
    double saldo;
    // Average weight of the group's units, 0 when the group's quantity is not positive.
    double pesoPorUnidade;
    double producao;
    QString sif;
    // Set once something was taken, so that only these groups have their balance written back.
    bool alterado = false;
};

// A date may arrive as a plain number; it is marked as a date before it is compared with
// TRUNC(R.DATA). A value that is not numeric passes unchanged.
Variant comoData(const Variant& value)
{
    return value.isNumeric() ? Variant::fromDate(value.toDouble()) : value;
}

// A missing, null or empty argument becomes 0, which the demand statement reads as "no filter"
// through its ":PEDIDO = 0 OR" and ":PRODUTO = 0 OR" conditions.
Variant filtro(const std::vector<Variant>& args, size_t index)
{
    return index < args.size() && !args[index].isNull() && !args[index].isEmpty() ? args[index] : Variant(0);
}

void limpaTrabalho(SqliteConnection& connection, const Variant& empresa)
{
    // Allocation rows are reached only through the ids of their demand and stock rows, so they
    // must go first: once either of the other tables were emptied, its subselect would find
    // nothing. The OR also catches a row that has only one of its two parents left.
    runSql(connection, QStringLiteral(
        "DELETE FROM ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP"
        " WHERE ID_EMBARQUE_PEDIDOS_REST IN (SELECT ID_EMBARQUE_PEDIDOS_REST"
        "                                      FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"
        "                                     WHERE CODIGO_EMPRESA = :EMPRESA)"
        "    OR ID_ESTOQUE_PRODUTO_PEDIDO IN (SELECT ID_ESTOQUE_PRODUTO_PEDIDO"
        "                                       FROM ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"
        "                                      WHERE CODIGO_EMPRESA = :EMPRESA)"),
        {{QStringLiteral("EMPRESA"), empresa}});
    runSql(connection, QStringLiteral("DELETE FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), empresa}});
    runSql(connection, QStringLiteral("DELETE FROM ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP WHERE CODIGO_EMPRESA = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), empresa}});
}

// Weight items are ordered in kilograms but stock leaves in whole boxes: as many boxes as it
// takes to reach the weight. A product without a net weight cannot be counted in boxes.
void gravaDemandas(SqliteConnection& connection, const Variant& empresa, const Variant& inicio, const Variant& fim,
                   const Variant& pedido, const Variant& produto)
{
    // An item of 100 kg with a net weight of 12 kg gives CEIL(8.33) = 9 boxes; a net weight of 0
    // gives 0. The outer join to LINHA_CLIENTE keeps items whose client has no entry for the
    // product's line, and these get no production date limit. TRUNC lets loads at any hour of the
    // last day count.
    runSql(connection, QStringLiteral(
        "INSERT INTO ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"
        "       (CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO,"
        "        SEQUENCIAL_PRODUTO, CODIGO_CLIENTE, ID_LINHA_CLIENTE, LIMITE_DATA_PRODUCAO, SIF_BLOQUEADO,"
        "        QUANTIDADE_PEDIDA)"
        "SELECT R.CODIGO_EMPRESA, R.SEQUENCIAL_ROMANEIO, TRUNC(R.DATA), P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO,"
        "       I.SEQUENCIAL_PRODUTO, P.CODIGO_CLIENTE, LC.ID_LINHA_CLIENTE, LC.LIMITE_DATA_PRODUCAO,"
        "       ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC.ID_LINHA_CLIENTE),"
        "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'P',"
        "              DECODE(PR.PESO_LIQUIDO, 0, 0, CEIL(I.QUANTIDADE / PR.PESO_LIQUIDO)), I.QUANTIDADE)"
        "  FROM ZEMAR_VEN.ROMANEIO R, ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.PRODUTO PR,"
        "       ZEMAR_VEN.LINHA_CLIENTE LC"
        " WHERE R.CODIGO_EMPRESA = :EMPRESA"
        "   AND TRUNC(R.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL"
        "   AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
        "   AND P.SITUACAO NOT IN ('E','C')"
        "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        "   AND I.EXPEDIDO = 0"
        "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "   AND LC.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE"
        "   AND LC.SEQUENCIAL_LINHA(+) = PR.SEQUENCIAL_LINHA"
        "   AND (:PEDIDO = 0 OR P.SEQUENCIAL_PEDIDO = :PEDIDO)"
        "   AND (:PRODUTO = 0 OR I.SEQUENCIAL_PRODUTO = :PRODUTO)"),
        {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("DATA_INICIAL"), inicio},
         {QStringLiteral("DATA_FINAL"), fim}, {QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("PRODUTO"), produto}});
}

// Boxes still in the cold store: not read for any item and without an exit date.
void gravaEstoque(SqliteConnection& connection, const Variant& empresa)
{
    // Reads the demand table, so it must run after gravaDemandas; products nobody ordered are left
    // out. QUANTIDADE_SALDO starts equal to QUANTIDADE_ESTOQUE and is lowered at the end of aloca.
    runSql(connection, QStringLiteral(
        "INSERT INTO ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP"
        "       (CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_VALIDADE, CODIGO_SIF,"
        "        QUANTIDADE_ESTOQUE, PESO_ESTOQUE, QUANTIDADE_SALDO)"
        "SELECT LT.CODIGO_EMPRESA, LT.SEQUENCIAL_PRODUTO, LT.DATA_PRODUCAO, LT.DATA_VALIDADE, LT.CODIGO_SIF,"
        "       SUM(LT.QUANTIDADE), SUM(LT.PESO), SUM(LT.QUANTIDADE)"
        "  FROM ZEMAR_PCP.LOTE_ENTRADA LT"
        " WHERE LT.CODIGO_EMPRESA = :EMPRESA"
        "   AND LT.ID_ITEM_PEDIDO_LOTE IS NULL"
        "   AND LT.DATA_MOVIMENTACAO_SAIDA IS NULL"
        "   AND LT.SEQUENCIAL_PRODUTO IN (SELECT E.SEQUENCIAL_PRODUTO"
        "                                   FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP E"
        "                                  WHERE E.CODIGO_EMPRESA = :EMPRESA)"
        " GROUP BY LT.CODIGO_EMPRESA, LT.SEQUENCIAL_PRODUTO, LT.DATA_PRODUCAO, LT.DATA_VALIDADE, LT.CODIGO_SIF"),
        {{QStringLiteral("EMPRESA"), empresa}});
}

// Oldest first: by production date, or by validity for lines whose first-in-first-out mode
// is the validity date.
QHash<qint64, std::vector<Estoque>> leEstoque(SqliteConnection& connection, const Variant& empresa)
{
    // In mode 2, stock valid until day 35 goes before stock valid until day 40, even if it was
    // produced later; without a validity the production date stands in. The id as last key makes
    // ties come out the same way each time. The outer joins keep stock whose product or line row
    // is missing, sorted by production date.
    const db::ResultSet rows = runSql(connection, QStringLiteral(
        "SELECT E.ID_ESTOQUE_PRODUTO_PEDIDO, E.SEQUENCIAL_PRODUTO, E.QUANTIDADE_ESTOQUE, E.PESO_ESTOQUE,"
        "       E.DATA_PRODUCAO, E.CODIGO_SIF"
        "  FROM ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP E, ZEMAR_VEN.PRODUTO PR, ZEMAR_VEN.LINHA L"
        " WHERE E.CODIGO_EMPRESA = :EMPRESA"
        "   AND PR.SEQUENCIAL_PRODUTO(+) = E.SEQUENCIAL_PRODUTO"
        "   AND L.SEQUENCIAL_LINHA(+) = PR.SEQUENCIAL_LINHA"
        " ORDER BY DECODE(L.HABILITA_PEPS, 2, NVL(E.DATA_VALIDADE, E.DATA_PRODUCAO), E.DATA_PRODUCAO),"
        "          E.DATA_PRODUCAO, E.ID_ESTOQUE_PRODUTO_PEDIDO"),
        {{QStringLiteral("EMPRESA"), empresa}});
    QHash<qint64, std::vector<Estoque>> estoque;
    for (int r = 0; r < rows.rowCount; ++r) {
        const double quantidade = valueAt(rows, r, 2).toDouble();
        // Appending keeps the statement's order within each product, which aloca relies on. A
        // group of 20 boxes weighing 250 kg gets 12.5 kg per box; the test on the quantity avoids
        // a division by zero.
        estoque[valueAt(rows, r, 1).toInt64()].push_back(
            {valueAt(rows, r, 0).toInt64(), quantidade, quantidade > 0 ? valueAt(rows, r, 3).toDouble() / quantidade : 0.0,
             valueAt(rows, r, 4).toDouble(), rtl::VarToStr(valueAt(rows, r, 5)).trimmed()});
    }
    return estoque;
}

// Orders of earlier loads are served first, and within a load in order of entry.
std::vector<Demanda> leDemandas(SqliteConnection& connection, const Variant& empresa)
{
    // The sort decides who gets scarce stock. A limit of 30 days on a load of day 100 gives day 70
    // as the oldest production date; a limit of null or 0 gives NULL, hence no date restriction.
    const db::ResultSet rows = runSql(connection, QStringLiteral(
        "SELECT ID_EMBARQUE_PEDIDOS_REST, SEQUENCIAL_PRODUTO, QUANTIDADE_PEDIDA,"
        "       DECODE(NVL(LIMITE_DATA_PRODUCAO, 0), 0, NULL, DATA_ROMANEIO - LIMITE_DATA_PRODUCAO),"
        "       SIF_BLOQUEADO"
        "  FROM ZEMAR_VEN.EMBARQUE_PEDIDOS_RESTRICAO_TMP"
        " WHERE CODIGO_EMPRESA = :EMPRESA"
        " ORDER BY DATA_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO"),
        {{QStringLiteral("EMPRESA"), empresa}});
    std::vector<Demanda> demandas;
    for (int r = 0; r < rows.rowCount; ++r) {
        Demanda d{valueAt(rows, r, 0).toInt64(), valueAt(rows, r, 1).toInt64(), valueAt(rows, r, 2).toDouble(), {}, {}};
        if (const Variant minima = valueAt(rows, r, 3); !minima.isNull())
            d.producaoMinima = minima.toDouble();
        // The blocked codes come as one comma-separated text: "12, 34" gives "12" and "34".
        // Without the trim the second would keep its blank and never match.
        for (const QString& sif : rtl::VarToStr(valueAt(rows, r, 4)).split(u',', Qt::SkipEmptyParts))
            d.sifsRecusados.insert(sif.trimmed());
        demandas.push_back(std::move(d));
    }
    return demandas;
}

// The oldest date itself is still accepted: with a minimum of day 70, stock of day 70 passes and
// stock of day 69 does not.
bool aceita(const Demanda& demanda, const Estoque& estoque)
{
    if (demanda.producaoMinima && estoque.producao < *demanda.producaoMinima)
        return false;
    return !demanda.sifsRecusados.contains(estoque.sif);
}

// One pass without going back: what a line takes is never returned for a later one. With groups of
// 20 and 40 boxes, a first line of 30 takes 20 and 10, and a second of 25 takes its boxes from the
// second group, leaving 5. A line that cannot be filled gets what there is, without an error.
void aloca(SqliteConnection& connection, const std::vector<Demanda>& demandas, QHash<qint64, std::vector<Estoque>>& estoque)
{
    for (const Demanda& demanda : demandas) {
        double falta = demanda.quantidade;
        auto grupos = estoque.find(demanda.produto);
        // A product without stock leaves its demand row in place with no allocation row.
        if (grupos == estoque.end())
            continue;
        for (Estoque& grupo : *grupos) {
            if (falta <= 0)
                break;
            // Goes on to the next group instead of stopping, because newer stock or another
            // inspection service may still suit this client. The refused group keeps its balance
            // for later lines.
            if (grupo.saldo <= 0 || !aceita(demanda, grupo))
                continue;
            const double alocada = std::min(falta, grupo.saldo);
            grupo.saldo -= alocada;
            grupo.alterado = true;
            falta -= alocada;
            // One row per group drawn on, so a line may have several. The weight is an estimate
            // from the group's average, rounded to three decimals: 7 units of 12.3456 give 86.419.
            runSql(connection, QStringLiteral(
                "INSERT INTO ZEMAR_VEN.ESTOQUE_ALOCADO_EMBARQUE_TMP"
                "       (ID_EMBARQUE_PEDIDOS_REST, ID_ESTOQUE_PRODUTO_PEDIDO, QUANTIDADE_ALOCADA, PESO_ALOCADO, RESTRICAO)"
                " VALUES (:DEMANDA, :ESTOQUE, :QUANTIDADE, :PESO, :RESTRICAO)"),
                {{QStringLiteral("DEMANDA"), Variant(demanda.id)}, {QStringLiteral("ESTOQUE"), Variant(grupo.id)},
                 {QStringLiteral("QUANTIDADE"), Variant(alocada)},
                 {QStringLiteral("PESO"), Variant(std::round(alocada * grupo.pesoPorUnidade * 1000.0) / 1000.0)},
                 {QStringLiteral("RESTRICAO"), Variant(demanda.restrita() ? 1 : 0)}});
        }
    }
    // Balances are written after all lines are served, once per group however many lines drew on
    // it. Untouched groups already hold the right value from gravaEstoque.
    for (const std::vector<Estoque>& grupos : std::as_const(estoque))
        for (const Estoque& grupo : grupos)
            if (grupo.alterado)
                runSql(connection, QStringLiteral(
                    "UPDATE ZEMAR_VEN.ESTOQUE_PRODUTO_PEDIDO_TMP SET QUANTIDADE_SALDO = :SALDO"
                    " WHERE ID_ESTOQUE_PRODUTO_PEDIDO = :ID"),
                    {{QStringLiteral("SALDO"), Variant(grupo.saldo)}, {QStringLiteral("ID"), Variant(grupo.id)}});
}

// Parameters: company, first and last load date, then an order and a product that narrow the
// run (0 for all). The work tables keep the result until the company's next run.
Variant calculaEstoqueEmbarque(RoutineContext& context, const std::vector<Variant>& args)
{
    const Variant empresa = args.empty() ? Variant::null() : args[0];
    if (empresa.isNull() || empresa.isEmpty())
        throw db::EDatabaseError(QStringLiteral("ORA-20003: Empresa não informada para o cálculo do estoque de embarque."));
    // The size is tested first, so args[1] and args[2] exist when they are read. Both argument
    // checks come before any deletion, so a refused call leaves the previous result in place.
    if (args.size() < 3 || args[1].isNull() || args[2].isNull() || args[1].isEmpty() || args[2].isEmpty())
        throw db::EDatabaseError(QStringLiteral("ORA-20004: Período não informado para o cálculo do estoque de embarque."));
    SqliteConnection& connection = context.connection();
    // The three work tables change together or not at all: a failure halfway must not leave an
    // allocation without its stock rows for the summary to read.
    db::sqlite::Savepoint savepoint(connection.handle(), "ERP_CALCULA_ESTOQUE");
    limpaTrabalho(connection, empresa);
    gravaDemandas(connection, empresa, comoData(args[1]), comoData(args[2]), filtro(args, 3), filtro(args, 4));
    gravaEstoque(connection, empresa);
    QHash<qint64, std::vector<Estoque>> estoque = leEstoque(connection, empresa);
    aloca(connection, leDemandas(connection, empresa), estoque);
    // Reached only when no step has thrown.
    savepoint.release();
    return {};
}

}  // namespace

// The routine keeps no state between calls; its results live in the work tables of the connection
// that runs it.
void registerCalculaEstoqueEmbarque(db::sqlite::SqliteConnection& connection)
{
    connection.routines().addProcedure(QStringLiteral("ZEMAR_VEN.CALCULA_ESTOQUE_EMBARQUE"), calculaEstoqueEmbarque);
}

}  // namespace erp
