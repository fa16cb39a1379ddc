// The Tervina mirror printed through the host's real window, compared page by page with the
// pages in tervina/, whose every position was read off the layout's tables.
#include "MirrorFixture.h"

#include "db/DatabaseError.h"
#include "library/U_Espelho_Layouts.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <ostream>

namespace {

class Tervina : public MirrorFixture {
protected:
    void imprime(std::initializer_list<int> sequenciais) { MirrorFixture::imprime(sequenciais, ImprimeEspelhoTervina); }

    static QString esperada(const char* arquivo) { return arquivoDeTeste(QStringLiteral("tervina/") + QLatin1String(arquivo)); }
};

class TervinaPagina : public Tervina, public ::testing::WithParamInterface<CasoPagina> {};

TEST_P(TervinaPagina, printsThePageOfTheInvoice)
{
    esperaPaginaDourada(GetParam(), ImprimeEspelhoTervina, QStringLiteral("tervina"));
}

INSTANTIATE_TEST_SUITE_P(
    Tervina, TervinaPagina,
    ::testing::Values(
        // 1001, billed from an order: five product rows on lines 21 to 25 (quantity 0 leaves
        // column 60 empty, the "NULL" billing unit shows the net weight at 97, "KG" the quantity
        // again), no discount, so the freight sentence on 28; ICMS summary; of the products with
        // a fiscal price only those above the invoice's price, from the fiscal table; order
        // notes and driver.
        CasoPagina{"orderWithSummaryPriceListAndDriver", 1, "1001_pedido.txt"},
        // 1002, typed by hand: items from the service statement, promotional discount on 27,
        // freight on 29, freight paid by the client in the totals; no summary, price list or
        // order notes, though its rows exist.
        CasoPagina{"handTypedWithDiscountAndFreight", 2, "1002_servico.txt"},
        // 1003: a text row of three lines with its rebate on the third, a body text of 300
        // characters in pieces of 140, 140 and 20, which makes 19 body lines: no blank line
        // before the freight sentence. Thirteen products above their fiscal price: twelve in
        // three columns, one heading.
        CasoPagina{"fullBodyAndFullPriceList", 3, "1003_corpo_cheio.txt"},
        // 1004: both discounts, a body text of two lines, the group observation of normal sales
        // joined and cut into two lines, no freight; a client without state (no summary, no
        // price list) and a load without driver.
        CasoPagina{"discountsBodyLinesAndGroupObservations", 4, "1004_observacoes.txt"}),
    NomeDoCaso());

// The host listed 1002, 1001 and 1002 again: each invoice prints once, on its own page, in
// invoice-number order, and the file holds the pages as the job placed them.
TEST_F(Tervina, printsEachListedInvoiceOnceInInvoiceNumberOrder)
{
    imprime({2, 1, 2});

    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].toStdString(), esperada("1001_pedido.txt").toStdString());
    EXPECT_EQ(paginas[1].toStdString(), esperada("1002_servico.txt").toStdString());
    EXPECT_EQ(arquivoImpresso().toStdString(), paginas.join(u'\f').toStdString());
}

// The lines of a page (of a golden page) as a list, line 1 first.
QStringList linhasDe(const QString& pagina)
{
    return pagina.split(u'\n');
}

