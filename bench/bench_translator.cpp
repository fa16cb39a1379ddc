// Translation of the manifest query (the longest statement of the library, about 80 lines):
// from the cache, and a first translation (tokens, tree, rewrite, emit) for SQLite and for the
// PostgreSQL server.

#include "data/Recursos.h"
#include "db/oracle/Catalog.h"
#include "db/postgres/PostgresEmitter.h"
#include "db/sqlite/Translator.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// What the manifest query needs of the catalog: its tables exist, R.DATA is a date, its
// package functions are functions.
class BenchCatalog : public db::oracle::Catalog {
public:
    bool hasTable(const QString& table) const override { return table.startsWith(QLatin1String("ZEMAR")); }
    db::oracle::ColumnType columnType(const QString& table, const QString& column) const override
    {
        if (column.startsWith(QLatin1String("DATA")))
            return db::oracle::ColumnType::Date;
        return table.isEmpty() ? db::oracle::ColumnType::Unknown : db::oracle::ColumnType::Number;
    }
    db::oracle::RoutineInfo routine(const QString& name) const override
    {
        db::oracle::RoutineInfo info;
        if (name.contains(QLatin1String(".PKG_")))
            info.kind = db::oracle::RoutineKind::Function;
        return info;
    }
};

// The manifest's design text, as the form sets it before a print.
const QString& manifestQuery()
{
    static const QString text = TextoSQL(QStringLiteral("manifest/sql/Q_Relatorio.sql"));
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

void BM_TranslateFirstForTheServer(benchmark::State& state)
{
    BenchCatalog catalog;
    const db::oracle::Translator translator(catalog, db::postgres::PostgresEmitter::print);
    const QString text = manifestQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(translator.translateUncached(text));
}
BENCHMARK(BM_TranslateFirstForTheServer)->Unit(benchmark::kMicrosecond);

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
