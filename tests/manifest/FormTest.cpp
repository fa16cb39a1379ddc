// The manifest window driven as a clerk drives it: dates typed, boxes and buttons clicked, rows
// picked with Ctrl and the mouse, on the offscreen platform.
#include "ManifestFixture.h"

#include "data/Recursos.h"
#include "db/Query.h"
#include "frame/U_Preview.h"
#include "manifest/U_Rel_Expedicao.h"
#include "vcl/CheckBox.h"
#include "vcl/ControlProperties.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateEdit.h"
#include "vcl/SpeedButton.h"

#include <QImage>
#include <QTimer>

#include <functional>

namespace {

const QString kSemSelecao = QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !");
const QString kSemPedidos = QStringLiteral(
    "Não há pedidos a serem impressos para o(s) romaneio(s) selecionado(s) ou os mesmos não estão aprovados.");

QStringList linhas(const QString& texto)
{
    QStringList lines = texto.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class FormTest : public ManifestFixture {
protected:
    void SetUp() override
    {
        ManifestFixture::SetUp();
        form = app->CreateForm<TF_Rel_Expedicao>();
    }

    // Shows the window, then types the fixture's day into both dates and refreshes the list.
    void abreNoDia()
    {
        mostra();
        periodo(QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    }

    void mostra()
    {
        form->Show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // Types both dates as the clerk does and clicks the refresh button.
    void periodo(const QString& inicio, const QString& fim)
    {
        digitaData(form->UlmarDateTimeEdit1, inicio);
        digitaData(form->UlmarDateTimeEdit2, fim);
        QTest::mouseClick(form->b_executa, Qt::LeftButton);
    }

    // Tabs into the edit, which selects its day, and types the digits; the mask gives the
    // slashes and each full part moves on to the next.
    static void digitaData(vcl::DateEdit* edit, const QString& texto)
    {
        QWidget* antes = edit->previousInFocusChain();
        antes->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(antes, Qt::Key_Tab);
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClicks(edit, QString(texto).remove(u'/'));
    }

    // Load numbers of the grid, top to bottom.
    QStringList romaneios() const
    {
        QStringList values;
        for (int row = 0; row < form->DBGrid1->model()->rowCount(); ++row)
            values << form->DBGrid1->CellText(row, 1);
        return values;
    }

    void clicaLinha(int row, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        vcl::DBGrid* grid = form->DBGrid1;
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Selects, with Ctrl clicks, the rows of the given loads.
    void seleciona(const QStringList& cargas)
    {
        const QStringList lista = romaneios();
        for (const QString& carga : cargas) {
            ASSERT_TRUE(lista.contains(carga)) << carga.toStdString();
            clicaLinha(int(lista.indexOf(carga)));
        }
    }

    struct Resultado {
        bool previewMostrado = false;
        QStringList mensagens;  // lines of the dialog provider, "[" first
    };

    // Clicks button; a preview that opens is noted and closed as the clerk would close it.
    Resultado clica(vcl::SpeedButton* button)
    {
        Resultado resultado;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* preview = dynamic_cast<TF_Preview*>(QApplication::activeModalWidget())) {
                resultado.previewMostrado = true;
                preview->Close();
            }
        });
        poll.start();
        testing::internal::CaptureStderr();
        QTest::mouseClick(button, Qt::LeftButton);
        const QString saida = QString::fromStdString(testing::internal::GetCapturedStderr());
        for (const QString& line : saida.split(u'\n'))
            if (line.startsWith(u'['))
                resultado.mensagens << line;
        return resultado;
    }

    QStringList chaveZero()
    {
        return session->column(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"),
                               QStringLiteral("NUMERO"));
    }

    TF_Rel_Expedicao* form = nullptr;
};

TEST_F(FormTest, showListsTheUsersCompaniesOnTheSessionCompanyAndTodaysUnshippedLoads)
{
    session->raw(QStringLiteral("UPDATE ZEMAR_VEN__ROMANEIO SET DATA = %1 WHERE SEQUENCIAL_ROMANEIO = 503;")
                     .arg(rtl::Date() + 0.5));
    session->raw(QStringLiteral("UPDATE ZEMAR_VEN__ITEM_PEDIDO SET EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 9004;"));
    mostra();

    EXPECT_EQ(form->combo_empresas->count(), 2);
    EXPECT_EQ(form->combo_empresas->Text(), QStringLiteral("( 01) Frigorífico Serra Azul Ltda"));
    EXPECT_EQ(form->UlmarDateTimeEdit1->Date(), rtl::Date());
    EXPECT_EQ(form->UlmarDateTimeEdit2->Date(), rtl::Date());
    EXPECT_EQ(romaneios(), QStringList{QStringLiteral("503")});
    EXPECT_TRUE(form->B_Visualiza->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The refresh starts again from the design text every time and rewrites only the seal line and
// the marker line, each on its own line; the other lines stay as they stand.
TEST_F(FormTest, shippingBoxesRewriteTheSealLineAndTheMarkerLine)
{
    struct Case {
        const char* name;
        bool naoExpedidos;
        bool expedidos;
        const char* linhaLacre;
        const char* linhaFiltro;
        QStringList cargas;
        bool aberta;
    };
    const Case cases[] = {
        // 503 is partly shipped, 502 sealed.
        {"unshipped", true, false, "   AND R.NUMERO_LACRE IS NULL",
         " WHERE ((V.PEDIDOS = V.EXPEDIDOS AND V.TEM_ITEM_LOTE = 0) OR (V.EXPEDIDOS = 0 AND V.TEM_ITEM_LOTE = 0))",
         {"505", "504", "501"}, true},
        {"shipped", false, true, "   AND R.NUMERO_LACRE IS NOT NULL", "/*FILTRO*/", {"502"}, true},
        {"both", true, true, "   -- AND R.NUMERO_LACRE IS NULL", "/*FILTRO*/", {"505", "504", "503", "502", "501"}, true},
        {"neither", false, false, "   AND R.NUMERO_LACRE IS NULL", "/*FILTRO*/", {}, false},
    };
    const QStringList desenho = linhas(TextoSQL(QStringLiteral("manifest/sql/Q_Romaneio.sql")));
    const int lacre = int(desenho.indexOf(QStringLiteral("   AND R.NUMERO_LACRE IS NULL")));
    const int filtro = int(desenho.indexOf(QStringLiteral("/*FILTRO*/")));
    ASSERT_GT(lacre, 0);
    ASSERT_GT(filtro, lacre);
    abreNoDia();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each box is clicked only when it must change, so every case also leaves the box it
        // does not click from the case before.
        if (form->CheckBox1->isChecked() != c.naoExpedidos)
            QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, form->CheckBox1->height() / 2));
        if (form->CheckBox2->isChecked() != c.expedidos)
            QTest::mouseClick(form->CheckBox2, Qt::LeftButton, {}, QPoint(6, form->CheckBox2->height() / 2));
        ASSERT_EQ(form->CheckBox1->isChecked(), c.naoExpedidos);
        ASSERT_EQ(form->CheckBox2->isChecked(), c.expedidos);

        QStringList esperado = desenho;
        esperado[lacre] = QString::fromUtf8(c.linhaLacre);
        esperado[filtro] = QString::fromUtf8(c.linhaFiltro);
        EXPECT_EQ(form->Q_Romaneio->SQL().lines(), esperado);
        EXPECT_EQ(form->Q_Romaneio->Active(), c.aberta);
        EXPECT_EQ(romaneios(), c.cargas);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(FormTest, startDateAfterEndDateEmptiesTheListAndTabSkipsTheGrid)
{
    abreNoDia();
    ASSERT_TRUE(vcl::TabStop(*form->DBGrid1));

    periodo(QStringLiteral("11/03/2026"), QStringLiteral("10/03/2026"));
    EXPECT_TRUE(romaneios().isEmpty());
    EXPECT_FALSE(vcl::TabStop(*form->DBGrid1));
    form->CHK_ImprimirPorPedido->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->CHK_ImprimirPorPedido, Qt::Key_Tab);
    EXPECT_FALSE(form->DBGrid1->hasFocus());

    periodo(QStringLiteral("09/03/2026"), QStringLiteral("10/03/2026"));
    EXPECT_EQ(romaneios(), (QStringList{QStringLiteral("505"), QStringLiteral("504"), QStringLiteral("501")}));
    form->CHK_ImprimirPorPedido->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->CHK_ImprimirPorPedido, Qt::Key_Tab);
    EXPECT_TRUE(form->DBGrid1->hasFocus());
}

// The company is chosen with the arrow key; the list keeps the filter of the last refresh, and
// with neither box ticked it stays empty.
TEST_F(FormTest, companyChangeListsItsLoadsUnderTheLastFilter)
{
    abreNoDia();
    form->combo_empresas->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->combo_empresas, Qt::Key_Down);
    EXPECT_EQ(form->combo_empresas->KeyValue().toInt(), 2);
    EXPECT_EQ(romaneios(), QStringList{QStringLiteral("507")});

    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, form->CheckBox1->height() / 2));
    ASSERT_FALSE(form->Q_Romaneio->Active());
    form->combo_empresas->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->combo_empresas, Qt::Key_Up);
    EXPECT_EQ(form->combo_empresas->KeyValue().toInt(), 1);
    EXPECT_FALSE(form->Q_Romaneio->Active());
    EXPECT_TRUE(romaneios().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(FormTest, preferenceOptionShowsOnlyWhenALineHasALoadingPlaceOrPeps)
{
    struct Case {
        const char* name;
        const char* linha;
        bool visivel;
    };
    const Case cases[] = {
        {"no line needs it", "UPDATE ZEMAR_VEN__LINHA SET LOCAL_EMBARQUE = NULL, HABILITA_PEPS = 0;", false},
        {"PEPS 3 is not a mode", "UPDATE ZEMAR_VEN__LINHA SET HABILITA_PEPS = 3;", false},
        {"PEPS by validity", "UPDATE ZEMAR_VEN__LINHA SET HABILITA_PEPS = 2;", true},
        {"a loading place", "UPDATE ZEMAR_VEN__LINHA SET LOCAL_EMBARQUE = 0, HABILITA_PEPS = NULL;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->raw(QString::fromUtf8(c.linha));
        form->Show();
        EXPECT_EQ(form->chkPreferenciasLinha->isVisible(), c.visivel);
        form->Close();
    }
}

TEST_F(FormTest, selectAllSelectsEveryRowAndLeavesTheListAtItsEnd)
{
    abreNoDia();
    QTest::mouseClick(form->b_seleciona, Qt::LeftButton);
    EXPECT_EQ(form->DBGrid1->SelectedRows().size(), 3u);
    EXPECT_TRUE(form->Q_Romaneio->Eof());
    EXPECT_EQ(form->Q_Romaneio->RecNo(), 3);

    periodo(QStringLiteral("11/03/2026"), QStringLiteral("11/03/2026"));
    QTest::mouseClick(form->b_seleciona, Qt::LeftButton);
    EXPECT_TRUE(form->DBGrid1->SelectedRows().empty());

    // A list left closed by the boxes has nothing to select either, and says nothing.
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, form->CheckBox1->height() / 2));
    QTest::mouseClick(form->b_seleciona, Qt::LeftButton);
    EXPECT_TRUE(form->DBGrid1->SelectedRows().empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// With nothing selected neither button goes further than its message; the selection of the
// print before is gone from the scratch table. Both boxes clear leave nothing to select.
TEST_F(FormTest, printWithoutSelectionSaysSoAndClearsKeyZero)
{
    session->raw(QStringLiteral("INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 888), (1, 999);"));
    abreNoDia();
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, form->CheckBox1->height() / 2));
    for (vcl::SpeedButton* button : {form->B_Visualiza, form->B_Imprime}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const Resultado r = clica(button);
        EXPECT_FALSE(r.previewMostrado);
        ASSERT_EQ(r.mensagens.size(), 1) << r.mensagens.join(u'\n').toStdString();
        EXPECT_TRUE(r.mensagens.first().contains(kSemSelecao));
        EXPECT_TRUE(form->DBGrid1->hasFocus());
        EXPECT_TRUE(chaveZero().isEmpty());
        EXPECT_TRUE(form->clausula_in.isEmpty());
    }
    EXPECT_EQ(session->column(QStringLiteral("SELECT NUMERO FROM ZEMAR.CLAUSULA_IN"), QStringLiteral("NUMERO")),
              QStringList{QStringLiteral("999")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(FormTest, imprimeCancelledInThePrintDialogShowsNothingAndLeavesKeyZeroEmpty)
{
    session->raw(QStringLiteral("INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 888);"));
    vcl::DialogProvider::UnattendedAnswers cancela;
    cancela.acceptPrintDialog = false;
    vcl::DialogProvider::instance().SetUnattended(cancela);
    abreNoDia();
    seleciona({QStringLiteral("501")});

    const Resultado r = clica(form->B_Imprime);

    EXPECT_FALSE(r.previewMostrado);
    EXPECT_EQ(r.mensagens, QStringList{QStringLiteral("[print dialog] -> Cancel")});
    EXPECT_TRUE(chaveZero().isEmpty());
    EXPECT_TRUE(form->clausula_in.isEmpty());
    EXPECT_FALSE(form->Q_Relatorio->Active());
}

// The selection goes to clausula_in in grid order (newest first) and to key 0; the manifest
// runs the design text with the five order lines appended, after the stock procedure.
TEST_F(FormTest, previewWritesTheSelectionAndOpensTheManifestInLoadOrder)
{
    abreNoDia();
    seleciona({QStringLiteral("501"), QStringLiteral("505")});
    for (vcl::SpeedButton* button : {form->B_Visualiza, form->B_Imprime}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const Resultado r = clica(button);
        EXPECT_TRUE(r.previewMostrado);
        EXPECT_EQ(form->clausula_in, QStringLiteral("505,501"));
        EXPECT_EQ(chaveZero(), (QStringList{QStringLiteral("501"), QStringLiteral("505")}));
        QStringList esperado = linhas(TextoSQL(QStringLiteral("manifest/sql/Q_Relatorio.sql")));
        esperado << QStringLiteral("Order By Sequencial_Romaneio, ") << QStringLiteral("         local_embarque, ")
                 << QStringLiteral("         tipo_embalagem, ") << QStringLiteral("         ordem_carregamento,")
                 << QStringLiteral("         sequencial_pedido ");
        EXPECT_EQ(form->Q_Relatorio->SQL().lines(), esperado);
        ASSERT_TRUE(form->Q_Relatorio->Active());
        QStringList itens;
        for (form->Q_Relatorio->First(); !form->Q_Relatorio->Eof(); form->Q_Relatorio->Next())
            itens << form->Q_Relatorio->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsString();
        // 501 first (lower number), its orders by loading position; 505's weight item of a
        // product without net weight is not the first row, so the print goes on.
        EXPECT_EQ(itens, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7")}));
        // The list is back on its first row, the selection as the clerk left it.
        EXPECT_EQ(form->Q_Romaneio->RecNo(), 1);
        EXPECT_EQ(form->DBGrid1->SelectedRows().size(), 2u);
    }
    // The shipping summary that follows the manifest of two loads counts that item as 0 units
    // (ResumoFormTest shows its page): the database refuses nothing. Only "&Imprime" ends in an
    // error, the summary's printer, which this unattended print dialog does not name.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Nenhuma impressora padrão definida.")});
}

TEST_F(FormTest, manifestStopsWithItsMessageWhenThereIsNothingToPrintOrTheFirstNetWeightIsZero)
{
    struct Case {
        const char* name;
        QString carga;
        QString mensagem;
    };
    const Case cases[] = {
        // 504's only order has no representative: the manifest has no row.
        {"no representative", QStringLiteral("504"), kSemPedidos},
        // 505's first (only) row is a weight item of a product whose net weight is 0.
        {"first row without net weight", QStringLiteral("505"),
         QStringLiteral("O Peso Líquido do Produto \"PICANHA RESFRIADA\" está zerado! Por favor, verifique no Cadastro! ")},
    };
    abreNoDia();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicaLinha(int(romaneios().indexOf(c.carga)), Qt::NoModifier);
        const Resultado r = clica(form->B_Visualiza);
        EXPECT_FALSE(r.previewMostrado);
        ASSERT_EQ(r.mensagens.size(), 1) << r.mensagens.join(u'\n').toStdString();
        // The message as the window gives it, up to its last character (the net-weight one ends
        // in a blank), before the provider's note of the answer.
        EXPECT_TRUE(r.mensagens.first().contains(c.mensagem + QStringLiteral(" -> OK"))) << r.mensagens.first().toStdString();
        // The selection stays recorded for the next print to clear.
        EXPECT_EQ(form->clausula_in, c.carga);
        EXPECT_EQ(chaveZero(), QStringList{c.carga});
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Sealed loads in red, loads with nothing shipped in black, selected rows in white on the
// selection colour; the partly shipped load keeps the grid's own colours.
TEST_F(FormTest, rowColoursTellSealedLoadsAndSelectedRowsApart)
{
    abreNoDia();
    QTest::mouseClick(form->CheckBox2, Qt::LeftButton, {}, QPoint(6, form->CheckBox2->height() / 2));
    ASSERT_EQ(romaneios(), (QStringList{QStringLiteral("505"), QStringLiteral("504"), QStringLiteral("503"),
                                        QStringLiteral("502"), QStringLiteral("501")}));
    clicaLinha(4);
    form->CHK_ImprimirPorPedido->setFocus(Qt::TabFocusReason);
    const QImage imagem = form->DBGrid1->viewport()->grab().toImage();
    const auto conta = [&](int row, const std::function<bool(const QColor&)>& tom) {
        const QRect linha = form->DBGrid1->visualRect(form->DBGrid1->model()->index(row, 1))
                                .united(form->DBGrid1->visualRect(form->DBGrid1->model()->index(row, 2)));
        int n = 0;
        for (int y = linha.top(); y <= linha.bottom(); ++y)
            for (int x = linha.left(); x <= linha.right(); ++x)
                n += tom(imagem.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const auto vermelho = [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    const auto escuro = [](const QColor& c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; };
    const QColor destaque = form->DBGrid1->palette().color(QPalette::Highlight);
    const auto fundoDestacado = [&](const QColor& c) { return c == destaque; };
    const auto branco = [](const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; };

    EXPECT_GT(conta(3, vermelho), 10);  // 502, sealed
    EXPECT_EQ(conta(0, vermelho), 0);   // 505, nothing shipped
    EXPECT_GT(conta(0, escuro), 10);
    EXPECT_GT(conta(4, fundoDestacado), 100);  // 501, selected
    EXPECT_EQ(conta(4, escuro), 0);
    EXPECT_GT(conta(4, branco), 10);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Ctrl+L and Ctrl+P of the window's menu take the buttons' path; without the right to print
// both buttons are disabled and the keys do nothing either.
TEST_F(FormTest, menuKeysTakeTheButtonsPathOnlyWithTheRightToPrint)
{
    struct Case {
        const char* name;
        int permitido;
        int mensagens;
    };
    const Case cases[] = {{"may print", 1, 1}, {"may not print", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->raw(QStringLiteral("UPDATE ZEMAR__PERMISSAO_USUARIO SET PERMITIDO = %1;").arg(c.permitido));
        abreNoDia();
        EXPECT_EQ(form->B_Visualiza->isEnabled(), c.permitido == 1);
        for (const Qt::Key key : {Qt::Key_L, Qt::Key_P}) {
            testing::internal::CaptureStderr();
            QTest::keyClick(form, key, Qt::ControlModifier);
            const QString saida = QString::fromStdString(testing::internal::GetCapturedStderr());
            // Nothing is selected: the action, when it runs, stops at its first message.
            EXPECT_EQ(int(saida.count(kSemSelecao)), c.mensagens) << saida.toStdString();
        }
        form->Close();
    }
}

}  // namespace