// After the item loop Q_Item_Nota stands on its last row: the discount amounts take that row's
// TOTAL_PRODUTOS, and the freight-table row is sought with that row's tipo_frete. Here each row
// of 1002 carries its own (its TOTAL_ITEM; freight type 1 on the fifth row only, while the
// invoice itself says 0): 5% of 105,00 is 5,25 (the first row would give 4,59), and the
// freight-table row of type 1 puts the freight in the totals (the first row would give "0,00").
TEST_F(Tervina, discountAmountAndFreightTypeComeFromTheLastItemRow)
{
    db::Query& servico = *janela->Q_Item_Nota_Servico;
    QString sql = servico.SQL().Text();
    const QString de = QStringLiteral("NS.TOTAL_PRODUTOS, NS.TIPO_FRETE");
    ASSERT_TRUE(sql.contains(de));
    servico.SQL().SetText(
        sql.replace(de, QStringLiteral("I.TOTAL_ITEM TOTAL_PRODUTOS, DECODE(I.NUMERO_ITEM, 5, 1, 0) TIPO_FRETE")));
    exec(QStringLiteral("UPDATE ZEMAR_MAT.NOTA_SAIDA SET TIPO_FRETE = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 2"));

    imprime({2});

    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 1);
    const QStringList linhas = linhasDe(paginas[0]);
    EXPECT_EQ(linhas[26].toStdString(),
              (QStringLiteral("        DESCONTO (5,00%) :") + QString(108, u' ') + QStringLiteral("      5,25")).toStdString());
    EXPECT_EQ(linhas[44].mid(25, 6).toStdString(), "80,00 ");
    EXPECT_EQ(linhas[47].mid(93, 2).toStdString(), "0 ");
}

// A golden page changed where a change of the fixture moves it: the statements run on the
// fixture, the invoice printed, the golden page it starts from, and how its lines (line 1 first)
// change.
struct VarianteTervina {
    const char* nome;
    QStringList fixture;
    int sequencial;
    const char* arquivo;
    std::function<void(QStringList& linhas)> ajuste;
};

void PrintTo(const VarianteTervina& caso, std::ostream* os)
{
    *os << caso.nome;
}

class TervinaVariante : public Tervina, public ::testing::WithParamInterface<VarianteTervina> {};

TEST_P(TervinaVariante, printsTheGoldenPageWithTheLinesTheChangeMoves)
{
    for (const QString& comando : GetParam().fixture)
        exec(comando);

    imprime({GetParam().sequencial});

    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 1);
    QStringList esperadas = linhasDe(esperada(GetParam().arquivo));
    GetParam().ajuste(esperadas);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(paginas[0].toStdString(), esperadas.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Tervina, TervinaVariante,
    ::testing::Values(
        // The freight box of the totals: the company's parameter to print freight on its
        // invoices shows the freight of 1001 though its freight-table row (type 0) does not exist.
        VarianteTervina{"freightBoxShowsTheFreightWhenTheCompanyPrintsIt",
                        {QStringLiteral("UPDATE ZEMAR_VEN.PARAMETRO_VENDA SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1")},
                        1, "1001_pedido.txt",
                        [](QStringList& linhas) { linhas[44].replace(25, 6, QStringLiteral("150,00")); }},
        // A company that reduces the ICMS base prints no ICMS summary; the fiscal price list
        // under it prints as always.
        VarianteTervina{"reducedBaseDropsTheSummaryButNotThePriceList",
                        {QStringLiteral("UPDATE ZEMAR_VEN.PARAMETRO_VENDA SET PERCENTUAL_BASE = 5 WHERE CODIGO_EMPRESA = 1")},
                        1, "1001_pedido.txt",
                        [](QStringList& linhas) {
                            ASSERT_EQ(linhas[53].mid(84, 8), QStringLiteral("Nat. Op."));
                            for (int linha = 54; linha <= 56; ++linha) {
                                linhas[linha - 1].truncate(84);  // the summary starts at column 85
                                while (linhas[linha - 1].endsWith(u' '))
                                    linhas[linha - 1].chop(1);
                            }
                            EXPECT_TRUE(linhas.join(u'\n').contains(QStringLiteral("\n            1104         19,90\n")));
                        }},
        // A negative discount percentage prints no line: 1002 then takes the lines of an
        // invoice without discount, its freight sentence on 28.
        VarianteTervina{"negativeDiscountPrintsNoLine",
                        {QStringLiteral("UPDATE ZEMAR_MAT.NOTA_SAIDA SET DESCONTO_PROMOCIONAL = -5 WHERE SEQUENCIAL_NOTA_SAIDA = 2")},
                        2, "1002_servico.txt",
                        [](QStringList& linhas) {
                            ASSERT_TRUE(linhas[26].contains(QStringLiteral("DESCONTO")));
                            linhas[26].clear();
                            linhas[27] = linhas[28];
                            linhas[28].clear();
                        }},
        // Text rows of an invoice billed from an order: one without text prints nothing, not
        // even its rebate, and still takes its line (26); one with a text and no rebate prints
        // the text alone (27). Seven body lines: the blank line, then the freight sentence on 30.
        VarianteTervina{"textRowsWithoutTextOrWithoutRebate",
                        {QStringLiteral("INSERT INTO ZEMAR_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
                                        " NUMERO_ITEM, TIPO, OBSERVACAO_CORPO, DESCONTO_SUFRAMA) VALUES (106, 1, 6, 2, NULL, 10)"),
                         QStringLiteral("INSERT INTO ZEMAR_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
                                        " NUMERO_ITEM, TIPO, OBSERVACAO_CORPO, DESCONTO_SUFRAMA)"
                                        " VALUES (107, 1, 7, 2, 'CARGA CONFERIDA', 0)")},
                        1, "1001_pedido.txt",
                        [](QStringList& linhas) {
                            ASSERT_TRUE(linhas[27].contains(QStringLiteral("VENDA SOB. CLAUSULA CIF")));
                            linhas[26] = QStringLiteral("        CARGA CONFERIDA");
                            linhas[29] = linhas[27];
                            linhas[27].clear();
                        }}),
    NomeDoCaso());

