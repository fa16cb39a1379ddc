// The "&Matricial" button of the manifest window: the manifest of the selected loads in text
// mode, 66 lines by 80 columns, printed through the window's own text printer into a file (or a
// queue), from the real manifest and summary statements over the fixture's ERP session.
//
// The golden pages (golden/matricial_*.txt) follow the line and column tables of the printout:
// header from line 3 (title at column 25; "Observação" on line 9 and the loading place on 10,
// or 12 and 13 after the three export lines), the column titles on line 12 (15 for an export
// load), the client line on the line of its first item, items from line 13 (16) down to line
// 60, the summary of a loading place one line after a blank one, and the footer on line 63.
// In the text file a text takes one column per character whatever its pitch, so condensed texts
// may run into the next one's columns, and on past column 80 as far as paper holds them.
#include "ManifestFixture.h"

#include "manifest/Rpt_Romaneio_Carregamento.h"
#include "manifest/U_Rel_Expedicao.h"

#include "db/Query.h"
#include "rdprint/EscpOutput.h"
#include "rdprint/PlainTextOutput.h"
#include "rdprint/TextPrinter.h"
#include "support/EscpText.h"
#include "support/PrivateCups.h"
#include "vcl/DBGrid.h"
#include "vcl/DateEdit.h"
#include "vcl/GlobalPrinter.h"
#include "vcl/SpeedButton.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Loads of 19/03/2026 (day 46100) of company 1, agent 7, beside the fixture's own:
//   601 domestic, remark "Entregar pela manhã": order 9601 (client 100, position 1) with COSTELA
//       1234,5 and LINGUIÇA 12345,67; order 9602 (client 101, position 2) with COSTELA 8 loaded
//       without the reader. COSTELA has no packing ("Outros"), LINGUIÇA is "Papelão", so the
//       rows run COSTELA 100, COSTELA 101, LINGUIÇA 100, and client 100 comes back.
//   602 export (container MSKU1234567, invoice INV-2026/015, sales order 77): order 9603 (client
//       101) with LOMBO 8 (pieces, no packing) and PERNIL 10, both of loading place 2.
//   603 two loading places: order 9605 (client 100, position 1) with COSTELA 5 (place 0) and
//       PERNIL 3 (place 2); order 9606 (client 101, position 2) with LINGUIÇA 2 (place 0).
//   604 48 orders of client 100 with one COSTELA each (place 0), which fill page 1 to line 60,
//       and order 49 of client 101 with PERNIL 2 (place 2).
//   605 its only order has no representative: no manifest row.
//   606 50 orders with one COSTELA each, 1-30 of client 100, 31-50 of client 101.
//   607 one order of client 100 with PERNIL 4 (place 2 only).
//   600 38 orders of client 100, order i with i boxes of the cut 30 + i mod 10 (ten cuts of
//       20 kg, codes 3000-3009), all of place 0: the items end on line 50 and the summary's ten
//       rows need a second page.
// Items are inserted out of the manifest's order, so that a statement without its ORDER BY
// would print them otherwise. Nothing is shipped: the summaries sum the ordered quantities.
const char* const kCargas = R"(
INSERT INTO ZEMAR_VEN__LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO, LOCAL_EMBARQUE) VALUES (2, 2, 'Suínos', 2);
INSERT INTO ZEMAR_VEN__EMBALAGEM (ID_EMBALAGEM, TIPO) VALUES (1, 'Papelão');
INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA, PESO_LIQUIDO,
  ESPECIE_VOLUME, ID_EMBALAGEM) VALUES
  (20, 77, 'LINGUIÇA TOSCANA', 1, 5, 'CX', 1), (21, 2001, 'PERNIL SUÍNO', 2, 18, 'CX', 1),
  (22, 2002, 'LOMBO SUÍNO PEÇA', 2, 2.5, 'PC', NULL);
INSERT INTO ZEMAR_VEN__ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, OBSERVACOES, SEQUENCIAL_REGIAO_VENDA) VALUES
  (601, 1, 46100, 'Entregar pela manhã', 1), (602, 1, 46100, 'Container refrigerado a -18 graus', 2),
  (603, 1, 46100, NULL, 1), (604, 1, 46100, NULL, 1), (605, 1, 46100, NULL, 1), (606, 1, 46100, NULL, 1),
  (607, 1, 46100, NULL, 1), (600, 1, 46100, NULL, 1);
