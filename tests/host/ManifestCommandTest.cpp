// `zemar-host manifest` as a user runs it: its refusals of the command line, and the manifest
// window of the real plug-in driven on a demo database, refusing what the clerk would be refused.
#include "ManifestCommandFixture.h"
#include "support/PrivateCups.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The loads the demo makes after the generated ones (5000 to 5069 at scale 1): the first has
// no representative on its orders, the second (of company 2) a product without net weight after
// its first row.
const QString kSemRepresentante = QStringLiteral("5070");
const QString kRetalho = QStringLiteral("5071");

TEST_F(ManifestCommand, refusesABadCommandLineWithStatusTwoAndSaysWhy)
{
    const QString pdf = path(QStringLiteral("refused.pdf"));
    const QStringList base = {QStringLiteral("--db"), database()};
    struct Case {
        const char* name;
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {"no database", QStringList{"--loads", "5001", "--output", pdf}, QStringLiteral("--db is required")},
        {"from without to", base + QStringList{"--from", "01/12/2026", "--output", pdf},
         QStringLiteral("give --from and --to together")},
        {"a day that does not exist", base + QStringList{"--from", "31/02/2026", "--to", "2026-12-15", "--output", pdf},
         QStringLiteral("--from takes a date as dd/mm/yyyy or yyyy-mm-dd, not \"31/02/2026\"")},
        {"month first", base + QStringList{"--from", "12/15/2026", "--to", "12/15/2026", "--output", pdf},
         QStringLiteral("--from takes a date")},
        {"load not a number", base + QStringList{"--loads", "5001,x", "--output", pdf},
         QStringLiteral("--loads takes load numbers separated by commas")},
        {"dangling comma", base + QStringList{"--loads", "5001,", "--output", pdf},
         QStringLiteral("--loads takes load numbers separated by commas")},
        {"neither output nor printer", base + QStringList{"--loads", "5001"},
         QStringLiteral("either --output FILE or --printer QUEUE")},
        {"both output and printer", base + QStringList{"--loads", "5001", "--output", pdf, "--printer", "laser"},
         QStringLiteral("either --output FILE or --printer QUEUE")},
        {"an ending the preview cannot write", base + QStringList{"--output", path("x.txt")},
         QStringLiteral("must end in .pdf or .raf")},
        // An empty name would otherwise mean the default printer: a typo must not print there.
        {"empty printer name", base + QStringList{"--printer", ""}, QStringLiteral("--printer needs a QUEUE")},
        {"company zero", base + QStringList{"--company", "0", "--output", pdf},
         QStringLiteral("--company takes a whole number from 1 to 9999, not \"0\"")},
        {"an argument of its own", base + QStringList{"5001", "--output", pdf}, QStringLiteral("unexpected argument \"5001\"")},
        {"a dot-matrix file of the graphic manifest", base + QStringList{"--matricial", path("x.raf")},
         QStringLiteral("must end in .prn (printer bytes), .txt or .pdf")},
        {"a preview of the dot-matrix manifest", base + QStringList{"--matricial", path("x.prn"), "--preview"},
         QStringLiteral("--preview: the dot-matrix manifest prints without a preview")},
        {"a dot-matrix file and a printer", base + QStringList{"--matricial", path("x.prn"), "--printer", "matricial"},
         QStringLiteral("either --output FILE or --printer QUEUE")},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("usage: zemar-host manifest"))) << c.name;
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

