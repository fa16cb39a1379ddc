// `zemar-host mirror` as a user runs it: its refusals of the command line, and real prints of
// mirrors in every layout from a demo database into a text file through the plug-in.
#include "db/sqlite/SqliteConnection.h"
#include "erp/demo/DemoDatabase.h"
#include "host/HostSettings.h"
#include "support/PrivateCups.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sqlite3.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

class MirrorCommand : public ::testing::Test {
protected:
    // One demo database for the whole suite: generating it is the slow part.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        erp::DemoOptions options;
        options.anchor = QDate(2026, 12, 15);
        options.rolePassword = host::rolePassword();
        erp::generateDemoDatabase(database(), options);
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    static QString database() { return dir->filePath(QStringLiteral("demo.db")); }
    static QString path(const QString& name) { return dir->filePath(name); }

    static Outcome run(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ZEMAR_HOST), QStringList{QStringLiteral("mirror")} + arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // One column of a query on the demo database, read straight through SQLite (tables as
    // SCHEMA__TABLE), so that the test does not lean on the engine the host uses.
    static QStringList column(const QString& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(database().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        QStringList values;
        while (sqlite3_step(st) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return values;
    }

    static QTemporaryDir* dir;
};

QTemporaryDir* MirrorCommand::dir = nullptr;

TEST_F(MirrorCommand, refusesABadCommandLineWithStatusTwoAndSaysWhy)
{
    const QString db = database();
    const QString txt = path(QStringLiteral("refused.txt"));
    const QStringList base = {QStringLiteral("--db"), db};
    struct Case {
        const char* name;
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {"unknown layout lists the five",
         base + QStringList{"--layout", "tervna", "--invoices", "1", "--output", txt},
         QStringLiteral("tervina, zandorfeld, pelor, velmora, quintaro")},
        {"no layout", base + QStringList{"--invoices", "1", "--output", txt}, QStringLiteral("--layout is required")},
        {"no invoices", base + QStringList{"--layout", "tervina", "--output", txt}, QStringLiteral("--invoices is required")},
        {"empty invoice list", base + QStringList{"--layout", "tervina", "--invoices", "", "--output", txt},
         QStringLiteral("--invoices needs a LIST, not an empty value")},
        {"invoice not a number", base + QStringList{"--layout", "tervina", "--invoices", "1,x", "--output", txt},
         QStringLiteral("--invoices takes internal invoice numbers")},
        {"dangling comma", base + QStringList{"--layout", "tervina", "--invoices", "1,", "--output", txt},
         QStringLiteral("--invoices takes internal invoice numbers")},
        {"neither output nor printer", base + QStringList{"--layout", "tervina", "--invoices", "1"},
         QStringLiteral("either --output FILE or --printer NAME")},
        {"both output and printer",
         base + QStringList{"--layout", "tervina", "--invoices", "1", "--output", txt, "--printer", "laser"},
         QStringLiteral("either --output FILE or --printer NAME")},
        {"unknown ending", base + QStringList{"--layout", "tervina", "--invoices", "1", "--output", path("x.doc")},
         QStringLiteral("must end in .txt (text), .prn (ESC/P) or .pdf")},
        {"no copies", base + QStringList{"--layout", "tervina", "--invoices", "1", "--output", txt, "--copies", "0"},
         QStringLiteral("--copies takes a whole number from 1 to 999, not \"0\"")},
        // An empty name would otherwise mean the default printer: a typo must not print there.
        {"empty output name", base + QStringList{"--layout", "tervina", "--invoices", "1", "--output", ""},
         QStringLiteral("--output needs a FILE")},
        {"empty printer name", base + QStringList{"--layout", "tervina", "--invoices", "1", "--printer", ""},
         QStringLiteral("--printer needs a NAME")},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
    }
    EXPECT_FALSE(QFile::exists(txt));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.doc"))));
}

TEST_F(MirrorCommand, failuresOfTheRunGoToStandardErrorWithStatusOne)
{
    // An invoice of company 2: it exists, but not for company 1, which the run asks for.
    const QString otherCompanys = column(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA WHERE CODIGO_EMPRESA = 2 ORDER BY 1 LIMIT 1")).value(0);
    ASSERT_FALSE(otherCompanys.isEmpty());
    struct Case {
        const char* name;
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        // The command line is sound; the data is not what it names (status 2 is the command
        // line's alone).
        {"invoices the company lacks are named",
         {"--db", database(), "--layout", "tervina", "--invoices", "1," + otherCompanys + ",99999999", "--output",
          path("a.txt")},
         QStringLiteral("invoices not found for company 1: %1, 99999999").arg(otherCompanys)},
        {"missing database",
         {"--db", path("nada.db"), "--layout", "tervina", "--invoices", "1", "--output", path("a.txt")},
         QStringLiteral("database file not found")},
        {"output folder missing",
         {"--db", database(), "--layout", "tervina", "--invoices", "1", "--output", path("no/such/folder/a.txt")},
         path("no/such/folder/a.txt")},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
    }
    EXPECT_FALSE(QFile::exists(path("nada.db")));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
}

// Every layout, given three invoices out of order: every invoice is printed, in invoice-number
// order (the layouts' order, whatever the host's), each page of the layouts with a company
// header starts with the company's name, and the command names the file it wrote.
struct LayoutCase {
    const char* layout;
    // Every page starts with the company's name: Pelor's form has the company pre-printed and
    // Quintaro's continuation pages repeat only the invoice's header.
    bool companyHeader;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.layout;
}

class MirrorCommandLayouts : public MirrorCommand, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MirrorCommandLayouts, printsTheGivenInvoicesIntoATextFile)
{
    const LayoutCase layout = GetParam();
    const QStringList invoices = column(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'N'"
        " ORDER BY NOTA_SAIDA LIMIT 3"));
    ASSERT_EQ(invoices.size(), 3);
    const QStringList numbers = column(QStringLiteral(
        "SELECT printf('%06d', NOTA_SAIDA) FROM ZEMAR_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (%1) ORDER BY NOTA_SAIDA")
                                           .arg(invoices.join(u',')));
    const QString header = QStringLiteral("(1) ")
                           + column(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEMAR_FIS__EMPRESA WHERE CODIGO_EMPRESA = 1")).value(0);
    const QString txt = path(QLatin1String(layout.layout) + QStringLiteral(".txt"));

    const Outcome result = run({"--db", database(), "--layout", layout.layout, "--invoices",
                                invoices[2] + u',' + invoices[0] + u',' + invoices[1], "--output", txt});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, txt + u'\n');
    // Qt may add notes of its own about the environment; the run itself says nothing more.
    EXPECT_FALSE(result.err.contains(QStringLiteral("[print dialog]"))) << result.err.toStdString();

    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList pages = QString::fromUtf8(file.readAll()).split(u'\f');
    ASSERT_GE(pages.size(), 3);
    int page = 0;
    for (const QString& number : numbers) {
        while (page < pages.size() && !pages[page].contains(number))
            ++page;
        EXPECT_LT(page, pages.size()) << "invoice " << number.toStdString() << " missing or out of order";
    }
    if (layout.companyHeader) {
        for (const QString& text : pages)
            EXPECT_EQ(text.trimmed().section(u'\n', 0, 0).trimmed(), header);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, MirrorCommandLayouts,
                         ::testing::Values(LayoutCase{"Tervina", true}, LayoutCase{"zandorfeld", true},
                                           LayoutCase{"pelor", false}, LayoutCase{"velmora", true},
                                           LayoutCase{"quintaro", false}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.layout); });

// The print dialog's answer is a detail of the run: written only when asked for.
TEST_F(MirrorCommand, verboseShowsThePrintDialogsAnswer)
{
    const QString invoice = column(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'N'"
        " ORDER BY NOTA_SAIDA LIMIT 1")).value(0);
    const QString txt = path(QStringLiteral("verbose.txt"));
    const Outcome result = run({"--db", database(), "--layout", "tervina", "--invoices", invoice, "--output", txt, "--verbose"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, txt + u'\n');
    EXPECT_TRUE(result.err.contains(QStringLiteral("[print dialog] file \"%1\", 1 copies -> OK\n").arg(txt)))
        << result.err.toStdString();
}

// A run that fails part way: five invoices, the third with an item whose quantity is no number.
class MirrorCommandFailure : public MirrorCommand {
protected:
    void SetUp() override
    {
        broken = path(QStringLiteral("broken.db"));
        QFile::remove(broken);
        ASSERT_TRUE(QFile::copy(database(), broken));
        invoices = column(QStringLiteral(
            "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA NS WHERE NS.CODIGO_EMPRESA = 1 AND NS.SITUACAO = 'N'"
            " AND NS.ORIGEM = 'A' AND EXISTS (SELECT 1 FROM ZEMAR_VEN__ITEM_SAIDA_PRODUTO I"
            "                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)"
            " ORDER BY NS.NOTA_SAIDA LIMIT 5"));
        ASSERT_EQ(invoices.size(), 5);
        third = column(QStringLiteral("SELECT NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1")
                           .arg(invoices[2])).value(0);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(broken.toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray update = QStringLiteral("UPDATE ZEMAR_VEN__ITEM_SAIDA_PRODUTO SET QUANTIDADE = 'muitas', PESO_LIQUIDO = 'muitas'"
                                                 " WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(invoices[2]).toUtf8();
        EXPECT_EQ(sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    void TearDown() override { QFile::remove(broken); }

    Outcome print(const QStringList& target, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        return run(QStringList{"--db", broken, "--layout", "tervina", "--invoices", invoices.join(u',')} + target, environment);
    }

    QString broken;
    QStringList invoices;
    QString third;
};

// A file target is written whole or not at all: a good file from an earlier run stays as it
// was, nothing is left beside it, and the message says where the run stopped.
TEST_F(MirrorCommandFailure, keepsTheFormerFileAndSaysWhereItStopped)
{
    for (const char* ending : {"txt", "prn", "pdf"}) {
        SCOPED_TRACE(ending);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("mirror.") + QLatin1String(ending));
        QFile former(target);
        ASSERT_TRUE(former.open(QIODevice::WriteOnly));
        former.write("the mirror printed yesterday\n");
        former.close();

        const Outcome result = print({"--output", target});

        EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("the Tervina layout failed at invoice %1 (3 of 5): ").arg(third)))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("muitas"))) << "the failure itself: " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("no invoice was written: %1 was left as it was").arg(target)))
            << result.err.toStdString();
        ASSERT_TRUE(former.open(QIODevice::ReadOnly));
        EXPECT_EQ(former.readAll(), QByteArray("the mirror printed yesterday\n"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{former.fileName().section(u'/', -1)});
    }
}