INSERT INTO ZEMAR_VEN__PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, SEQUENCIAL_LINHA, PESO_LIQUIDO,
  ESPECIE_VOLUME, ID_EMBALAGEM) VALUES
  (30, 3000, 'ACEM BOVINO', 1, 20, 'CX', 1), (31, 3001, 'ALCATRA BOVINA', 1, 20, 'CX', 1),
  (32, 3002, 'COXAO DURO', 1, 20, 'CX', 1), (33, 3003, 'COXAO MOLE', 1, 20, 'CX', 1),
  (34, 3004, 'CUPIM BOVINO', 1, 20, 'CX', 1), (35, 3005, 'FRALDINHA BOVINA', 1, 20, 'CX', 1),
  (36, 3006, 'MAMINHA BOVINA', 1, 20, 'CX', 1), (37, 3007, 'PALETA BOVINA', 1, 20, 'CX', 1),
  (38, 3008, 'PATINHO BOVINO', 1, 20, 'CX', 1), (39, 3009, 'PICANHA BOVINA', 1, 20, 'CX', 1);
INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
  SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO) VALUES
  (9601, 1, 100, 7, 601, 'A', 1), (9602, 1, 101, 7, 601, 'A', 2), (9603, 1, 101, 7, 602, 'A', 1),
  (9605, 1, 100, 7, 603, 'A', 1), (9606, 1, 101, 7, 603, 'A', 2), (9700, 1, 100, NULL, 605, 'A', 1),
  (94049, 1, 101, 7, 604, 'A', 49), (9607, 1, 100, 7, 607, 'A', 1);
INSERT INTO ZEMAR_VEN__ORDEM_VENDA (ID_ORDEM_VENDA) VALUES (77);
INSERT INTO ZEMAR_VEN__INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES (1, 'INV-2026/015', 77);
INSERT INTO ZEMAR_VEN__CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, ID_INVOICE) VALUES
  (1, 9603, 'MSKU1234567', 1);
INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
  TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) VALUES
  (601, 9601, 20, 12345.67, 'U', 'L', 0), (602, 9602, 10, 8, 'U', 'B', 0), (603, 9601, 10, 1234.5, 'U', 'L', 0),
  (604, 9603, 21, 10, 'U', 'L', 0), (605, 9603, 22, 8, 'U', 'L', 0),
  (606, 9605, 21, 3, 'U', 'L', 0), (607, 9606, 20, 2, 'U', 'L', 0), (608, 9605, 10, 5, 'U', 'L', 0),
  (609, 9700, 10, 1, 'U', 'L', 0), (610, 94049, 21, 2, 'U', 'L', 0), (611, 9607, 21, 4, 'U', 'L', 0);
WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50)
INSERT INTO ZEMAR_VEN__PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
  SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO)
SELECT 94000 + I, 1, 100, 7, 604, 'A', I FROM N WHERE I <= 48
UNION ALL SELECT 96000 + I, 1, CASE WHEN I <= 30 THEN 100 ELSE 101 END, 7, 606, 'A', I FROM N
UNION ALL SELECT 98000 + I, 1, 100, 7, 600, 'A', I FROM N WHERE I <= 38;
INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
  TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO)
SELECT 1000 + SEQUENCIAL_PEDIDO, SEQUENCIAL_PEDIDO, 10, 1, 'U', 'L', 0 FROM ZEMAR_VEN__PEDIDO
 WHERE SEQUENCIAL_ROMANEIO IN (604, 606) AND SEQUENCIAL_PEDIDO <> 94049 ORDER BY SEQUENCIAL_PEDIDO DESC;
INSERT INTO ZEMAR_VEN__ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
  TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO)
SELECT 1000 + SEQUENCIAL_PEDIDO, SEQUENCIAL_PEDIDO, 30 + ORDEM_CARREGAMENTO % 10, ORDEM_CARREGAMENTO, 'U', 'L', 0
  FROM ZEMAR_VEN__PEDIDO WHERE SEQUENCIAL_ROMANEIO = 600;
)";

const QString kSemSelecao = QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !");