// A marchant client among the listed invoices: the host's count makes the observations those of
// marchant sales.
TEST_F(Tervina, marchantSalesTakeTheMarchantObservations)
{
    exec(QStringLiteral("UPDATE ZEMAR_FIN.CLIENTE SET MARCHANT = 1 WHERE CODIGO_CLIENTE = 12"));

    imprime({4});

    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("\n        VENDA A MARCHANTE - ICMS DIFERIDO\n")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("INSPECAO SANITARIA")));
}

TEST_F(Tervina, cancelledPrintDialogPrintsNothingAndTouchesNoQuery)
{
    imprimeNoArquivo(false);
    const QString anteriorNotas = QStringLiteral("SELECT 1 X FROM DUAL\r\n");
    janela->Q_Imprime_Nota->SQL().SetText(anteriorNotas);
    const QString anteriorItens = janela->Q_Item_Nota_Servico->SQL().Text();
    janela->Q_Item_Nota->SQL().SetText(anteriorItens);

    imprime({1});

    EXPECT_TRUE(janela->RDprint->Pages().pages.empty());
    EXPECT_FALSE(janela->RDprint->Aberto());
    EXPECT_FALSE(QFile::exists(saida));
    EXPECT_EQ(janela->Q_Imprime_Nota->SQL().Text(), anteriorNotas);
    EXPECT_EQ(janela->Q_Item_Nota->SQL().Text(), anteriorItens);
    EXPECT_FALSE(janela->Q_Parametros->Active());
}

// With the preview on no print dialog is asked, not even one that would be cancelled; the job
// goes to the component's preview (unattended, it prints nothing by itself).
TEST_F(Tervina, previewAsksNoPrintDialog)
{
    imprimeNoArquivo(false);
    janela->RDprint->OpcoesPreview.Preview = true;

    imprime({1});

    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].toStdString(), esperada("1001_pedido.txt").toStdString());
    EXPECT_FALSE(janela->RDprint->Aberto());
    EXPECT_FALSE(QFile::exists(saida));
    for (QWidget* janelaAberta : QApplication::topLevelWidgets())
        if (janelaAberta != janela)
            janelaAberta->close();
}

