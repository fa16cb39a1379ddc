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
#include "Median.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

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
            " CASE WHEN I % 5 = 0 THEN NULL ELSE 'Carga ' || (I % 97) || ' frigorifico' END FROM N;"
            "CREATE INDEX BENCH_ID ON BENCH (ID);")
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

// A statement as the mirrors run them, one or two per invoice: a few rows found by a key, read
// field by field, the same query opened again and again with the next key.
const char* const kKeyed = "select ID, VALOR, NOME, DATA, QTDE, OBS from BENCH where ID between :DE and :ATE order by ID";
constexpr int kKeyedRows = 8;

void BM_KeyedStatementThroughQuery(benchmark::State& state)
{
    fixture();
    db::Query q(QStringLiteral("Bench"));
    q.SQL().Add(QString::fromLatin1(kKeyed));
    int key = 1;
    double sum = 0;
    for (auto _ : state) {
        q.Close();
        q.ParamByName(QStringLiteral("DE")).SetAsInteger(key);
        q.ParamByName(QStringLiteral("ATE")).SetAsInteger(key + kKeyedRows - 1);
        q.Open();
        for (; !q.Eof(); q.Next())
            sum += q.FieldByName(QStringLiteral("ID")).AsInteger() + q.FieldByName(QStringLiteral("VALOR")).AsFloat()
                   + q.FieldByName(QStringLiteral("DATA")).AsDateTime() + q.FieldByName(QStringLiteral("QTDE")).AsInteger()
                   + double(q.FieldByName(QStringLiteral("NOME")).AsString().size() + q.FieldByName(QStringLiteral("OBS")).AsString().size());
        key = key % (kRows - kKeyedRows) + kKeyedRows;
    }
    benchmark::DoNotOptimize(sum);
}

void BM_KeyedStatementBindAndStep(benchmark::State& state)
{
    db::sqlite::SqliteConnection& connection = *fixture().handle->sqlite();
    const QByteArray sql = db::sqlite::Translator(connection).translate(QString::fromLatin1(kKeyed)).statements.at(0).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(connection.handle(), sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    int key = 1;
    double sum = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(stmt, 1, key);
        sqlite3_bind_int64(stmt, 2, key + kKeyedRows - 1);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            sum += double(sqlite3_column_int64(stmt, 0)) + sqlite3_column_double(stmt, 1) + sqlite3_column_double(stmt, 3)
                   + double(sqlite3_column_int64(stmt, 4));
            sqlite3_column_text(stmt, 2);
            sqlite3_column_text(stmt, 5);
            sum += sqlite3_column_bytes(stmt, 2) + sqlite3_column_bytes(stmt, 5);
        }
        sqlite3_reset(stmt);
        key = key % (kRows - kKeyedRows) + kKeyedRows;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_KeyedStatementThroughQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyedStatementBindAndStep)->Unit(benchmark::kMicrosecond);

// Collects the time of every run of each benchmark, so that the ratios of the medians can be
// printed (use --benchmark_repetitions=N on a shared machine: the median is the least disturbed
// figure).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The processor's time: on a shared machine the waits for it are not the code's.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.run_name.function_name].push_back(run.cpu_accumulated_time / double(run.iterations));
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.cpu_accumulated_time / double(run.iterations);
        }
    }
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, double> medians;  // with --benchmark_report_aggregates_only
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto timeOf = [&](const std::string& name) {
        return reporter.times.count(name) ? median(reporter.times[name]) : reporter.medians[name];
    };
    const auto ratio = [&](const char* component, const char* bare, const char* what, double aim) {
        if (timeOf(component) > 0 && timeOf(bare) > 0)
            std::printf("%s (medians of the processor's time): %.2fx (aim at most %.1fx)\n", what,
                        timeOf(component) / timeOf(bare), aim);
    };
    ratio("BM_QueryOpenAndRead", "BM_BareSqliteStep", "100,000 rows: Query component / bare sqlite3_step", 1.2);
    ratio("BM_KeyedStatementThroughQuery", "BM_KeyedStatementBindAndStep",
          "A keyed statement: Query component / SQLite's bind and step", 1.3);
    benchmark::Shutdown();
    return 0;
}