QString arquivo(const QString& caminho)
{
    QFile file(caminho);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class MatricialTest : public ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        session->raw(QString::fromUtf8(kCargas));
        form = app->CreateForm<TF_Rel_Expedicao>();
        form->Show();
        form->UlmarDateTimeEdit1->SetDate(46100);
        form->UlmarDateTimeEdit2->SetDate(46100);
        form->b_executaClick(form->b_executa);
        imprimeEm(QStringLiteral("matricial.txt"));
    }

    void TearDown() override
    {
        vcl::Printer().SetOutputFile(QString());
        ManifestFixture::TearDown();
    }

    // The button prints where the last print dialog pointed the process's printer.
    void imprimeEm(const QString& nome)
    {
        saida = dir.filePath(nome);
        vcl::Printer().SetOutputFile(saida);
    }

    // Selects the rows of the loads, in the order given.
    void seleciona(const QStringList& cargas)
    {
        db::Query& lista = *form->Q_Romaneio;
        for (const QString& carga : cargas) {
            bool achou = false;
            for (lista.First(); !lista.Eof() && !achou; lista.Next()) {
                if (lista.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString() == carga) {
                    form->DBGrid1->SetCurrentRowSelected(true);
                    achou = true;
                }
            }
            ASSERT_TRUE(achou) << carga.toStdString();
        }
    }

    // Clicks "&Matricial"; returns the messages the window showed.
    QStringList clica()
    {
        testing::internal::CaptureStderr();
        QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
        QStringList mensagens;
        for (const QString& line : QString::fromStdString(testing::internal::GetCapturedStderr()).split(u'\n'))
            if (line.startsWith(u'['))
                mensagens << line;
        return mensagens;
    }

    // The printed file against golden/name; a difference leaves the printout beside the build.
    void confere(const QString& name)
    {
        const QString impresso = arquivo(saida);
        const QString esperado = arquivo(QStringLiteral(SRCDIR "/golden/") + name);
        if (impresso != esperado) {
            QFile actual(QDir::current().filePath(name + QStringLiteral(".actual")));
            if (actual.open(QIODevice::WriteOnly))
                actual.write(impresso.toUtf8());
        }
        EXPECT_FALSE(esperado.isEmpty()) << name.toStdString();
        EXPECT_EQ(impresso.toStdString(), esperado.toStdString());
    }

    TF_Rel_Expedicao* form = nullptr;
    QTemporaryDir dir;
    QString saida;
};

struct CasoMatricial {
    const char* nome;
    QStringList cargas;  // in the order they are selected in the grid
    const char* golden;
};

void PrintTo(const CasoMatricial& caso, std::ostream* os)
{
    *os << caso.nome;
}

class PaginasMatriciais : public MatricialTest, public ::testing::WithParamInterface<CasoMatricial> {};

TEST_P(PaginasMatriciais, printedPagesMatchTheGolden)
{
    seleciona(GetParam().cargas);
    const QStringList mensagens = clica();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(form->RDprint1->Aberto());
    EXPECT_EQ(form->RDprint1->LastOutcome().target, rd::JobOutcome::Target::File);
    confere(QLatin1String(GetParam().golden));
}

