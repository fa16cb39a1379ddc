// `zemar-host mirror` as a user runs it: its refusals of the command line, and real prints of
// mirrors in every layout from a demo database into a text file through the plug-in.
#include "db/sqlite/SqliteConnection.h"
#include "erp/demo/DemoDatabase.h"
#include "host/HostSettings.h"
#include "support/PrivateCups.h"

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
    // An invoice of company 2: it exists, but not for company 1, which the run asks for.
    const QString otherCompanys = column(QStringLiteral(
        "SELECT SEQUENCIAL_NOTA_SAIDA FROM ZEMAR_MAT__NOTA_SAIDA WHERE CODIGO_EMPRESA = 2 ORDER BY 1 LIMIT 1")).value(0);
    ASSERT_FALSE(otherCompanys.isEmpty());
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
         QStringLiteral("--invoices takes internal invoice numbers")},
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
         QStringLiteral("--copies must be a whole number from 1")},
        {"invoices the company lacks are named",
         base + QStringList{"--layout", "tervina", "--invoices", "1," + otherCompanys + ",99999999", "--output", txt},
         QStringLiteral("invoices not found for company 1: %1, 99999999").arg(otherCompanys)},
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
    struct Case {
        const char* name;
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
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
    if (layout.companyHeader)
        for (const QString& text : pages)
            EXPECT_EQ(text.trimmed().section(u'\n', 0, 0).trimmed(), header);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, MirrorCommandLayouts,
                         ::testing::Values(LayoutCase{"Tervina", true}, LayoutCase{"zandorfeld", true},
                                           LayoutCase{"pelor", false}, LayoutCase{"velmora", true},
                                           LayoutCase{"quintaro", false}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.layout); });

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