// A printer has been sent what was placed before the failure, as the frame has always done; the
// message says so.
TEST_F(MirrorCommandFailure, aPrinterGetsThePagesPlacedBeforeTheFailure)
{
    PrivateCups cups;
    if (!cups.Running())
        GTEST_SKIP() << cups.Error().toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), cups.Server());

    const Outcome result = print({"--printer", cups.Queue()}, environment);

    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("printed to queue %1: the 2 invoices before it and the part of invoice %2")
                                        .arg(cups.Queue(), third)))
        << result.err.toStdString();
    const QByteArray job = cups.WaitForBytes(1000);
    for (int i = 0; i < 2; ++i) {
        const QString number = column(QStringLiteral("SELECT printf('%06d', NOTA_SAIDA) FROM ZEMAR_MAT__NOTA_SAIDA"
                                                     " WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(invoices[i])).value(0);
        EXPECT_TRUE(job.contains(number.toLatin1())) << number.toStdString();
    }
}

// A queue of a dot-matrix printer: the job reaches it as ESC/P bytes holding the invoice's
// number, and the command names the queue.
TEST_F(MirrorCommand, printsToAPrinterQueue)
{
    PrivateCups cups;
    if (!cups.Running())
        GTEST_SKIP() << cups.Error().toStdString();
    const QString invoice = column(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'N'"
        " ORDER BY NOTA_SAIDA LIMIT 1")).value(0);
    const QString number = column(QStringLiteral(
        "SELECT printf('%06d', NOTA_SAIDA) FROM ZEMAR_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %1").arg(invoice)).value(0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), cups.Server());

    const Outcome result = run({"--db", database(), "--layout", "tervina", "--invoices", invoice, "--printer", cups.Queue()},
                               environment);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("printed to queue %1\n").arg(cups.Queue()));
    const QByteArray job = cups.WaitForBytes(1000);
    EXPECT_TRUE(job.startsWith("\x1b@")) << "an ESC/P job starts by resetting the printer";
    EXPECT_TRUE(job.contains(number.toLatin1())) << number.toStdString();
}

}  // namespace