TEST_F(Tervina, noInvoiceUnderTheKeyClosesAnEmptyJob)
{
    imprime({});

    EXPECT_FALSE(janela->RDprint->Aberto());
    ASSERT_EQ(janela->RDprint->Pages().pages.size(), 1u);
    EXPECT_TRUE(janela->RDprint->Pages().pages[0].items.empty());
    EXPECT_EQ(arquivoImpresso().toStdString(), std::string(72, '\n'));
}

// The second invoice (1002, typed by hand) fails while it prints; the first one's page and
// what the second placed before the failure reach the printer, and the caller gets the error
// that the database component raised.
struct FalhaItens {
    const char* nome;
    QString de;    // replaced in the host's service item statement
    QString para;
};

void PrintTo(const FalhaItens& falha, std::ostream* os)
{
    *os << falha.nome;
}

class TervinaFalha : public Tervina, public ::testing::WithParamInterface<FalhaItens> {};

TEST_P(TervinaFalha, closesTheJobWithThePagesSoFarAndRethrowsUnchanged)
{
    db::Query& servico = *janela->Q_Item_Nota_Servico;
    QString sql = servico.SQL().Text();
    ASSERT_TRUE(sql.contains(GetParam().de));
    servico.SQL().SetText(sql.replace(GetParam().de, GetParam().para));
    QString esperado;
    try {
        db::Query mesma(baseHost);
        mesma.SQL().SetText(servico.SQL().Text());
        mesma.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(2);
        mesma.Open();
        mesma.FieldByName(QStringLiteral("VALOR_UNITARIO"));
    } catch (const db::EDatabaseError& e) {
        esperado = e.message();
    }
    ASSERT_FALSE(esperado.isEmpty());

    try {
        imprime({1, 2});
        FAIL() << "no error";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.message().toStdString(), esperado.toStdString());
    }

    EXPECT_FALSE(janela->RDprint->Aberto());
    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].toStdString(), esperada("1001_pedido.txt").toStdString());
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("JOAO DA SILVA")));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("VENDA SOB. CLAUSULA CIF")));
    // The job's file target is left unwritten: a file holding part of a job would pass for the
    // whole of it.
    EXPECT_FALSE(QFile::exists(saida));
}

INSTANTIATE_TEST_SUITE_P(
    Tervina, TervinaFalha,
    ::testing::Values(FalhaItens{"missingColumn", QStringLiteral("I.VALOR_UNITARIO, "), QString()},
                      FalhaItens{"missingTable", QStringLiteral("ZEMAR_VEN.ITEM_SAIDA_PRODUTO I"),
                                 QStringLiteral("ZEMAR_VEN.ITEM_SAIDA_PRODUTO_X I")}),
    NomeDoCaso());

TEST_F(Tervina, failureOfTheInvoiceQueryLeavesAtOnce)
{
    janela->SQLNotaBase = QStringLiteral("SELECT * FROM ZEMAR_MAT.NOTA_SAIDA_X NOTA_SAIDA WHERE 1 = 1");

    EXPECT_THROW(imprime({1}), db::EDatabaseError);

    EXPECT_FALSE(QFile::exists(saida));
    EXPECT_TRUE(janela->RDprint->Pages().pages.at(0).items.empty());
}

// A host whose page is 60 lines long: the component refuses the order notes below it, each
// with its message, and the rest of the page prints as always.
TEST_F(Tervina, positionOutsideThePageIsRefusedAndTheRestPrinted)
{
    janela->RDprint->TamanhoQteLinhas = 60;

    testing::internal::CaptureStderr();
    imprime({1});
    const QString mensagens = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_TRUE(mensagens.contains(QStringLiteral("Representante PANTANAL REPRESENTACOES")));
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Motorista: CARLOS ALBERTO PEREIRA")));
    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].toStdString(), (esperada("1001_pedido.txt").section(u'\n', 0, 59) + u'\n').toStdString());
}

}  // namespace
