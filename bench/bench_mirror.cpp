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
//
// BM_MirrorDatabaseSplit takes the database's share apart, and BM_TwoClerksAtOnce runs the
// host's mirror command in two processes on one database at once beside one alone.
#include "db/Database.h"
#include "db/DatabaseHandle.h"
#include "db/Param.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "db/sqlite/Translator.h"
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
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sqlite3.h>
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

// The process-wide set-up, made by the first benchmark that runs.
Setup& setup()
{
    static int argc = 1;
    static char name[] = "bench_mirror";
    static char* argv[] = {name, nullptr};
    // Nothing is shown: the run needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    static Setup instance;
    return instance;
}

// The statements of one traced print run.
const std::vector<Recorded>& recordedRun()
{
    static const std::vector<Recorded> statements = [] {
        const QString traceFile = setup().dir.filePath(QStringLiteral("trace.sql"));
        qputenv("ZEMAR_SQL_TRACE", traceFile.toLocal8Bit());
        setup().print();
        qunsetenv("ZEMAR_SQL_TRACE");
        return recordedStatements(traceFile);
    }();
    return statements;
}

void BM_TervinaMirrors(benchmark::State& state)
{
    Setup& setup = ::setup();
    if (int(setup.invoices.size()) != kInvoices) {
        state.SkipWithError("the demo database has fewer invoices than the run needs");
        return;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        setup.print();
    const double run = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / double(state.iterations());

    const std::vector<Recorded>& statements = recordedRun();

    state.counters["s_per_invoice"] = benchmark::Counter(
        kInvoices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["statements"] = double(statements.size());
    state.counters["db_share"] = replay(setup.session->Handle(), statements) / run;
}
BENCHMARK(BM_TervinaMirrors)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Binds the recorded values by name, as the driver does.
void bindRecorded(sqlite3_stmt* stmt, const std::vector<db::Param>& params)
{
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const QLatin1StringView name(sqlite3_bind_parameter_name(stmt, i) + 1);
        for (const db::Param& p : params) {
            if (p.Name().compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const rtl::Variant& v = p.Value();
            if (v.isNull() || (v.isText() && v.toString().isEmpty()))
                sqlite3_bind_null(stmt, i);
            else if (p.DataType() == db::FieldType::Integer)
                sqlite3_bind_int64(stmt, i, v.toInt64());
            else if (p.DataType() == db::FieldType::Float || p.DataType() == db::FieldType::Date)
                sqlite3_bind_double(stmt, i, v.toDouble());
            else
                sqlite3_bind_text(stmt, i, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
    }
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Where the database time of a print run goes: the statements of a traced run, run again stage
// by stage on the same session. Counters, in microseconds per invoice:
//   lookup   finding each statement's translation, as a query asks for it (whether it returns
//            rows, then the translation itself)
//   prepare  compiling the SQLite texts
//   step     SQLite's own work: binding the values and stepping through every row
//   driver   the driver's whole run of the statements (lookup, compiling unless a compiled
//            statement is reused, step, reading the values into the result set)
//   query    the same through query components (parameters, fields, the monitor's check)
// What the driver spends beyond lookup, prepare and step is the conversion of the values.
void BM_MirrorDatabaseSplit(benchmark::State& state)
{
    Setup& setup = ::setup();
    const std::vector<Recorded>& recorded = recordedRun();
    db::sqlite::SqliteConnection& connection = *setup.session->Handle()->sqlite();
    db::sqlite::Translator translator(connection);
    std::vector<db::sqlite::Translation> translations;
    std::vector<std::vector<db::Param>> params(recorded.size());
    std::vector<std::vector<const db::Param*>> bound(recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) {
        translations.push_back(translator.translate(recorded[i].text));
        for (const auto& [name, value] : recorded[i].params) {
            params[i].emplace_back(name);
            params[i].back().SetValue(value);
        }
        for (const db::Param& p : params[i])
            bound[i].push_back(&p);
    }

    double lookup = 0, prepare = 0, step = 0, driver = 0, query = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const Recorded& r : recorded) {
            connection.returnsRows(r.text);
            if (r.query)
                connection.returnsRows(r.text);
        }
        lookup += millisecondsSince(start);

        for (size_t i = 0; i < recorded.size(); ++i) {
            for (const QString& sql : translations[i].statements) {
                const QByteArray utf8 = sql.toUtf8();
                sqlite3_stmt* stmt = nullptr;
                start = std::chrono::steady_clock::now();
                sqlite3_prepare_v3(connection.handle(), utf8.constData(), int(utf8.size()), 0, &stmt, nullptr);
                prepare += millisecondsSince(start);
                if (!stmt)
                    continue;
                start = std::chrono::steady_clock::now();
                bindRecorded(stmt, params[i]);
                while (sqlite3_step(stmt) == SQLITE_ROW) {
                }
                step += millisecondsSince(start);
                sqlite3_finalize(stmt);
            }
        }

        start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < recorded.size(); ++i) {
            db::ResultSet result;
            connection.run(recorded[i].text, bound[i], result);
        }
        driver += millisecondsSince(start);

        query += replay(setup.session->Handle(), recorded);
    }
    const double perInvoice = 1000.0 / double(state.iterations() * kInvoices);  // ms per run -> us per invoice
    state.counters["lookup_us"] = lookup * perInvoice;
    state.counters["prepare_us"] = prepare * perInvoice;
    state.counters["step_us"] = step * perInvoice;
    state.counters["driver_us"] = driver * perInvoice;
    state.counters["query_us"] = query * perInvoice;
    state.counters["statements"] = double(recorded.size());
}
BENCHMARK(BM_MirrorDatabaseSplit)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Billing clerks at two machines, each printing 1,000 mirrors into a file with the host's
// mirror command, on one database at once; and one of them alone. Seconds per run of 1,000
// invoices (the whole program: start, plug-in, printing, end).
void BM_TwoClerksAtOnce(benchmark::State& state)
{
    Setup& setup = ::setup();
    QStringList invoices;
    for (const qint64 invoice : setup.invoices)
        invoices << QString::number(invoice);
    const int clerks = int(state.range(0));
    const auto arguments = [&](int clerk) {
        return QStringList{QStringLiteral("mirror"), QStringLiteral("--db"), setup.dir.filePath(QStringLiteral("demo.db")),
                           QStringLiteral("--layout"), QStringLiteral("tervina"), QStringLiteral("--invoices"),
                           invoices.join(u','), QStringLiteral("--output"),
                           setup.dir.filePath(QStringLiteral("clerk%1.txt").arg(clerk))};
    };
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int clerk = 0; clerk < clerks; ++clerk) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(QStringLiteral(ZEMAR_HOST), arguments(clerk));
        }
        for (auto& process : running) {
            process->waitForFinished(-1);
            if (process->exitCode() != 0)
                state.SkipWithError(process->readAllStandardError().constData());
        }
    }
}
BENCHMARK(BM_TwoClerksAtOnce)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
