#include "RdprintFixture.h"

#include "rdprint/EscpOutput.h"
#include "rdprint/TextPrinter.h"
#include "rtl/Exception.h"
#include "support/PrivateCups.h"

#include <QApplication>
#include <cups/cups.h>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

using namespace rd;

namespace {

// One scheduler for every test of the suite: starting it takes a few seconds.
class CupsPrint : public RdprintFixture {
protected:
    static void SetUpTestSuite() { cups = new PrivateCups; }
    static void TearDownTestSuite()
    {
        delete cups;
        cups = nullptr;
    }
    void SetUp() override
    {
        RdprintFixture::SetUp();
        if (!cups->Running())
            GTEST_SKIP() << "no private CUPS scheduler: " << cups->Error().toStdString();
        vcl::Printer().SetOutputFile(QString());
        vcl::Printer().SetPrinterName(cups->Queue());
        vcl::Printer().SetCopies(1);
        printer.Impressora = PrinterFamily::Epson;
        already = cups->WaitForBytes(0, 0).size();
    }

    // A small job of pages pages (with accents and mixed styles), closed onto the queue.
    void printJob(int pages)
    {
        printer.TamanhoQteLinhas = 12;
        printer.TamanhoQteColunas = 40;
        printer.Abrir();
        for (int p = 1; p <= pages; ++p) {
            if (p > 1)
                printer.Novapagina();
            printer.ImpF(1, 1, expandido, QStringLiteral("ROMANEIO %1").arg(p));
            printer.ImpF(3, 5, comp17 | negrito, QStringLiteral("Linguiça toscana"));
            printer.Imp(12, 30, QStringLiteral("Pág. %1").arg(p));
        }
        printer.Fechar();
    }

    // What the listener received since the test began, once it has at least count new bytes.
    QByteArray receivedSinceStart(qsizetype count) const { return cups->WaitForBytes(already + count).mid(already); }

    static PrivateCups* cups;
    TextPrinter printer;
    qsizetype already = 0;
};

PrivateCups* CupsPrint::cups = nullptr;

}  // namespace

TEST_F(CupsPrint, anEpsonJobReachesTheNetworkPrinterByteForByte)
{
    printJob(2);
    const QByteArray expected = escpBytes(printer.Pages(), printer.Acentuacao);
    ASSERT_EQ(printer.Pages().pages.size(), 2u);
    EXPECT_EQ(receivedSinceStart(expected.size()), expected);
}

TEST_F(CupsPrint, copiesRepeatTheWholeJob)
{
    vcl::Printer().SetCopies(2);
    printer.Acentuacao = Accents::CodePage850;
    printJob(2);
    const QByteArray once = escpBytes(printer.Pages(), Accents::CodePage850);
    EXPECT_EQ(receivedSinceStart(2 * once.size()), once + once);
}

TEST_F(CupsPrint, anUnknownQueueRaisesAnErrorNamingIt)
{
    vcl::Printer().SetPrinterName(QStringLiteral("NaoExiste"));
    for (const PrinterFamily family : {PrinterFamily::Epson, PrinterFamily::Graphic}) {
        SCOPED_TRACE(int(family));
        printer.Impressora = family;
        try {
            printJob(1);
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("NaoExiste"))) << e.what();
        }
        EXPECT_FALSE(printer.Aberto());
    }
}

TEST_F(CupsPrint, anEmptyPrinterNameSendsToTheDefaultDestination)
{
    QProcess lpadmin;
    lpadmin.start(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-d"), cups->Queue()});
    ASSERT_TRUE(lpadmin.waitForFinished() && lpadmin.exitCode() == 0) << lpadmin.readAllStandardError().toStdString();
    vcl::Printer().SetPrinterName(QString());
    printJob(1);
    const QByteArray expected = escpBytes(printer.Pages(), printer.Acentuacao);
    EXPECT_EQ(receivedSinceStart(expected.size()), expected);
}

// The cancelled job must never reach the printer: the next job's bytes arrive alone.
TEST_F(CupsPrint, cancellingTheProgressWindowCancelsTheJob)
{
    vcl::DialogProvider::instance().SetInteractive();
    printer.MostrarProgresso = true;
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible()) {
                poll.stop();
                progress->cancel();
                cancelled = true;
            }
    });
    poll.start();
    printJob(3);
    poll.stop();
    EXPECT_TRUE(cancelled);

    vcl::DialogProvider::instance().SetUnattended({});
    printJob(1);
    const QByteArray next = escpBytes(printer.Pages(), printer.Acentuacao);
    EXPECT_EQ(receivedSinceStart(next.size()), next);
}

// A graphic printer receives the pages drawn, one sheet per page of the job, on paper of the
// grid's size; the raw queue passes the PDF of Qt's print system straight to the listener.
TEST_F(CupsPrint, aGraphicPrinterReceivesTheDrawnPages)
{
    printer.Impressora = PrinterFamily::Graphic;
    printJob(2);
    QByteArray pdf = receivedSinceStart(1);
    for (int wait = 0; wait < 40 && !pdf.trimmed().endsWith("%%EOF"); ++wait)
        pdf = cups->WaitForBytes(already + pdf.size() + 1, 500).mid(already);
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(200).toStdString();
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // 40 columns at 10 cpi and 12 lines at 6 lpi, a quarter inch around: 4.5 x 2.5 inches.
    EXPECT_EQ(pdfPageSize(pdf), QStringLiteral("324 180"));
}

using NoScheduler = RdprintFixture;

// No scheduler behind the address, as on a fresh machine: the job fails with a message a clerk
// can read, not the scheduler library's English.
TEST_F(NoScheduler, anUnreachableSchedulerRaisesAndClosesTheJob)
{
    const QByteArray server = QFile::encodeName(path(QStringLiteral("cups.sock")));  // a local socket nobody made
    cupsSetServer(server.constData());
    vcl::Printer().SetOutputFile(QString());
    vcl::Printer().SetPrinterName(QStringLiteral("Matricial"));
    TextPrinter printer;
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("x"));
    try {
        printer.Fechar();
        ADD_FAILURE() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não há impressora disponível: o serviço de impressão deste computador não "
                                              "está em funcionamento. Peça ao suporte que instale a impressora."));
    }
    cupsSetServer(nullptr);
    EXPECT_FALSE(printer.Aberto());
}
