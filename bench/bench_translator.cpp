// Translation of the manifest query (the longest statement of the library, about 80 lines):
// from the cache, and a first translation (tokens, tree, rewrite, emit).

#include "db/sqlite/Catalog.h"
#include "db/sqlite/Translator.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// What the manifest query needs of the catalog: its tables exist, R.DATA is a date, its
// package functions are functions.
class BenchCatalog : public db::sqlite::Catalog {
public:
    bool hasTable(const QString& table) const override { return table.startsWith(QLatin1String("ZEMAR")); }
    db::sqlite::ColumnType columnType(const QString& table, const QString& column) const override
    {
        if (column.startsWith(QLatin1String("DATA")))
            return db::sqlite::ColumnType::Date;
        return table.isEmpty() ? db::sqlite::ColumnType::Unknown : db::sqlite::ColumnType::Number;
    }
    db::sqlite::RoutineInfo routine(const QString& name) const override
    {
        db::sqlite::RoutineInfo info;
        if (name.contains(QLatin1String(".PKG_")))
            info.kind = db::sqlite::RoutineKind::Function;
        return info;
    }
};

const QString& manifestQuery()
{
    static const QString text = QString::fromUtf8(R"SQL(SELECT /*PRG #325*/
       V2.*,
       decode(V2.CODIGO_UNIDADE_MEDIDA,'KG',V2.PESO,V2.QUANTIDADE) QUANTIDADE_EXIBIR,
       (SELECT MAX(NS.NOTA_SAIDA) FROM ZEMAR_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_PEDIDO = V2.SEQUENCIAL_PEDIDO) MAIOR_NOTA
  FROM (
SELECT V.SEQUENCIAL_ROMANEIO, V.NUMERO_INVOICE, V.ID_ORDEM_VENDA, V.NUMERO_CONTAINER,
       DECODE(V.MODO_EMBARQUE, 'B', '(S/LEITOR)', '') TIPO_EMBARQUE,
       NVL(V.OBSERVACOES,' ') OBSERVACOES,
       V.DATA, V.QUANTIDADE_AGENTE, V.CODIGO_CLIENTE, V.SEQUENCIAL_PEDIDO, V.PEDIDO, V.EXPEDIDO,
       V.TEM_ITEM_LOTE, V.ORDEM_CARREGAMENTO,
       V.CODIGO_CLIENTE || ' - ' || V.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,
       TO_CHAR(V.CODIGO_PRODUTO) CODIGO_PRODUTO,
       SUBSTR(V.DESCRICAO_PRODUTO,1,38) DESCRICAO_PRODUTO,
       DECODE(DECODE(V.MODO_EMBARQUE,'L', DECODE(V.MODO_EMBARQUE,'L', V.EXPEDIDO, DECODE(NVL(V.QUANTIDADE_EXPEDIDO,0),0,0,1)), DECODE(NVL(V.QUANTIDADE_EXPEDIDO,0),0,0,1)),1, V.QUANTIDADE_EXPEDIDO,
       DECODE(V.TIPO_UNIDADE_MEDIDA, 'P', DECODE(V.PESO_LIQUIDO,0,0,V.QUANTIDADE/V.PESO_LIQUIDO), V.QUANTIDADE)) QUANTIDADE,
       DECODE(DECODE(V.MODO_EMBARQUE,'L', V.EXPEDIDO, DECODE(NVL(V.QUANTIDADE_PESO,0),0,0,1)),1, V.QUANTIDADE_PESO,
       DECODE(V.TIPO_UNIDADE_MEDIDA, 'P', V.QUANTIDADE, V.QUANTIDADE * V.PESO_LIQUIDO)) PESO,
       V.PESO_LIQUIDO, V.TIPO_UNIDADE_MEDIDA,
       DECODE(V.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P' , 'KG') CODIGO_UNIDADE_MEDIDA,
       V.OBSERVACAO_EXPEDICAO, V.SEQUENCIAL_ITEM_PEDIDO, V.AGENTE,
       V.ORDEM_CARREGAMENTO || DECODE(V.ORDEM_CARREGAMENTO, V.FUNDO, ' - FUNDO', V.PORTA, ' - PORTA', '') DESCRICAO_ORDEM_CARREGAMENTO,
       DECODE(V.LOCAL_EMBARQUE, 0, 'Local de Embarque Único', 'Local Embarque: ' || V.LOCAL_EMBARQUE) LOCAL_EMBARQUE_DEF,
       V.LOCAL_EMBARQUE,
       DECODE(V.QUANTIDADE_AGENTE, 1, P.CODIGO_REPRESENTANTE, 0) CODIGO_REPRESENTANTE,
       DECODE(V.QUANTIDADE_AGENTE, 1, P.CODIGO_REPRESENTANTE || ' - ' || P.NOME_FANTAZIA, 'DIVERSOS') NOME_FANTASIA_AGENTE,
       P.CIDADE CIDADE_AGENTE, P.UF UF_AGENTE, V.HABILITA_PEPS, V.CIDADE,
       NVL(V.TIPO_EMBALAGEM,'Outros') TIPO_EMBALAGEM,
       V.LIMITE_DATA_PRODUCAO,
       REPLACE(ZEMAR_FIN.PKG_CLIENTE.SIF_BLOQUEADO(V.ID_LINHA_CLIENTE),',',', ') SIF_BLOQUEADO,
       V.PLACA_VEICULO, V.UF_PLACA, V.ID_CAMPANHA_FIFO, V.OBS_PEDIDO
  FROM (
SELECT R.SEQUENCIAL_ROMANEIO, IV.NUMERO_INVOICE, O.ID_ORDEM_VENDA, CO.NUMERO_CONTAINER,
       I.MODO_EMBARQUE, R.OBSERVACOES, trunc(R.DATA) data,
       (SELECT COUNT(DISTINCT P2.CODIGO_REPRESENTANTE) FROM ZEMAR_VEN.PEDIDO P2, ZEMAR_FIN.REPRESENTANTE RP
         WHERE P2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND RP.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE) QUANTIDADE_AGENTE,
       (SELECT MIN(P2.CODIGO_REPRESENTANTE) FROM ZEMAR_VEN.PEDIDO P2, ZEMAR_FIN.REPRESENTANTE RP
         WHERE P2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND RP.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE) CODIGO_AGENTE,
       C.CODIGO_CLIENTE, C.NOME_FANTAZIA, C.CIDADE, P.SEQUENCIAL_PEDIDO,
       (SELECT COUNT(*) FROM ZEMAR_VEN.PEDIDO P3 WHERE P3.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND P3.SITUACAO NOT IN ('E','C')) PEDIDO,
       (SELECT COUNT(*) FROM ZEMAR_VEN.PEDIDO P3 WHERE P3.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND NOT EXISTS (SELECT 1 FROM ZEMAR_VEN.ITEM_PEDIDO I3
                            WHERE I3.SEQUENCIAL_PEDIDO = P3.SEQUENCIAL_PEDIDO AND I3.EXPEDIDO = 0)) EXPEDIDO,
       DECODE(I.EXPEDIDO, 1, (SELECT COUNT(*) FROM ZEMAR_VEN.ITEM_PEDIDO_LOTE IL
                               WHERE IL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO), 0) TEM_ITEM_LOTE,
       P.ORDEM_CARREGAMENTO, PR.CODIGO_PRODUTO, PR.DESCRICAO_PRODUTO,
       I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, I.TIPO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,
       replace(P.OBSERVACAO,chr(13),'') OBSERVACAO_EXPEDICAO,
       I.SEQUENCIAL_ITEM_PEDIDO,
       SUBSTR(ZEMAR_VEN.PKG_ROMANEIO.concatena_agente(R.SEQUENCIAL_ROMANEIO), 1, 250) AGENTE,
       (MIN(P.ORDEM_CARREGAMENTO) OVER()) FUNDO,
       (MAX(P.ORDEM_CARREGAMENTO) OVER()) PORTA,
       NVL(L.LOCAL_EMBARQUE,0) LOCAL_EMBARQUE, L.HABILITA_PEPS, EM.TIPO TIPO_EMBALAGEM,
       (SELECT LC.LIMITE_DATA_PRODUCAO FROM ZEMAR_VEN.LINHA_CLIENTE LC
         WHERE LC.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND LC.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA) LIMITE_DATA_PRODUCAO,
       (SELECT LC.ID_LINHA_CLIENTE FROM ZEMAR_VEN.LINHA_CLIENTE LC
         WHERE LC.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND LC.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA) ID_LINHA_CLIENTE,
       R.PLACA_VEICULO, R.UF_PLACA,
       (SELECT 'Campanha FIFO: ' || CF.ID_CAMPANHA_FIFO || ' (Dt.Prod: '
               || TO_CHAR(CFI.DATA_PRODUCAO_INICIAL,'DD/MM/YYYY') || ' a '
               || TO_CHAR(CFI.DATA_PRODUCAO_FINAL,'DD/MM/YYYY') || ')'
          FROM zemar_ven.campanha_fifo CF, zemar_ven.campanha_fifo_item CFI
         WHERE CF.ID_CAMPANHA_FIFO = I.ID_CAMPANHA_FIFO AND CFI.ID_CAMPANHA_FIFO = CF.ID_CAMPANHA_FIFO
           AND CFI.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO) ID_CAMPANHA_FIFO,
       P.OBSERVACAO OBS_PEDIDO
  FROM ZEMAR_VEN.LINHA L, ZEMAR_VEN.PRODUTO PR, ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_FIN.CLIENTE C,
       ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.CONTAINER CO, ZEMAR_VEN.INVOICE IV, ZEMAR_VEN.ORDEM_VENDA O,
       ZEMAR_VEN.ROMANEIO R, ZEMAR.CONFIG_ZEMAR CS, ZEMAR_VEN.EMBALAGEM EM
 WHERE L.SEQUENCIAL_LINHA    = PR.SEQUENCIAL_LINHA
   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND I.SEQUENCIAL_PEDIDO   = P.SEQUENCIAL_PEDIDO
   AND C.CODIGO_CLIENTE      = P.CODIGO_CLIENTE
   AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
   AND P.SEQUENCIAL_PEDIDO   = CO.SEQUENCIAL_PEDIDO(+)
   AND CO.ID_INVOICE         = IV.ID_INVOICE(+)
   AND IV.ID_ORDEM_VENDA     = O.ID_ORDEM_VENDA(+)
   AND PR.ID_EMBALAGEM       = EM.ID_EMBALAGEM(+)
   AND I.ROTULO              IS NULL
   AND P.SITUACAO NOT IN ('E','C')
   AND R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 0)
) V, ZEMAR_FIN.REPRESENTANTE P
 WHERE P.CODIGO_REPRESENTANTE = V.CODIGO_AGENTE
) V2
Order By Sequencial_Romaneio, 
         local_embarque, 
         tipo_embalagem, 
         ordem_carregamento,
         sequencial_pedido )SQL");
    return text;
}