const CasoMatricial kCasos[] = {
    // Load 601, one page: items from line 13, client 100's line again when COSTELA of client 101
    // is followed by LINGUIÇA of client 100; "(S/LEITOR)" and the quantity 12.345,67 (9
    // characters in a field of 8) whole; the summary of place 0 two lines under the last item:
    // COSTELA 1234,5 + 8 boxes of 20 kg = 1.242,50 and 24850,000; LINGUIÇA 12.345,67 boxes of
    // 5 kg = 61728,350; the kind's totals 13.588,17 and 86578,350; codes as 1001 and 0077.
    {"domestico", {QStringLiteral("601")}, "matricial_domestico.txt"},
    // Load 602: invoice, sales order and container on lines 9-11, remark on 12, loading place 2
    // on 13, titles on 15, items from line 16; the summary in two kinds, "Caixas" (PERNIL 10 of
    // 18 kg) before "Peças" (LOMBO 8 of 2,5 kg), each with its titles and totals.
    {"exportacao", {QStringLiteral("602")}, "matricial_exportacao.txt"},
    // Load 603: place 0 (COSTELA of client 100, LINGUIÇA of client 101) and its summary on page 1,
    // place 2 (PERNIL of client 100) on page 2 under a header of place 2, with its summary.
    {"dois_locais", {QStringLiteral("603")}, "matricial_dois_locais.txt"},
    // Load 606: items 1-48 on lines 13-60 of page 1 (client 101 from line 43); page 2 repeats
    // the header, the titles and client 101's line, with items 49 and 50 on lines 13 and 14, and
    // the summary: 50 boxes, 1000,000 kg.
    {"pagina_cheia", {QStringLiteral("606")}, "matricial_pagina_cheia.txt"},
    // Load 604: place 0 fills page 1 to line 60, so its summary starts page 2 under the header of
    // place 0; page 3 for place 2. Three footers, pages 1 to 3.
    {"local_muda_com_pagina_cheia", {QStringLiteral("604")}, "matricial_resumo_em_nova_pagina.txt"},
    // Selected as 607, 605, 603, 602, 600: printed in the manifest's order, 600 (pages 1 and 2),
    // 602 (3), 603 (4 and 5), 607 (6), one footer per page; 605 has no row and takes no page.
    // 600's items end on line 50, its summary starts on line 53 and goes on to page 2 under
    // 600's own header: titles repeated, the last four rows, the totals (741 boxes, 14820 kg).
    // 600 and 602 end on another loading place than the next load starts with, 603 on the one
    // 607 starts with: each load ends with the summary of its last place and its one footer.
    {"varias_cargas",
     {QStringLiteral("607"), QStringLiteral("605"), QStringLiteral("603"), QStringLiteral("602"), QStringLiteral("600")},
     "matricial_varias_cargas.txt"},
};

