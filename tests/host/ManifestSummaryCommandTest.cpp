// `zemar-host manifest` with the shipping summary that follows the manifest of several loads:
// saved from its preview with --summary, printed on the queue with --printer, and refused where
// the command line cannot give it.
#include "ManifestCommandFixture.h"

#include "support/PrivateCups.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class ManifestSummaryCommand : public ManifestCommand {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed (scripts/setup installs poppler-utils)";
    }

    static QString texto(const QString& pdf)
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(60000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // Three generated loads of company 1 whose orders all have a representative, newest first as
    // the window lists them.
    static QStringList cargas()
    {
        host::HostSession session(database(), erp::demoUserName(), 1);
        return hostdemo::column(session, QStringLiteral(
                                             "SELECT R.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = 1"
                                             " AND R.SEQUENCIAL_ROMANEIO BETWEEN 5000 AND 5069 AND NOT EXISTS (SELECT 1"
                                             " FROM ZEMAR_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
                                             " AND P.CODIGO_REPRESENTANTE IS NULL) ORDER BY R.SEQUENCIAL_ROMANEIO DESC"))
            .mid(0, 3);
    }

    // The product codes the summary of loads must list: the visible, unlabelled items' products.
    static QStringList produtos(const QStringList& loads)
    {
        host::HostSession session(database(), erp::demoUserName(), 1);
        return hostdemo::column(session, QStringLiteral(
                                             "SELECT DISTINCT PR.CODIGO_PRODUTO FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I,"
                                             " ZEMAR_VEN.PRODUTO PR WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                                             " AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.ROTULO IS NULL"
                                             " AND P.SITUACAO NOT IN ('E','C') AND P.SEQUENCIAL_ROMANEIO IN (%1)")
                                             .arg(loads.join(u',')));
    }

};

TEST_F(ManifestSummaryCommand, refusesASummaryTheCommandLineCannotGive)
{
    const QString pdf = path(QStringLiteral("refused.pdf"));
    const QString resumo = path(QStringLiteral("refused-summary.pdf"));
    const QStringList base = {QStringLiteral("--db"), database()};
    const struct {
        const char* name;
        QStringList arguments;
        QString message;
    } cases[] = {
        {"not a PDF", base + QStringList{"--output", pdf, "--summary", path("x.raf")},
         QStringLiteral("--summary takes a file ending in .pdf")},
        {"with a printer", base + QStringList{"--printer", "laser", "--summary", resumo},
         QStringLiteral("--summary goes with --output")},
        {"with the preview", base + QStringList{"--output", pdf, "--preview", "--summary", resumo},
         QStringLiteral("--summary goes without --preview")},
        {"one load", base + QStringList{"--loads", "5001", "--output", pdf, "--summary", resumo},
         QStringLiteral("--summary needs two or more loads")},
    };
    for (const auto& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("[--summary FILE.pdf]"))) << c.name;
    }
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(resumo));
}

// The manifest into one file, then the summary of the same loads into the other: its title lists
// the loads in the window's order and every product of their items has its line.
TEST_F(ManifestSummaryCommand, savesTheSummaryOfTheLoadsFromItsPreview)
{
    const QStringList loads = cargas();
    ASSERT_EQ(loads.size(), 3);
    const QString pdf = path(QStringLiteral("romaneio.pdf"));
    const QString resumo = path(QStringLiteral("resumo.pdf"));
    const Outcome result = run({QStringLiteral("--db"), database(), QStringLiteral("--loads"), loads.join(u','),
                                QStringLiteral("--unshipped"), QStringLiteral("--shipped"), QStringLiteral("--line-summary"),
                                QStringLiteral("--output"), pdf, QStringLiteral("--summary"), resumo});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, pdf + QLatin1Char('\n') + resumo + QLatin1Char('\n'));

    EXPECT_TRUE(texto(pdf).contains(QStringLiteral("Expedição - Romaneio:")));
    const QString summary = texto(resumo);
    EXPECT_TRUE(summary.contains(QStringLiteral("Resumo por Produto")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Romaneio (s)")));
    EXPECT_TRUE(summary.contains(loads.join(QStringLiteral(", ")))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Resumo por Linha de Produto")));
    const QStringList codes = produtos(loads);
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& code : codes) {
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+\\S").arg(code), QRegularExpression::MultilineOption);
        EXPECT_TRUE(summary.contains(line)) << code.toStdString();
    }
}

// With --printer both go to the queue: the manifest from its preview, then the summary.
TEST_F(ManifestSummaryCommand, printsTheSummaryOnTheManifestsQueue)
{
    PrivateCups cups(QStringLiteral("Expedicao"));
    if (!cups.Running())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.Error().toStdString();
    const QStringList loads = cargas();
    const Outcome result = run({QStringLiteral("--db"), database(), QStringLiteral("--loads"), loads.join(u','),
                                QStringLiteral("--unshipped"), QStringLiteral("--shipped"), QStringLiteral("--printer"),
                                cups.Queue()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("printed to queue %1\n").arg(cups.Queue()));

    // Two jobs, each a whole PDF, in the order printed.
    QByteArray received = cups.WaitForBytes(1);
    for (int wait = 0; wait < 80 && received.count("%%EOF") < 2; ++wait)
        received = cups.WaitForBytes(received.size() + 1, 500);
    const qsizetype second = received.indexOf("%PDF-", 1);
    ASSERT_GT(second, 0) << "one job only";
    const QStringList jobs = {QString::fromLatin1("manifesto.pdf"), QString::fromLatin1("resumo.pdf")};
    const QByteArray parts[] = {received.left(second), received.mid(second)};
    QStringList texts;
    for (int i = 0; i < 2; ++i) {
        QFile file(path(jobs[i]));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(parts[i]);
        file.close();
        texts << texto(file.fileName());
    }
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Expedição - Romaneio:")));
    EXPECT_FALSE(texts[0].contains(QStringLiteral("Romaneio (s)")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Romaneio (s)")));
    EXPECT_TRUE(texts[1].contains(loads.join(QStringLiteral(", "))));
}

}  // namespace
