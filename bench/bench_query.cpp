// Every report opens a query and reads all of its rows; the component's cost over SQLite's own
// stepping should stay small. Both sides run the same statement on the same 100,000 rows of six
// columns; the component also builds its fields' values (texts as UTF-16, dates as day counts),
// which is the work any caller of the bare loop would do next.
#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Engine.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/Translator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 100'000;
const char* const kStatement = "select ID, VALOR, NOME, DATA, QTDE, OBS from BENCH";

struct Fixture {
    db::DatabaseHandle* handle = nullptr;
    db::Database database;

    Fixture()
    {
        handle = db::Engine::instance().OpenDatabase(QStringLiteral("ORACLE"), {QStringLiteral("SERVER NAME=:memory:")});
        database.SetDatabaseName(QStringLiteral("Bench"));
        database.SetHandle(handle);
        handle->sqlite()->executeRaw(QStringLiteral(
            "CREATE TABLE BENCH (ID INTEGER, VALOR NUMBER, NOME VARCHAR2(40), DATA DATE, QTDE INTEGER, OBS VARCHAR2(60));"
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
            " INSERT INTO BENCH SELECT I, I * 1.25, 'Cliente ' || I, 45000 + I % 400 + (I % 3) * 0.25, I % 17,"
            " CASE WHEN I % 5 = 0 THEN NULL ELSE 'Carga ' || (I % 97) || ' frigorifico' END FROM N;")
                                         .arg(kRows));
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_QueryOpenAndRead(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        db::Query q(QStringLiteral("Bench"));
        q.SQL().Add(QString::fromLatin1(kStatement));
        q.Open();
        db::Field& id = q.Fields(0);
        db::Field& valor = q.Fields(1);
        db::Field& nome = q.Fields(2);
        db::Field& data = q.Fields(3);
        db::Field& qtde = q.Fields(4);
        db::Field& obs = q.Fields(5);
        double sum = 0;
        qsizetype chars = 0;
        for (; !q.Eof(); q.Next()) {
            sum += id.AsInteger() + valor.AsFloat() + data.AsDateTime() + qtde.AsInteger();
            chars += nome.AsString().size() + obs.AsString().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

void BM_BareSqliteStep(benchmark::State& state)
{
    db::sqlite::SqliteConnection& connection = *fixture().handle->sqlite();
    // What the driver really runs: the translator's SQLite text of the same statement.
    const QByteArray sql = db::sqlite::Translator(connection).translate(QString::fromLatin1(kStatement)).statements.at(0).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(connection.handle(), sql.constData(), -1, &stmt, nullptr);
        double sum = 0;
        long chars = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sum += sqlite3_column_int64(stmt, 0) + sqlite3_column_double(stmt, 1) + sqlite3_column_double(stmt, 3)
                   + sqlite3_column_int64(stmt, 4);
            sqlite3_column_text(stmt, 2);
            sqlite3_column_text(stmt, 5);
            chars += sqlite3_column_bytes(stmt, 2) + sqlite3_column_bytes(stmt, 5);
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

BENCHMARK(BM_QueryOpenAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqliteStep)->Unit(benchmark::kMillisecond);

// Collects the time of every run of each side, so that the ratio of the medians can be printed
// (use --benchmark_repetitions=N on a shared machine: the median is the least disturbed figure).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                (run.benchmark_name().find("BM_QueryOpenAndRead") == 0 ? component : bare)
                    .push_back(run.real_accumulated_time / double(run.iterations));
    }
    std::vector<double> component, bare;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!reporter.component.empty() && !reporter.bare.empty())
        std::printf("Query component / bare sqlite3_step (medians): %.2fx (target at most 1.5x)\n",
                    median(reporter.component) / median(reporter.bare));
    benchmark::Shutdown();
    return 0;
}