INSTANTIATE_TEST_SUITE_P(Matricial, PaginasMatriciais, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// Whatever text the manifest query was left with, the printout runs it with the order clause.
TEST_F(MatricialTest, manifestIsReopenedWithItsOrderClause)
{
    form->Q_Relatorio->SQL().SetText(QStringLiteral("SELECT * FROM ZEMAR.CONFIG_ZEMAR"));
    seleciona({QStringLiteral("603")});
    clica();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const QStringList linhas = form->Q_Relatorio->SQL().lines();
    ASSERT_GE(linhas.size(), 5);
    EXPECT_EQ(linhas.first(), QStringLiteral("SELECT /*PRG #325*/"));
    EXPECT_EQ(linhas.mid(linhas.size() - 5),
              (QStringList{QStringLiteral("Order By Sequencial_Romaneio, "), QStringLiteral("         local_embarque, "),
                           QStringLiteral("         tipo_embalagem, "), QStringLiteral("         ordem_carregamento,"),
                           QStringLiteral("         sequencial_pedido ")}));
    // The selection is recorded as for the graphic print, and stays under key 0 after the run.
    EXPECT_EQ(form->clausula_in, QStringLiteral("603"));
    EXPECT_EQ(session->column(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 0"), QStringLiteral("NUMERO")),
              QStringList{QStringLiteral("603")});
}

// The page of load 601 as a dot-matrix printer receives it (../escp notes): the job starts with
// ESC @, 6 lines per inch (ESC 2) and 66 lines (ESC C 66); every text starts at its column in
// 1/60 inch (column c at 6 (c - 1)), 10 cpi texts with ESC P, comp12 with ESC M, comp17 with
// ESC P SI ... DC2, the title double width with ESC W 1 ... ESC W 0; accents folded to plain
// letters; 66 lines, the last ended by CR FF.
TEST_F(MatricialTest, escpBytesOfAPageFollowThePrinterCommands)
{
    imprimeEm(QStringLiteral("matricial.prn"));
    seleciona({QStringLiteral("601")});
    clica();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    QFile prn(saida);
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    const QString texto = escpText(prn.readAll());
    const QString esperado = arquivo(QStringLiteral(SRCDIR "/golden/matricial_domestico_escp.txt"));
    if (texto != esperado) {
        QFile actual(QDir::current().filePath(QStringLiteral("matricial_domestico_escp.txt.actual")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(texto.toUtf8());
    }
    EXPECT_EQ(texto.toStdString(), esperado.toStdString());
    // The few commands the notes name, spelled out where a reader looks first.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[ESC @][ESC 2][ESC C 66]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[ESC $ 144][ESC P][ESC W 1]Expedicao - Romaneio: 601[ESC W 0]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[ESC $ 6][ESC P]Observacao: Entregar pela manha")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[ESC $ 186][ESC M]LINGUICA TOSCANA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[ESC $ 378][ESC P][SI]12.345,67[DC2]")));
    EXPECT_EQ(texto.count(QStringLiteral("[LF]")), 65);
    EXPECT_TRUE(texto.endsWith(QStringLiteral("[CR][FF]\n")));
}

// The run sent to a network dot-matrix printer behind a CUPS queue arrives as the .prn holds it.
TEST_F(MatricialTest, queueReceivesTheBytesOfThePrnFile)
{
    PrivateCups cups;
    if (!cups.Running())
        GTEST_SKIP() << cups.Error().toStdString();
    imprimeEm(QStringLiteral("matricial.prn"));
    seleciona({QStringLiteral("603"), QStringLiteral("601")});
    clica();
    QFile prn(saida);
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    const QByteArray esperados = prn.readAll();
    ASSERT_FALSE(esperados.isEmpty());

    vcl::Printer().SetOutputFile(QString());
    vcl::Printer().SetPrinterName(cups.Queue());
    clica();
    vcl::Printer().SetPrinterName(QString());

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(form->RDprint1->LastOutcome().target, rd::JobOutcome::Target::Printer);
    const QByteArray recebidos = cups.WaitForBytes(esperados.size());
    EXPECT_EQ(recebidos.size(), esperados.size());
    EXPECT_TRUE(recebidos == esperados) << "the printer received other bytes than the .prn file holds";
}

// Nothing selected, or only loads without manifest rows: the window's message and no job.
TEST_F(MatricialTest, withoutLoadsToPrintTheMessageAndNothingPrinted)
{
    struct Caso {
        const char* nome;
        QStringList cargas;
        QString mensagem;
    };
    const Caso casos[] = {
        {"no selection", {}, kSemSelecao},
        {"a load without manifest rows", {QStringLiteral("605")},
         QStringLiteral("Não há pedidos a serem impressos para o(s) romaneio(s) selecionado(s) ou os mesmos não estão "
                        "aprovados.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        form->DBGrid1->clearSelection();
        seleciona(caso.cargas);
        const QStringList mensagens = clica();
        ASSERT_EQ(mensagens.size(), 1) << mensagens.join(u'\n').toStdString();
        EXPECT_TRUE(mensagens.first().contains(caso.mensagem)) << mensagens.first().toStdString();
        EXPECT_TRUE(form->RDprint1->Pages().pages.empty());
        EXPECT_FALSE(QFile::exists(saida));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The summary of load 601 fails (its table of sales teams is gone) after the load's items are
// placed: the job is closed with them, the file target is not written (a part of a run must not
// pass for the whole), and the database's error reaches the window's error handler.
TEST_F(MatricialTest, databaseErrorClosesTheJobAndReachesTheErrorHandler)
{
    session->raw(QStringLiteral("DROP TABLE ZEMAR_VEN__EQUIPE_VENDA_USUARIO;"));
    seleciona({QStringLiteral("601"), QStringLiteral("602")});
    const QStringList mensagens = clica();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("ORA-00942"))) << errors.first().toStdString();
    EXPECT_FALSE(form->RDprint1->Aberto());
    const rd::Document& job = form->RDprint1->Pages();
    ASSERT_EQ(job.pages.size(), 1u);
    const QString pagina = rd::plainTextPages(job);
    EXPECT_TRUE(pagina.contains(QStringLiteral("LINGUIÇA TOSCANA")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("Resumo por Produto")));
    EXPECT_FALSE(QFile::exists(saida));
}

// Without the right to print on the window, its dot-matrix button is as disabled as the others.
TEST_F(MatricialTest, buttonFollowsTheRightToPrint)
{
    EXPECT_TRUE(form->SpeedButton1->isEnabled());
    session->raw(QStringLiteral("DELETE FROM ZEMAR__PERMISSAO_USUARIO;"));
    form->Close();
    form->Show();
    EXPECT_FALSE(form->B_Imprime->isEnabled());
    EXPECT_FALSE(form->SpeedButton1->isEnabled());
}

}  // namespace
