// Clerks on a database server: the host's own commands, each a real process as a clerk runs it,
// on a private PostgreSQL cluster that demo-db filled, beside the same demo on an embedded
// database file. The server's pages must be the embedded ones byte for byte, also when eight
// clerks print at once; a server that goes away mid-print, a wrong password or a host that does
// not answer end in a clear error. Nothing here measures time: a hang is caught by the waits'
// limits, speed is the benchmarks' business.
#include "support/PrivatePostgres.h"
#include "report/Archive.h"
#include "report/PageDump.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const QString kAnchor = QStringLiteral("2026-12-15");
// The demo user's login on the test's own server; libpq reads it from the password file.
const QString kClerkPassword = QStringLiteral("senha-do-teste");

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// One clerk's print: the command without --db, and the file it writes.
struct Print {
    QStringList arguments;
    QString output;
};

class ServerHost : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        server = new PrivatePostgres;
        if (!server->Running())
            return;
        const Outcome embedded = host({QStringLiteral("demo-db"), file(), QStringLiteral("--anchor"), kAnchor});
        ASSERT_EQ(embedded.exitCode, 0) << embedded.err.toStdString();
        const Outcome served =
            host({QStringLiteral("demo-db"), server->ConnectionString(), QStringLiteral("--anchor"), kAnchor});
        ASSERT_EQ(served.exitCode, 0) << served.err.toStdString();
        // The demo's clerk sees every company; the regional seller only company 1, and may not
        // print the manifest.
        for (const char* role : {"zemar_demo", "zemar_vendas"})
            ASSERT_TRUE(server->Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE zemar_erp")
                                            .arg(QLatin1String(role), kClerkPassword)))
                << server->Error().toStdString();
        writePasswordFile(kClerkPassword);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        if (!server->Running())
            GTEST_SKIP() << "no PostgreSQL server: " << server->Error().toStdString();
    }

    static QString file() { return dir->filePath(QStringLiteral("demo.db")); }
    static QString clerk() { return server->ConnectionString(QStringLiteral("zemar_demo")); }
    static QString path(const QString& name) { return dir->filePath(name); }

    static void writePasswordFile(const QString& password)
    {
        QFile passwords(path(QStringLiteral("pgpass")));
        ASSERT_TRUE(passwords.open(QIODevice::WriteOnly | QIODevice::Truncate));
        passwords.write(QStringLiteral("*:*:*:zemar_demo:%1\n*:*:*:zemar_vendas:%1\n").arg(password).toUtf8());
        passwords.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    static std::unique_ptr<QProcess> start(const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGPASSFILE"), path(QStringLiteral("pgpass")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(ZEMAR_HOST), arguments);
        EXPECT_TRUE(process->waitForStarted(60000));
        return process;
    }
    static Outcome finish(QProcess& process)
    {
        // Far beyond any print of these sizes: a clerk still waiting by then is stuck.
        EXPECT_TRUE(process.waitForFinished(180000)) << "the host did not finish";
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    static Outcome host(const QStringList& arguments) { return finish(*start(arguments)); }

    // The first column of a statement's rows, read with the host's sql command.
    static QStringList column(const QString& database, const QString& statement)
    {
        const Outcome read = host({QStringLiteral("sql"), QStringLiteral("--db"), database, statement});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        QStringList values;
        const QStringList lines = read.out.split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < lines.size(); ++i)
            values << lines[i].section(u'\t', 0, 0);
        return values;
    }

    // The first column of a statement of the server's own catalog, read as its superuser.
    static QStringList superuser(const QString& statement)
    {
        QProcess psql;
        psql.start(QStandardPaths::findExecutable(QStringLiteral("psql")),
                   {QStringLiteral("-d"), server->ConnectionString(), QStringLiteral("-Atc"), statement});
        EXPECT_TRUE(psql.waitForFinished(60000));
        EXPECT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
        return QString::fromUtf8(psql.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // What a print wrote: text pages and printer bytes as they are, a report archive as the dump
    // of its pages. The Quintaro layout prints the time of printing, which is masked.
    static std::string written(const QString& output)
    {
        static const QRegularExpression minute(QStringLiteral("\\b\\d\\d:\\d\\d\\b"));
        if (output.endsWith(QLatin1String(".raf")))  // the manifest's footer prints the minute of printing
            return report::dumpPages(report::loadArchive(output)).replace(minute, QStringLiteral("hh:mm")).toStdString();
        if (output.endsWith(QLatin1String(".pdf")))
            return pdfText(output);
        QFile printed(output);
        if (!printed.open(QIODevice::ReadOnly))
            return "(not written)";
        static const QRegularExpression clock(QStringLiteral("\\b\\d\\d:\\d\\d:\\d\\d\\b"));
        return QString::fromLatin1(printed.readAll()).replace(clock, QStringLiteral("hh:mm:ss")).toLatin1().toStdString();
    }

    // The text of a PDF page by page, as pdftotext lays it out, with the time of issue masked.
    static std::string pdfText(const QString& pdf)
    {
        if (!QFile::exists(pdf))
            return "(not written)";
        QProcess text;
        text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        static const QRegularExpression clock(QStringLiteral("\\b\\d\\d:\\d\\d(:\\d\\d)?\\b"));
        return QString::fromUtf8(text.readAllStandardOutput()).replace(clock, QStringLiteral("hh:mm")).toStdString();
    }

    // Eight clerks' prints, each of its own invoices or loads of company 1: mirrors in the five
    // layouts, and manifests in text, printer bytes and the graphic report.
    static std::vector<Print> prints(const QString& tag)
    {
        const QStringList invoices = column(file(), QStringLiteral(
            "select SEQUENCIAL_NOTA_SAIDA from ZEMAR_MAT.NOTA_SAIDA where CODIGO_EMPRESA = 1 and SITUACAO = 'N'"
            " order by NOTA_SAIDA"));
        const QStringList loads = column(file(), QStringLiteral(
            "select R.SEQUENCIAL_ROMANEIO from ZEMAR_VEN.ROMANEIO R where R.CODIGO_EMPRESA = 1 and exists"
            " (select 1 from ZEMAR_VEN.PEDIDO P where P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"
            " order by R.SEQUENCIAL_ROMANEIO"));
        EXPECT_GE(invoices.size(), 15);
        EXPECT_GE(loads.size(), 6);
        if (invoices.size() < 15 || loads.size() < 6)
            return {};
        std::vector<Print> all;
        const QStringList layouts = {QStringLiteral("tervina"), QStringLiteral("zandorfeld"), QStringLiteral("pelor"),
                                     QStringLiteral("velmora"), QStringLiteral("quintaro")};
        for (int i = 0; i < 5; ++i) {
            const QString output = path(QStringLiteral("%1-espelho-%2.txt").arg(tag, layouts[i]));
            all.push_back({{QStringLiteral("mirror"), QStringLiteral("--layout"), layouts[i], QStringLiteral("--invoices"),
                            invoices.mid(3 * i, 3).join(u','), QStringLiteral("--output"), output},
                           output});
        }
        const QStringList endings = {QStringLiteral("txt"), QStringLiteral("prn"), QStringLiteral("raf")};
        for (int i = 0; i < 3; ++i) {
            const QString output = path(QStringLiteral("%1-romaneio-%2.%3").arg(tag).arg(i).arg(endings[i]));
            QStringList arguments = {QStringLiteral("manifest"), QStringLiteral("--loads"),
                                     loads.mid(2 * i, 2).join(u','), QStringLiteral("--shipped"),
                                     QStringLiteral("--unshipped")};
            arguments << (endings[i] == QLatin1String("raf") ? QStringLiteral("--output") : QStringLiteral("--matricial"))
                      << output;
            all.push_back({arguments, output});
        }
        return all;
    }

    static QStringList withDatabase(const QStringList& arguments, const QString& database)
    {
        QStringList full = arguments;
        full.insert(1, QStringLiteral("--db"));
        full.insert(2, database);
        return full;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline PrivatePostgres* server = nullptr;
};

TEST_F(ServerHost, printsTheSamePagesAsTheEmbeddedDatabaseAlsoWithEightClerksAtOnce)
{
    const std::vector<Print> embedded = prints(QStringLiteral("embutido"));
    const std::vector<Print> alone = prints(QStringLiteral("sozinho"));
    const std::vector<Print> together = prints(QStringLiteral("juntos"));
    ASSERT_EQ(embedded.size(), 8u);

    for (size_t i = 0; i < embedded.size(); ++i) {
        const Outcome done = host(withDatabase(embedded[i].arguments, file()));
        ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
        const Outcome served = host(withDatabase(alone[i].arguments, clerk()));
        ASSERT_EQ(served.exitCode, 0) << served.err.toStdString();
        EXPECT_EQ(written(alone[i].output), written(embedded[i].output)) << alone[i].arguments.join(u' ').toStdString();
    }

    std::vector<std::unique_ptr<QProcess>> clerks;
    for (const Print& print : together)
        clerks.push_back(start(withDatabase(print.arguments, clerk())));
    for (size_t i = 0; i < clerks.size(); ++i) {
        const Outcome done = finish(*clerks[i]);
        EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
        EXPECT_EQ(written(together[i].output), written(alone[i].output)) << together[i].arguments.join(u' ').toStdString();
    }

    // Every clerk left its key lists behind in its own session; a new session starts with none.
    EXPECT_EQ(column(clerk(), QStringLiteral("select count(*) from ZEMAR.CLAUSULA_IN")), QStringList{QStringLiteral("0")});
}

// A clerk's login on the server is his user of the ERP: a company he may not see and a window he
// may not print from are refused as on the embedded database, naming him.
TEST_F(ServerHost, aClerkPrintsOnlyForHisCompaniesAndWithHisRights)
{
    const QString seller = server->ConnectionString(QStringLiteral("zemar_vendas"));
    const QString invoice = column(file(), QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT.NOTA_SAIDA"
                                                          " WHERE CODIGO_EMPRESA = 2 ORDER BY NOTA_SAIDA")).value(0);
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString said;
    };
    const Case cases[] = {
        {"a mirror of another company", {"mirror", "--db", seller, "--company", "2", "--layout", "tervina", "--invoices", invoice,
                                          "--output", path(QStringLiteral("vendas.txt"))},
         1, QStringLiteral("company 2 is not among the companies of the user ZEMAR_VENDAS")},
        {"the manifest he may not print", {"manifest", "--db", seller, "--output", path(QStringLiteral("vendas.pdf"))}, 1,
         QStringLiteral("the user ZEMAR_VENDAS has no right to print from F_Rel_Expedicao")},
        {"his session on another company", {"check", "--db", seller, "--company", "2"}, 1,
         QStringLiteral("company 2 is not among the companies of the user ZEMAR_VENDAS")},
        {"his session on his company", {"check", "--db", seller}, 0, QStringLiteral("user: ZEMAR_VENDAS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome result = host(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_TRUE((c.exitCode == 0 ? result.out : result.err).contains(c.said)) << result.out.toStdString() << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("vendas.txt"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("vendas.pdf"))));
}

// Every load of the demo's three companies, graphic and dot-matrix, a shipping summary, and 120
// invoices in the five layouts: the same bytes on both databases.
// Among them are the weight items whose units come out half way at the second decimal (load 5051
// of company 1: 102.3 kg of LOMBO SUINO RESFRIADO at 20 kg a box is 5.115, Oracle's 5,12) and
// company 2's load 5071 with a weight item of a product without net weight.
TEST_F(ServerHost, printsEveryDemoLoadAndAHundredInvoicesAsTheEmbeddedDatabaseDoes)
{
    std::vector<Print> all;
    for (const QString& company : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        const QStringList loads = column(file(), QStringLiteral(
            "select R.SEQUENCIAL_ROMANEIO from ZEMAR_VEN.ROMANEIO R where R.CODIGO_EMPRESA = %1 and exists"
            " (select 1 from ZEMAR_VEN.PEDIDO P where P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"
            " order by R.SEQUENCIAL_ROMANEIO").arg(company));
        ASSERT_GE(loads.size(), 2) << "company " << company.toStdString();
        const QStringList manifest = {QStringLiteral("manifest"), QStringLiteral("--company"), company,
                                      QStringLiteral("--loads"), loads.join(u','), QStringLiteral("--shipped"),
                                      QStringLiteral("--unshipped")};
        all.push_back({manifest + QStringList{QStringLiteral("--matricial"), QStringLiteral("empresa%1.prn").arg(company)},
                       QStringLiteral("empresa%1.prn").arg(company)});
        all.push_back({manifest + QStringList{QStringLiteral("--output"), QStringLiteral("empresa%1.raf").arg(company)},
                       QStringLiteral("empresa%1.raf").arg(company)});
    }
    all.push_back({{QStringLiteral("manifest"), QStringLiteral("--company"), QStringLiteral("2"), QStringLiteral("--loads"),
                    QStringLiteral("5071,5067"), QStringLiteral("--shipped"), QStringLiteral("--unshipped"),
                    QStringLiteral("--output"), QStringLiteral("retalho.raf"), QStringLiteral("--summary"),
                    QStringLiteral("resumo.pdf")},
                   QStringLiteral("retalho.raf")});
    all.push_back({{}, QStringLiteral("resumo.pdf")});  // written by the one above
    const QStringList invoices = column(file(), QStringLiteral(
        "select SEQUENCIAL_NOTA_SAIDA from ZEMAR_MAT.NOTA_SAIDA where CODIGO_EMPRESA = 1 order by NOTA_SAIDA"));
    ASSERT_GE(invoices.size(), 120);
    const QStringList layouts = {QStringLiteral("tervina"), QStringLiteral("zandorfeld"), QStringLiteral("pelor"),
                                 QStringLiteral("velmora"), QStringLiteral("quintaro")};
    for (int i = 0; i < 5; ++i)
        all.push_back({{QStringLiteral("mirror"), QStringLiteral("--layout"), layouts[i], QStringLiteral("--invoices"),
                        invoices.mid(24 * i, 24).join(u','), QStringLiteral("--output"),
                        QStringLiteral("espelho-%1.prn").arg(layouts[i])},
                       QStringLiteral("espelho-%1.prn").arg(layouts[i])});

    // Every print on both databases at once, each into its own folder: each clerk's session
    // works on a server process of its own.
    const auto into = [](const QStringList& arguments, const QString& folder) {
        QStringList placed = arguments;
        for (QString& argument : placed)
            if (argument.contains(u'.'))
                argument = path(folder + u'-' + argument);
        return placed;
    };
    std::vector<std::unique_ptr<QProcess>> running;
    for (const Print& print : all) {
        if (print.arguments.isEmpty())
            continue;
        running.push_back(start(withDatabase(into(print.arguments, QStringLiteral("embutido")), file())));
        running.push_back(start(withDatabase(into(print.arguments, QStringLiteral("servidor")), clerk())));
    }
    for (const std::unique_ptr<QProcess>& process : running) {
        const Outcome done = finish(*process);
        EXPECT_EQ(done.exitCode, 0) << process->arguments().join(u' ').toStdString() << ": " << done.err.toStdString();
    }
    for (const Print& print : all) {
        SCOPED_TRACE(print.output.toStdString());
        const std::string embedded = written(path(QStringLiteral("embutido-") + print.output));
        EXPECT_NE(embedded, "(not written)");
        EXPECT_EQ(written(path(QStringLiteral("servidor-") + print.output)), embedded);
    }
    const std::string company1 = written(path(QStringLiteral("embutido-empresa1.raf")));
    EXPECT_NE(company1.find("LOMBO SUINO RESFRIADO"), std::string::npos);
    const std::string summary2 = written(path(QStringLiteral("embutido-resumo.pdf")));
    EXPECT_NE(summary2.find("RETALHO BOVINO SEM PESO CADASTRADO"), std::string::npos);
}

TEST_F(ServerHost, aWrongPasswordOrAServerThatDoesNotAnswerIsToldPlainly)
{
    writePasswordFile(QStringLiteral("outra-senha"));
    const Outcome refused = host({QStringLiteral("check"), QStringLiteral("--db"), clerk()});
    writePasswordFile(kClerkPassword);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QLatin1String("ORA-01017"))) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(QLatin1String("outra-senha")));

    // An address of the documentation range: nothing listens there (the network refuses or drops
    // the packets, as it chooses).
    const Outcome unanswered = host({QStringLiteral("check"), QStringLiteral("--db"),
                                     QStringLiteral("host=192.0.2.1 dbname=erp user=zemar_demo")});
    EXPECT_EQ(unanswered.exitCode, 1);
    EXPECT_TRUE(unanswered.err.contains(QLatin1String("ORA-12"))) << unanswered.err.toStdString();
}

TEST_F(ServerHost, aServerStoppedMidPrintEndsThePrintWithAClearErrorAndTheNextPrintWorks)
{
    const std::vector<Print> all = prints(QStringLiteral("parada"));
    ASSERT_FALSE(all.empty());
    const Print& mirror = all.front();
    const Outcome before = host(withDatabase(mirror.arguments, clerk()));
    ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
    const std::string expected = written(mirror.output);
    QFile::remove(mirror.output);

    // Another program holds the invoices' items, which the layout reads for every invoice: the
    // print stands still inside its run until the server goes.
    QProcess holder;
    holder.start(QStandardPaths::findExecutable(QStringLiteral("psql")),
                 {QStringLiteral("-d"), server->ConnectionString(), QStringLiteral("-c"),
                  QStringLiteral("BEGIN; LOCK TABLE zemar_ven.item_saida_produto IN ACCESS EXCLUSIVE MODE;"
                                 " SELECT pg_sleep(600);")});
    ASSERT_TRUE(holder.waitForStarted(10000));
    // The print starts only once the table is held, or it could read the items first.
    const auto holds = [&](const char* condition) {
        for (int i = 0; i < 300; ++i) {
            if (superuser(QString::fromLatin1(condition)) == QStringList{QStringLiteral("1")})
                return true;
            QThread::msleep(100);
        }
        return false;
    };
    ASSERT_TRUE(holds("select count(*) from pg_locks where granted and mode = 'AccessExclusiveLock'"
                      " and relation = 'zemar_ven.item_saida_produto'::regclass"))
        << "the other program never held the table";
    auto printing = start(withDatabase(mirror.arguments, clerk()));
    ASSERT_TRUE(holds("select count(*) from pg_stat_activity where usename = 'zemar_demo' and wait_event_type = 'Lock'"))
        << "the print never reached the held table";

    ASSERT_TRUE(server->Stop()) << server->Error().toStdString();
    const Outcome cut = finish(*printing);
    holder.waitForFinished(30000);
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.err.contains(QLatin1String("ORA-03113")) || cut.err.contains(QLatin1String("ORA-03114")))
        << cut.err.toStdString();
    EXPECT_FALSE(QFile::exists(mirror.output)) << "a print cut short leaves no file";

    ASSERT_TRUE(server->Start()) << server->Error().toStdString();
    const Outcome after = host(withDatabase(mirror.arguments, clerk()));
    EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
    EXPECT_EQ(written(mirror.output), expected);
}

}  // namespace