// What the window's list does not hold is named; what the window refuses it says itself, as it
// would say it to the clerk. Nothing is written in either case.
TEST_F(ManifestCommand, loadsTheWindowDoesNotListOrRefusesEndWithStatusOne)
{
    const QString pdf = path(QStringLiteral("nothing.pdf"));
    const QStringList base = {QStringLiteral("--db"), database(), QStringLiteral("--output"), pdf};
    struct Case {
        const char* name;
        QStringList arguments;
        QString message;
    };
    const Case cases[] = {
        {"a load the company does not have", base + QStringList{"--loads", "999999," + kRetalho},
         QStringLiteral("loads not in the list of the manifest window: 999999")},
        {"a load of another company", base + QStringList{"--loads", kRetalho},
         QStringLiteral("loads not in the list of the manifest window: ") + kRetalho},
        {"a day outside the dates typed",
         base + QStringList{"--loads", kRetalho, "--company", "2", "--from", "2026-12-01", "--to", "2026-12-02"},
         QStringLiteral("loads not in the list of the manifest window: ") + kRetalho},
        {"an unsealed load while sealed ones are listed", base + QStringList{"--loads", kRetalho, "--company", "2", "--shipped"},
         QStringLiteral("loads not in the list of the manifest window: ") + kRetalho},
        {"a load whose orders have no representative", base + QStringList{"--loads", kSemRepresentante},
         QStringLiteral("Não há pedidos a serem impressos para o(s) romaneio(s) selecionado(s) ou os mesmos não estão aprovados.")},
        {"an empty list", base + QStringList{"--from", "2020-01-01", "--to", "2020-01-02"},
         QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !")},
        {"a database file that is not there", QStringList{"--db", path("missing.db"), "--output", pdf},
         QStringLiteral("database file not found")},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << c.name << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << c.name << ": " << result.out.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.name;
    }
}

// The clerk's path end to end: the window lists both loads, both rows are picked, the preview
// prints to the file, and the text of the file holds every order and every item of the loads
// (5071's product without net weight comes after its first row, so the print goes on). The
// shipping summary that follows two loads reads that weight item as 0 boxes and its 25 ordered
// kilograms, as the loading-place summary does, instead of failing on a division by zero.
TEST_F(ManifestCommand, printsEveryOrderAndItemOfTheChosenLoadsIntoThePdf)
{
    const QString pdf = path(QStringLiteral("romaneio.pdf"));
    const QString resumo = path(QStringLiteral("resumo.pdf"));
    // 5067 is a generated load of company 2, three days after 5071.
    const QString cargas = kRetalho + QStringLiteral(",5067");
    const Outcome result = run({QStringLiteral("--db"), database(), QStringLiteral("--company"), QStringLiteral("2"),
                                QStringLiteral("--loads"), cargas, QStringLiteral("--unshipped"), QStringLiteral("--shipped"),
                                QStringLiteral("--output"), pdf, QStringLiteral("--summary"), resumo});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, pdf + u'\n' + resumo + u'\n');

    QProcess resumoTexto;
    resumoTexto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), resumo, QStringLiteral("-")});
    ASSERT_TRUE(resumoTexto.waitForFinished(60000));
    const QRegularExpression retalho(QStringLiteral("9999 RETALHO BOVINO SEM PESO CADASTRADO +0 +25,000 "));
    EXPECT_TRUE(QString::fromUtf8(resumoTexto.readAllStandardOutput()).contains(retalho));

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());

    host::HostSession session(database(), erp::demoUserName(), 2);
    const QString daCarga = QStringLiteral(" P.SEQUENCIAL_ROMANEIO IN (%1) AND P.SITUACAO NOT IN ('E','C')").arg(cargas);
    const QStringList pedidos = hostdemo::column(session, QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO FROM ZEMAR_VEN.PEDIDO P WHERE") + daCarga);
    ASSERT_GT(pedidos.size(), 2);
    for (const QString& pedido : pedidos)
        EXPECT_TRUE(texto.contains(QStringLiteral("Pedido: ") + pedido)) << pedido.toStdString();
    // Each item prints its code and the first 38 characters of its product's description.
    const QStringList itens = hostdemo::column(session, QStringLiteral(
        "SELECT PR.CODIGO_PRODUTO || ' ' || SUBSTR(PR.DESCRICAO_PRODUTO, 1, 38) FROM ZEMAR_VEN.ITEM_PEDIDO I, ZEMAR_VEN.PEDIDO P,"
        " ZEMAR_VEN.PRODUTO PR WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " AND I.ROTULO IS NULL AND") + daCarga);
    ASSERT_TRUE(itens.contains(QStringLiteral("9999 RETALHO BOVINO SEM PESO CADASTRADO")));
    for (const QString& item : itens)
        EXPECT_GE(texto.count(item), itens.count(item)) << item.toStdString();
}

// "&Matricial" clicked from the command line: the text pages of the two loads, each from its
// own page with its summaries and page numbers running on, and the printer bytes of the same run.
TEST_F(ManifestCommand, matricialPrintsTheDotMatrixManifestIntoTextOrPrinterBytes)
{
    const QStringList base = {QStringLiteral("--db"), database(), QStringLiteral("--company"), QStringLiteral("2"),
                              QStringLiteral("--loads"), kRetalho + QStringLiteral(",5067"), QStringLiteral("--unshipped"),
                              QStringLiteral("--shipped")};
    const QString txt = path(QStringLiteral("matricial.txt"));
    const Outcome texto = run(base + QStringList{QStringLiteral("--matricial"), txt});
    ASSERT_EQ(texto.exitCode, 0) << texto.err.toStdString();
    EXPECT_EQ(texto.out, txt + QLatin1Char('\n'));
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList paginas = QString::fromUtf8(file.readAll()).split(u'\f');
    ASSERT_GE(paginas.size(), 2);
    for (qsizetype p = 0; p < paginas.size(); ++p) {
        EXPECT_EQ(paginas[p].count(u'\n'), 66) << "page " << p + 1;
        EXPECT_EQ(paginas[p].count(QStringLiteral("Pag: ")), 1) << "page " << p + 1;
        EXPECT_TRUE(paginas[p].contains(QStringLiteral("Pag: %1\n").arg(p + 1))) << "page " << p + 1;
    }
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("Expedição - Romaneio: 5067")));
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Expedição - Romaneio: ") + kRetalho));
    EXPECT_TRUE(paginas.join(QString()).contains(QStringLiteral("Resumo por Produto - Local Embarque")));

    const QString prn = path(QStringLiteral("matricial.prn"));
    const Outcome bytes = run(base + QStringList{QStringLiteral("--output"), prn, QStringLiteral("--matricial")});
    ASSERT_EQ(bytes.exitCode, 0) << bytes.err.toStdString();
    QFile escp(prn);
    ASSERT_TRUE(escp.open(QIODevice::ReadOnly));
    const QByteArray recebidos = escp.readAll();
    EXPECT_TRUE(recebidos.startsWith(QByteArray("\x1b@\x1b" "2\x1b" "C\x42", 7)));
    EXPECT_EQ(recebidos.count('\f'), paginas.size());

    // The same run on a network dot-matrix printer behind a CUPS queue: the bytes of the .prn.
    PrivateCups cups;
    if (!cups.Running())
        GTEST_SKIP() << cups.Error().toStdString();
    const Outcome fila = run(base + QStringList{QStringLiteral("--printer"), cups.Queue(), QStringLiteral("--matricial")});
    ASSERT_EQ(fila.exitCode, 0) << fila.err.toStdString();
    EXPECT_EQ(fila.out, QStringLiteral("printed to queue %1\n").arg(cups.Queue()));
    const QByteArray impressos = cups.WaitForBytes(recebidos.size());
    EXPECT_TRUE(impressos == recebidos) << "the queue received " << impressos.size() << " bytes, the .prn holds "
                                        << recebidos.size();
}

}  // namespace
