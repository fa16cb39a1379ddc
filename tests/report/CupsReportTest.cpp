// A report printed on a CUPS queue: a private scheduler whose raw queue hands the job to a
// listener in the test, so the pages that reach the printer can be read back.
#include "ReportFixture.h"

#include "report/BuilderReport.h"
#include "report/DBText.h"
#include "report/MemoryPipeline.h"
#include "report/ReportError.h"
#include "support/PrivateCups.h"

#include "vcl/GlobalPrinter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace report;

namespace {

// Each test points the global printer at one scheduler shared by the whole suite, prints through
// PrintToDevices, and checks the outcome or the error. What the listener receives keeps
// accumulating across tests, so each test notes the byte count at its start and reads only what
// comes after it.
class CupsReport : public ReportTest {
protected:
    static void SetUpTestSuite()
    {
        ReportTest::SetUpTestSuite();
        cups = new PrivateCups(QStringLiteral("Laser"));
    }
    static void TearDownTestSuite()
    {
        delete cups;
        cups = nullptr;
        ReportTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        if (!cups->Running())
            GTEST_SKIP() << "no private CUPS scheduler: " << cups->Error().toStdString();
        // A leftover output file would send the run to a PDF or archive instead of the queue.
        vcl::Printer().SetOutputFile({});
        vcl::Printer().SetPrinterName(cups->Queue());
        already = cups->WaitForBytes(0, 0).size();
    }
    void TearDown() override
    {
        // The printer is global, so a queue name or copy count left here would carry over into
        // later tests.
        vcl::Printer().SetPrinterName({});
        vcl::Printer().SetCopies(1);
    }

    // The whole PDF the queue received since the test began.
    QByteArray receivedPdf() const
    {
        // The job may arrive in pieces. After the first byte, each round asks for one byte more
        // than is held, until the data ends with the PDF end marker, ignoring trailing whitespace.
        // After 40 rounds it returns whatever has arrived, possibly a partial file.
        QByteArray pdf = cups->WaitForBytes(already + 1).mid(already);
        for (int wait = 0; wait < 40 && !pdf.trimmed().endsWith("%%EOF"); ++wait)
            pdf = cups->WaitForBytes(already + pdf.size() + 1, 500).mid(already);
        return pdf;
    }

    static inline PrivateCups* cups = nullptr;
    qsizetype already = 0;
};

}  // namespace

// Two pages, two copies: the queue gets one job of four sheets, whole sets in order.
TEST_F(CupsReport, ReportPrintsOnTheChosenQueueInItsCopies)
{
    MemoryPipeline rows = numbers(2);
    BuilderReport report;
    report.DeviceType = "Printer";
    report.DataPipeline = &rows;
    DBText& n = report.addDetail("Detail", 200).add<DBText>("N", {0, 0, 20, 5});  // a row a page
    n.DataPipeline = &rows;
    n.DataField = "N";
    vcl::Printer().SetCopies(2);

    const DeviceOutcome outcome = report.PrintToDevices();
    EXPECT_EQ(outcome.target, DeviceOutcome::Target::Printer);
    EXPECT_EQ(outcome.where, cups->Queue());
    // Two pages times two copies.
    EXPECT_EQ(outcome.sheets, 4);

    const QByteArray pdf = receivedPdf();
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(200).toStdString();
    // Without the tool only the sheet order goes unchecked; the outcome and PDF header have
    // already been tested.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    QTemporaryDir dir;
    QFile file(dir.filePath("received.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess text;
    text.start("pdftotext", {file.fileName(), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    QStringList sheets;
    // pdftotext ends every page with a form feed, so the empty piece after the last one is
    // dropped.
    for (const QString& sheet : QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts))
        sheets << sheet.trimmed();
    // Uncollated copies would read 1, 1, 2, 2.
    EXPECT_EQ(sheets, QStringList({"1", "2", "1", "2"}));
}

TEST_F(CupsReport, UnknownQueueIsNamedInTheError)
{
    MemoryPipeline rows({"N"});
    rows.addRow({1});
    BuilderReport report;
    report.DeviceType = "Printer";
    report.DataPipeline = &rows;
    report.addDetail("Detail", 5);
    // Replaces the valid queue chosen in SetUp.
    vcl::Printer().SetPrinterName("Inexistente");
    try {
        report.PrintToDevices();
        ADD_FAILURE() << "printed";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("Inexistente")) << e.what();
    }
}