void BM_TranslateCached(benchmark::State& state)
{
    BenchCatalog catalog;
    db::sqlite::Translator translator(catalog);
    const QString text = manifestQuery();
    translator.translate(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(&translator.translate(text));
}
BENCHMARK(BM_TranslateCached);

// Two cached statements asked in turn: every lookup hashes and compares the whole text, as
// when the driver builds the text anew for each call.
void BM_TranslateCachedByContent(benchmark::State& state)
{
    BenchCatalog catalog;
    db::sqlite::Translator translator(catalog);
    const QString texts[2] = {manifestQuery(), manifestQuery() + QStringLiteral(" ")};
    translator.translate(texts[0]);
    translator.translate(texts[1]);
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(&translator.translate(texts[k ^= 1]));
}
BENCHMARK(BM_TranslateCachedByContent);

void BM_TranslateFirst(benchmark::State& state)
{
    BenchCatalog catalog;
    const db::sqlite::Translator translator(catalog);
    const QString text = manifestQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(translator.translateUncached(text));
}
BENCHMARK(BM_TranslateFirst)->Unit(benchmark::kMicrosecond);

// A window left open for a working day: about 20,000 statements, each with its values in its
// text (a search dialog's condition, a load list), among them the window's own statement again
// and again. Counters: the translations held at the end, and the heap held by the whole day
// beyond what the first thousand statements took: a bounded cache keeps both flat.
void BM_TranslationCacheOverADay(benchmark::State& state)
{
    constexpr int kStatements = 20000;
    constexpr int kWarmUp = 1000;
    const QString daily = QStringLiteral("SELECT C.CODIGO_CLIENTE, C.NOME_FANTAZIA FROM ZEMAR_FIN.CLIENTE C"
                                         " WHERE C.CODIGO_CLIENTE = :CODIGO");
    size_t held = 0;
    double grown = 0;
    for (auto _ : state) {
        BenchCatalog catalog;
        db::sqlite::Translator translator(catalog);
        size_t afterWarmUp = 0;
        for (int i = 0; i < kStatements; ++i) {
            translator.translate(QStringLiteral("SELECT C.CODIGO_CLIENTE, C.NOME_FANTAZIA FROM ZEMAR_FIN.CLIENTE C"
                                                " WHERE UPPER(C.NOME_FANTAZIA) LIKE 'FRIGO%1%' ORDER BY 2")
                                     .arg(i));
            translator.translate(daily);
            if (i + 1 == kWarmUp)
                afterWarmUp = mallinfo2().uordblks;
        }
        held = translator.cacheSize();
        grown = double(mallinfo2().uordblks) - double(afterWarmUp);
    }
    state.counters["translations_held"] = double(held);
    state.counters["heap_growth_bytes"] = grown;
}
BENCHMARK(BM_TranslationCacheOverADay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
