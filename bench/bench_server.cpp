// The billing office on a database server: 1,000 demo invoices printed as Tervina mirrors the
// way the host prints them, on the embedded database file and on a private PostgreSQL server
// filled with the same demo; and clerks at several machines printing at once on the server.
//
// BM_ThousandMirrors/0 runs on the file, /1 on the server: the ratio of their times is what a
// clerk pays for the server. BM_ManifestOf20Loads/0 and /1 print the loading manifest of 20
// demo loads with the host's manifest command, the clerk's whole path from starting the program
// to the PDF, on the file and on the server. BM_ClerksOnServer/N starts N host processes that
// print 1,000 invoices between them (each its own share) with the mirror command; invoices_per_s
// is the office's throughput.
#include "db/Database.h"
#include "db/Query.h"
#include "erp/demo/DemoDatabase.h"
#include "erp/server/ServerDemo.h"
#include "host/EspelhoLayouts.h"
#include "host/HostSession.h"
#include "host/HostSettings.h"
#include "host/MirrorWindow.h"
#include "host/PluginLoader.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "support/PrivatePostgres.h"
#include "vcl/DialogProvider.h"

#include "OffscreenMain.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kInvoices = 1000;
const QString kClerkPassword = QStringLiteral("bench");

struct Setup {
    QTemporaryDir dir;
    PrivatePostgres server;
    QString file;
    QString clerk;  // the demo user's connection string
    std::vector<qint64> invoices;

    Setup()
    {
        // Scale 9 gives company 1 a little over 1,000 issued invoices.
        erp::DemoOptions options;
        options.scale = 9;
        options.anchor = QDate(2026, 12, 15);
        options.rolePassword = host::rolePassword();
        file = dir.filePath(QStringLiteral("demo.db"));
        erp::generateDemoDatabase(file, options);
        if (!server.Running())
            return;
        erp::generateServerDemoDatabase(server.ConnectionString(), options);
        server.Execute(QStringLiteral("CREATE ROLE zemar_demo LOGIN PASSWORD '%1' IN ROLE zemar_erp").arg(kClerkPassword));
        const QString passwords = dir.filePath(QStringLiteral("pgpass"));
        QFile pgpass(passwords);
        pgpass.open(QIODevice::WriteOnly);
        pgpass.write(QStringLiteral("*:*:*:zemar_demo:%1\n").arg(kClerkPassword).toUtf8());
        pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        pgpass.close();
        // Read by libpq in this process and in the hosts it starts.
        qputenv("PGPASSFILE", passwords.toLocal8Bit());
        clerk = server.ConnectionString(QStringLiteral("zemar_demo"));
    }

    QString database(bool onServer) const { return onServer ? clerk : file; }
};

// Made by the first benchmark that runs, inside the program's application.
Setup& setup()
{
    static Setup instance;
    return instance;
}

std::vector<qint64> firstInvoices(host::HostSession& session)
{
    db::Database database;
    database.SetDatabaseName(QStringLiteral("BENCH"));
    database.SetHandle(session.Handle());
    db::Query query(database.DatabaseName());
    query.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA"
                                       " WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'N' ORDER BY NOTA_SAIDA"));
    query.Open();
    std::vector<qint64> ids;
    for (; !query.Eof() && int(ids.size()) < kInvoices; query.Next())
        ids.push_back(query.Fields(0).AsInteger());
    return ids;
}

void BM_ThousandMirrors(benchmark::State& state)
{
    Setup& setup = ::setup();
    const bool onServer = state.range(0) == 1;
    if (onServer && !setup.server.Running()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    host::HostSession session(setup.database(onServer), erp::demoUserName(), 1);
    host::PluginLoader plugin;
    plugin.Load(QStringLiteral(ZEMARLIB));
    session.Lend(plugin, std::nullopt);
    const std::vector<qint64> invoices = firstInvoices(session);
    if (int(invoices.size()) != kInvoices) {
        state.SkipWithError("the demo database has fewer invoices than the run needs");
        return;
    }
    vcl::DialogProvider::UnattendedAnswers answers;
    answers.outputFile = setup.dir.filePath(onServer ? QStringLiteral("servidor.txt") : QStringLiteral("arquivo.txt"));
    vcl::DialogProvider::instance().SetUnattended(answers);

    for (auto _ : state) {
        host::MirrorWindow mirror(session, plugin);
        mirror.window()->ImprimeNotas(invoices, host::layoutsDoPlugin(plugin).front());
    }
    state.counters["s_per_invoice"] = benchmark::Counter(
        kInvoices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandMirrors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Twenty loads of company 1 with orders, the latest first, as a clerk picks a fortnight's loads.
QStringList twentyLoads(const QString& file)
{
    host::HostSession session(file, erp::demoUserName(), 1);
    db::Database database;
    database.SetDatabaseName(QStringLiteral("BENCH"));
    database.SetHandle(session.Handle());
    db::Query query(database.DatabaseName());
    query.SQL().SetText(QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = 1"
                                       " AND EXISTS (SELECT 1 FROM ZEMAR_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO ="
                                       " R.SEQUENCIAL_ROMANEIO) ORDER BY R.DATA DESC, R.SEQUENCIAL_ROMANEIO"));
    query.Open();
    QStringList loads;
    for (; !query.Eof() && loads.size() < 20; query.Next())
        loads << query.Fields(0).AsString();
    return loads;
}

void BM_ManifestOf20Loads(benchmark::State& state)
{
    Setup& setup = ::setup();
    const bool onServer = state.range(0) == 1;
    if (onServer && !setup.server.Running()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    const QStringList loads = twentyLoads(setup.file);
    const QString output = setup.dir.filePath(onServer ? QStringLiteral("servidor.pdf") : QStringLiteral("arquivo.pdf"));
    for (auto _ : state) {
        QProcess manifest;
        manifest.start(QStringLiteral(ZEMAR_HOST),
                       {QStringLiteral("manifest"), QStringLiteral("--db"), setup.database(onServer), QStringLiteral("--loads"),
                        loads.join(u','), QStringLiteral("--shipped"), QStringLiteral("--unshipped"),
                        QStringLiteral("--output"), output});
        manifest.waitForFinished(-1);
        if (manifest.exitCode() != 0)
            state.SkipWithError(manifest.readAllStandardError().constData());
    }
    state.counters["loads"] = double(loads.size());
}
BENCHMARK(BM_ManifestOf20Loads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_ClerksOnServer(benchmark::State& state)
{
    Setup& setup = ::setup();
    if (!setup.server.Running()) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    const int clerks = int(state.range(0));
    QStringList invoices;
    {
        host::HostSession session(setup.file, erp::demoUserName(), 1);
        for (const qint64 invoice : firstInvoices(session))
            invoices << QString::number(invoice);
    }
    const qsizetype share = (invoices.size() + clerks - 1) / clerks;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (int clerk = 0; clerk < clerks; ++clerk) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(QStringLiteral(ZEMAR_HOST),
                                  {QStringLiteral("mirror"), QStringLiteral("--db"), setup.clerk, QStringLiteral("--layout"),
                                   QStringLiteral("tervina"), QStringLiteral("--invoices"),
                                   invoices.mid(clerk * share, share).join(u','), QStringLiteral("--output"),
                                   setup.dir.filePath(QStringLiteral("clerk%1.txt").arg(clerk))});
        }
        for (auto& process : running) {
            process->waitForFinished(-1);
            if (process->exitCode() != 0)
                state.SkipWithError(process->readAllStandardError().constData());
        }
    }
    state.counters["invoices_per_s"] =
        benchmark::Counter(double(invoices.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ClerksOnServer)->Arg(1)->Arg(8)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
