// The billing office's big run: 1,000 demo invoices printed as Tervina mirrors into a text
// file, the way the host prints them: the plug-in loaded and lent the host's session, the
// invoices written under key 1, the host's window handed to the layout's entry point.
//
// Counters: seconds per invoice, and the share of a run spent in the database. For the share,
// one more run goes with the engine's SQL monitor on (ZEMAR_SQL_TRACE), which records every
// statement with its parameters; those statements are then run again alone, in the same order
// on the same session, and their time is divided by that of an ordinary run. The monitor's own
// timings are not used: writing thousands of records slows the traced run and its statements
// alike. The rest of a run is the layout, the text printer and the output file.
#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Query.h"
#include "erp/demo/DemoDatabase.h"
#include "host/EspelhoLayouts.h"
#include "host/HostSession.h"
#include "host/HostSettings.h"
#include "host/MirrorWindow.h"
#include "host/PluginLoader.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"
#include "vcl/DialogProvider.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kInvoices = 1000;

struct Setup {
    QTemporaryDir dir;
    std::unique_ptr<host::HostSession> session;
    std::unique_ptr<host::PluginLoader> plugin;
    std::vector<qint64> invoices;

    Setup()
    {
        // Scale 9 gives company 1 a little over 1,000 issued invoices.
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        erp::DemoOptions options;
        options.scale = 9;
        options.anchor = QDate(2026, 12, 15);
        options.rolePassword = host::rolePassword();
        erp::generateDemoDatabase(file, options);
        session = std::make_unique<host::HostSession>(file, erp::demoUserName(), 1);
        plugin = std::make_unique<host::PluginLoader>();
        plugin->Load(QStringLiteral(ZEMARLIB));
        session->Lend(*plugin, std::nullopt);
        invoices = firstInvoices();

        vcl::DialogProvider::UnattendedAnswers answers;
        answers.outputFile = dir.filePath(QStringLiteral("espelhos.txt"));
        vcl::DialogProvider::instance().SetUnattended(answers);
    }

    std::vector<qint64> firstInvoices()
    {
        db::Database database;
        database.SetDatabaseName(QStringLiteral("BENCH"));
        database.SetHandle(session->Handle());
        db::Query query(database.DatabaseName());
        query.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA"
                                           " WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'N' ORDER BY NOTA_SAIDA"));
        query.Open();
        std::vector<qint64> ids;
        for (; !query.Eof() && int(ids.size()) < kInvoices; query.Next())
            ids.push_back(query.Fields(0).AsInteger());
        return ids;
    }

    // One print run of every invoice, as the host's mirror command makes it.
    void print()
    {
        host::MirrorWindow mirror(*session, *plugin);
        mirror.window()->ImprimeNotas(invoices, host::layoutsDoPlugin(*plugin).front());
    }
};

// A statement as the monitor recorded it, ready to run again.
struct Recorded {
    QString text;
    bool query = false;  // returned rows: Open, otherwise ExecSQL
    std::vector<std::pair<QString, rtl::Variant>> params;
};

rtl::Variant recordedValue(const QString& type, const QString& value)
{
    if (type == QLatin1String("Integer"))
        return rtl::Variant(value.toLongLong());
    if (type == QLatin1String("Float"))
        return rtl::Variant(value.toDouble());
    if (type == QLatin1String("Date"))
        return rtl::Variant::fromDate(rtl::fromQDateTime(QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    if (type == QLatin1String("String"))
        return rtl::Variant(value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    return rtl::Variant::null();
}

// The statements of the monitor's file that ran without error, in their order.
std::vector<Recorded> recordedStatements(const QString& file)
{
    QFile trace(file);
    if (!trace.open(QIODevice::ReadOnly))
        return {};
    std::vector<Recorded> statements;
    for (const QString& record : QString::fromUtf8(trace.readAll()).split(QStringLiteral("\n\n"))) {
        Recorded r;
        QStringList text;
        bool ran = false;
        for (const QString& line : record.split(u'\n')) {
            if (line.startsWith(QLatin1String("SQL: "))) {
                text << line.mid(5);
            } else if (line.startsWith(QLatin1String("PARAM: "))) {
                const QStringList parts = line.mid(7).split(u' ');
                r.params.emplace_back(parts.value(0), recordedValue(parts.value(1), parts.mid(2).join(u' ')));
            } else if (line.startsWith(QLatin1String("RESULT: "))) {
                ran = true;
                r.query = line.startsWith(QLatin1String("RESULT: rows="));
            }
        }
        if (!ran || text.isEmpty())
            continue;
        r.text = text.join(u'\n');
        statements.push_back(std::move(r));
    }
    return statements;
}

// Runs the statements on a component of the bench's own over the same session; milliseconds.
double replay(db::DatabaseHandle* handle, const std::vector<Recorded>& statements)
{
    db::Database database;
    database.SetDatabaseName(QStringLiteral("BENCH_REPLAY"));
    database.SetHandle(handle);
    const auto start = std::chrono::steady_clock::now();
    for (const Recorded& r : statements) {
        db::Query query(database.DatabaseName());
        query.SQL().SetText(r.text);
        for (const auto& [name, value] : r.params)
            query.ParamByName(name).SetValue(value);
        if (r.query)
            query.Open();
        else
            query.ExecSQL();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_TervinaMirrors(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_mirror";
    static char* argv[] = {name, nullptr};
    // Nothing is shown: the run needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    static Setup setup;
    if (int(setup.invoices.size()) != kInvoices) {
        state.SkipWithError("the demo database has fewer invoices than the run needs");
        return;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        setup.print();
    const double run = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / double(state.iterations());

    const QString traceFile = setup.dir.filePath(QStringLiteral("trace.sql"));
    qputenv("ZEMAR_SQL_TRACE", traceFile.toLocal8Bit());
    setup.print();
    qunsetenv("ZEMAR_SQL_TRACE");
    const std::vector<Recorded> statements = recordedStatements(traceFile);

    state.counters["s_per_invoice"] = benchmark::Counter(
        kInvoices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["statements"] = double(statements.size());
    state.counters["db_share"] = replay(setup.session->Handle(), statements) / run;
}
BENCHMARK(BM_TervinaMirrors)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
