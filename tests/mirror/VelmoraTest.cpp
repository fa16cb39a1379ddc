// The Velmora mirror printed through the host's real window (its own ImprimeNotas, which opens
// the parameters and the freight types as the host does), compared with the pages in velmora/,
// whose every position was read off the layout's tables; the line rules of the body and the tax
// block are checked on the lines concerned.
#include "MirrorFixture.h"

#include "library/U_Espelho_Layouts.h"
#include "mirror/U_Espelho_Velmora.h"
#include "rtl/Variant.h"

#include <ostream>
#include <vector>

namespace {

class Velmora : public MirrorFixture {
protected:
    void SetUp() override
    {
        MirrorFixture::SetUp();
        raw(arquivoDeTeste(QStringLiteral("velmora.sql")));
        qunsetenv(TEspelhoVelmora::kVariavelResponsavelIcms);
    }

    void TearDown() override
    {
        qunsetenv(TEspelhoVelmora::kVariavelResponsavelIcms);
        MirrorFixture::TearDown();
    }

public:
    struct Parametros {
        int seloFiscal = 0;
        int imprimeIpi = 0;
        int imprimeFrete = 0;
        double percentualBase = 0;
    };

protected:

    void parametros(const Parametros& p)
    {
        db::Query q(baseHost);
        q.SQL().SetText(QStringLiteral(
            "UPDATE ZEMAR_VEN.PARAMETRO_VENDA SET UTILIZA_SELO_FISCAL = :SELO, IMPRIME_IPI_NOTA = :IPI,"
            " IMPRIME_FRETE_NOTA = :FRETE, PERCENTUAL_BASE = :BASE WHERE CODIGO_EMPRESA = 1"));
        q.ParamByName(QStringLiteral("SELO")).SetAsInteger(p.seloFiscal);
        q.ParamByName(QStringLiteral("IPI")).SetAsInteger(p.imprimeIpi);
        q.ParamByName(QStringLiteral("FRETE")).SetAsInteger(p.imprimeFrete);
        q.ParamByName(QStringLiteral("BASE")).SetAsFloat(p.percentualBase);
        q.ExecSQL();
    }

    // Sets one column of a row; the column names come from the tests themselves.
    void atualiza(const QString& tabela, const QString& coluna, const QString& chave, int valorChave,
                  const rtl::Variant& valor)
    {
        db::Query q(baseHost);
        q.SQL().SetText(QStringLiteral("UPDATE %1 SET %2 = :VALOR WHERE %3 = :CHAVE").arg(tabela, coluna, chave));
        db::Param& param = q.ParamByName(QStringLiteral("VALOR"));
        if (valor.isNull())
            param.Clear();
        else if (valor.type() == rtl::VarType::UString)
            param.SetAsString(valor.toString());
        else
            param.SetAsFloat(valor.toDouble());
        q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(valorChave);
        q.ExecSQL();
    }

    void ramoAtividade(const QString& ramo)
    {
        atualiza(QStringLiteral("ZEMAR_FIS.EMPRESA"), QStringLiteral("RAMO_ATIVIDADE"), QStringLiteral("CODIGO_EMPRESA"), 1, ramo);
    }

    void nota(int sequencial, const QString& coluna, const rtl::Variant& valor)
    {
        atualiza(QStringLiteral("ZEMAR_MAT.NOTA_SAIDA"), coluna, QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencial, valor);
    }

    void imprime(const std::vector<qint64>& sequenciais)
    {
        janela->ImprimeNotas(sequenciais, {QStringLiteral("Velmora"), ImprimeEspelhoVelmora});
    }

    QString pagina()
    {
        const QStringList paginas = this->paginas();
        EXPECT_EQ(paginas.size(), 1);
        return paginas.value(0);
    }

    static QString esperada(const char* arquivo) { return arquivoDeTeste(QStringLiteral("velmora/") + QLatin1String(arquivo)); }

    // The texts placed on the first page, as "line:column:text", in the order placed.
    QStringList textos(int primeiraLinha, int ultimaLinha) const
    {
        QStringList lista;
        for (const rd::TextItem& item : janela->RDprint->Pages().pages.at(0).items)
            if (item.line >= primeiraLinha && item.line <= ultimaLinha)
                lista << QStringLiteral("%1:%2:%3").arg(item.line).arg(item.column).arg(item.text);
        return lista;
    }

    // Line of the first text placed at Coluna that starts with Inicio; 0 when there is none.
    int linhaDe(int coluna, const QString& inicio) const
    {
        for (const rd::TextItem& item : janela->RDprint->Pages().pages.at(0).items)
            if (item.column == coluna && item.text.startsWith(inicio))
                return item.line;
        return 0;
    }
};

// A Velmora page for the company's parameters and activity branch: the invoice printed and its
// golden page.
struct PaginaVelmora {
    const char* nome;
    Velmora::Parametros parametros;
    const char* ramo;  // null: as the fixture has it
    int sequencial;
    const char* arquivo;
};

void PrintTo(const PaginaVelmora& caso, std::ostream* os)
{
    *os << caso.nome;
}

class VelmoraPagina : public Velmora, public ::testing::WithParamInterface<PaginaVelmora> {};

TEST_P(VelmoraPagina, printsThePageOfTheInvoice)
{
    parametros(GetParam().parametros);
    if (GetParam().ramo)
        ramoAtividade(QString::fromLatin1(GetParam().ramo));

    imprime({GetParam().sequencial});

    EXPECT_EQ(pagina().toStdString(), esperada(GetParam().arquivo).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Velmora, VelmoraPagina,
    ::testing::Values(
        // 2001: seven rows (lines 28 to 34) in the columns without IPI, quantity 0 printed as
        // "000"; fiscal seal; promotional discount summary on 35 to 38 (the granted discount is
        // not read); body text of two lines joined to 320 characters in pieces of 150, 150 and 20
        // from line 39; the additional-data box on 43; substitution tax outside the soap works:
        // no own ICMS on 45; carrier and volumes; ICMS summary as it stands (no freight billed);
        // order notes 62 to 66.
        PaginaVelmora{"orderWithDiscountSealAndLongBodyText", {.seloFiscal = 1}, nullptr, 11, "2001_pedido_desconto.txt"},
        // 2002: ten rows in the IPI columns, so the discount summary follows the last row (38 to
        // 41); substitution and IPI totals at column 116; a client billed for freight on a nature
        // whose base holds it: freight in the box of line 47, taken out of the summary's base and
        // tax, freight line under it; no carrier; blank species prints "DIVERSOS"; the weighed
        // net weight; soap works: own ICMS despite the substitution, and the retention notice
        // after the order notes (67 to 69).
        PaginaVelmora{"ipiColumnsFreightTakenOutAndSoapRetention", {.seloFiscal = 1, .imprimeIpi = 1}, "SOAP", 12,
                      "2002_ipi_frete_soap.txt"},
        // 2003, typed by hand: items from the service statement (the first row's own
        // description); no seal; ten rows and no discount, so the body text on 38 and the group
        // observation joined to 320 characters in pieces of 139, 159 and 22 from 39; a nature
        // that shows no ICMS; transport service between states (base, retained ICMS, the default
        // responsible name on 61); no order notes.
        PaginaVelmora{"handTypedInvoiceWithTransportServiceBetweenStates", {.imprimeFrete = 1, .percentualBase = 20},
                      nullptr, 13, "2003_servico_transporte.txt"}),
    NomeDoCaso());

// Several invoices: each on its own page, in invoice-number order.
TEST_F(Velmora, eachInvoiceOnItsOwnPage)
{
    parametros({.seloFiscal = 1});

    imprime({12, 11});

    const QStringList paginas = this->paginas();
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].toStdString(), esperada("2001_pedido_desconto.txt").toStdString());
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("ACOUGUE BOI GORDO LTDA")));
}

// The seal and the item grid follow the company's parameters as the host left them (or as the
// previous invoice reopened them); the IPI column of the totals follows the reopened ones. Here
// the host left another company's parameters open: seal and IPI grid on the first invoice only,
// totals at column 120 on both.
TEST_F(Velmora, sealAndItemGridReadTheParametersAsTheHostLeftThem)
{
    exec(QStringLiteral("INSERT INTO ZEMAR_VEN.PARAMETRO_VENDA (CODIGO_EMPRESA, UTILIZA_SELO_FISCAL, IMPRIME_IPI_NOTA,"
                        " IMPRIME_FRETE_NOTA, PERCENTUAL_BASE) VALUES (2, 1, 1, 0, 0)"));
    parametros({});
    janela->Q_Parametros->Close();
    janela->Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(2);
    janela->Q_Parametros->Open();

    MirrorFixture::imprime({11, 12}, ImprimeEspelhoVelmora);

    const auto& paginas = janela->RDprint->Pages().pages;
    ASSERT_EQ(paginas.size(), 2u);
    const auto texto = [](const rd::Page& pagina, int linha, int coluna) {
        for (const rd::TextItem& item : pagina.items)
            if (item.line == linha && item.column == coluna)
                return item.text;
        return QStringLiteral("<nothing>");
    };
    EXPECT_EQ(texto(paginas[0], 24, 9).toStdString(), "ESTA NF ACOMPANHA SELO FISCAL N. SF-0004411");
    EXPECT_EQ(texto(paginas[0], 28, 70).toStdString(), "     182,500");
    EXPECT_EQ(texto(paginas[0], 28, 148).toStdString(), "0,00");
    EXPECT_EQ(texto(paginas[0], 45, 120).toStdString(), "180,00");
    EXPECT_EQ(texto(paginas[1], 24, 9).toStdString(), "<nothing>");
    EXPECT_EQ(texto(paginas[1], 28, 77).toStdString(), "      10,500");
    EXPECT_EQ(texto(paginas[1], 28, 148).toStdString(), "<nothing>");
    EXPECT_EQ(texto(paginas[1], 47, 120).toStdString(), "32,70");
}

// The styles the form asks for, which the plain pages do not show: the company and the invoice
// number double width, the operation nature condensed to 17, the plate to 12; all else default.
TEST_F(Velmora, printsInTheStylesOfTheForm)
{
    parametros({.seloFiscal = 1});

    imprime({11});

    QStringList estilizados;
    for (const rd::TextItem& item : janela->RDprint->Pages().pages.at(0).items)
        if (item.style != 0)
            estilizados << QStringLiteral("%1:%2:%3:%4").arg(item.line).arg(item.column).arg(item.style).arg(item.text);
    const QStringList esperados{
        QStringLiteral("6:5:%1:(1) FRIGORIFICO SERRA AZUL LTDA").arg(rd::expandido),
        QStringLiteral("7:148:%1:002001").arg(rd::expandido),
        QStringLiteral("14:5:%1:VENDA DE PRODUCAO DO ESTABELECIMENTO DEN").arg(rd::comp17),
        QStringLiteral("50:103:%1:HRT4B21").arg(rd::comp12)};
    EXPECT_EQ(estilizados.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
}

// Where the discount summary and the observations go for N item rows (2004, billed from an
// order, body text "OBSERVACAO DO CORPO"). Up to nine rows and from eleven on they have fixed
// lines; with exactly ten the summary follows the last row and the observations share the
// total's line.
struct LinhasCorpo {
    const char* nome;
    int itens;
    double desconto;
    int subtotal;  // 0: no summary
    int total;
    int observacoes;
};

void PrintTo(const LinhasCorpo& caso, std::ostream* os)
{
    *os << caso.nome;
}

class VelmoraLinhasCorpo : public Velmora, public ::testing::WithParamInterface<LinhasCorpo> {};

TEST_P(VelmoraLinhasCorpo, placesSummaryAndObservationsByItemCount)
{
    const LinhasCorpo& caso = GetParam();
    nota(14, QStringLiteral("DESCONTO_PROMOCIONAL"), caso.desconto);
    for (int i = 1; i <= caso.itens; ++i) {
        db::Query q(baseHost);
        q.SQL().SetText(QStringLiteral(
            "INSERT INTO ZEMAR_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, NUMERO_ITEM,"
            " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM) VALUES (:ID, 14, :N, 1, 1, 10, 10)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(1400 + i);
        q.ParamByName(QStringLiteral("N")).SetAsInteger(i);
        q.ExecSQL();
    }

    imprime({14});

    EXPECT_EQ(linhaDe(5, QStringLiteral("   1101")), 28);
    EXPECT_EQ(linhaDe(121, QStringLiteral("SUBTOTAL")), caso.subtotal);
    EXPECT_EQ(linhaDe(121, QStringLiteral("DESCONTO (")), caso.subtotal ? caso.subtotal + 1 : 0);
    EXPECT_EQ(linhaDe(147, QStringLiteral(".................")), caso.subtotal ? caso.subtotal + 2 : 0);
    EXPECT_EQ(linhaDe(121, QStringLiteral("VALOR TOTAL")), caso.total);
    EXPECT_EQ(linhaDe(9, QStringLiteral("OBSERVACAO DO CORPO")), caso.observacoes);
}

INSTANTIATE_TEST_SUITE_P(
    Velmora, VelmoraLinhasCorpo,
    ::testing::Values(LinhasCorpo{"sevenWithDiscount", 7, 5, 35, 38, 39},
                      LinhasCorpo{"nineWithDiscount", 9, 5, 35, 38, 39},
                      LinhasCorpo{"tenWithDiscount", 10, 5, 38, 41, 41},
                      LinhasCorpo{"elevenWithDiscount", 11, 5, 36, 39, 40},
                      LinhasCorpo{"twelveWithDiscount", 12, 5, 36, 39, 40},
                      LinhasCorpo{"thirteenWithDiscount", 13, 5, 37, 40, 41},
                      LinhasCorpo{"nineWithoutDiscount", 9, 0, 0, 0, 39},
                      LinhasCorpo{"tenWithoutDiscount", 10, 0, 0, 0, 38},
                      LinhasCorpo{"elevenWithoutDiscount", 11, 0, 0, 0, 40},
                      LinhasCorpo{"thirteenWithoutDiscount", 13, 0, 0, 0, 41},
                      LinhasCorpo{"negativeDiscount", 7, -5, 0, 0, 39}),
    NomeDoCaso());

// The tax block and what follows it, by the company's parameters and the invoice (2003, typed
// by hand, freight 500, company in MS): all texts placed from line 57 down, in order.
struct BlocoImposto {
    const char* nome;
    double percentualBase;
    int imprimeFrete;
    const char* ufDestino;  // null: the client's state, SP
    int tipoFrete;          // 1 is freight paid by the customer ("F")
    const char* ramo;
    QStringList textos;
};

void PrintTo(const BlocoImposto& caso, std::ostream* os)
{
    *os << caso.nome;
}

class VelmoraBlocoImposto : public Velmora, public ::testing::WithParamInterface<BlocoImposto> {};

TEST_P(VelmoraBlocoImposto, printsTheBlockTheParametersCallFor)
{
    const BlocoImposto& caso = GetParam();
    parametros({.imprimeFrete = caso.imprimeFrete, .percentualBase = caso.percentualBase});
    nota(13, QStringLiteral("UF_DESTINO"), caso.ufDestino ? rtl::Variant(QString::fromLatin1(caso.ufDestino)) : rtl::Variant::null());
    nota(13, QStringLiteral("TIPO_FRETE"), caso.tipoFrete);
    ramoAtividade(QString::fromLatin1(caso.ramo));

    imprime({13});

    EXPECT_EQ(textos(57, 72).join(u'\n').toStdString(), caso.textos.join(u'\n').toStdString());
}

const QString kTitulo = QStringLiteral("57:10:SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
const QString kPrestacao = QStringLiteral("58:10:VALOR DA PRESTACAO R$              500,00");
const QStringList kRetencao{
    QStringLiteral("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS"),
    QStringLiteral("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278"),
    QStringLiteral("DO RICMS.")};

// 20 % of the freight of 500 is the base (100); the MS-SP freight row's 12 % of it is retained.
INSTANTIATE_TEST_SUITE_P(
    Velmora, VelmoraBlocoImposto,
    ::testing::Values(
        BlocoImposto{"negativeBasePrintsNoBlock", -5, 1, nullptr, 0, "", {}},
        BlocoImposto{"serviceNeedsTheFreightOnTheInvoice", 20, 0, nullptr, 0, "", {}},
        BlocoImposto{"serviceWithinTheState", 20, 1, "MS", 0, "",
                     {kTitulo, kPrestacao, QStringLiteral("59:10:RESPONSAVEL PELO ICMS - VELMORA ALIMENTOS LTDA")}},
        BlocoImposto{"serviceWithinTheStatePaidByTheCustomer", 20, 1, "MS", 1, "",
                     {kTitulo, kPrestacao, QStringLiteral("59:10: ")}},
        // The freight row of the customer-paid freight to SP has 7 %.
        BlocoImposto{"serviceBetweenStatesPaidByTheCustomer", 20, 1, nullptr, 1, "",
                     {kTitulo, kPrestacao, QStringLiteral("59:10:BASE DE CALCULO    R$              100,00"),
                      QStringLiteral("60:10:ICMS A SER RETIDO  R$                7,00"), QStringLiteral("61:10: ")}},
        BlocoImposto{"soapWithoutOrderNotesRetainsFromLine62", 20, 1, nullptr, 0, "SOAP",
                     {kTitulo, kPrestacao, QStringLiteral("59:10:BASE DE CALCULO    R$              100,00"),
                      QStringLiteral("60:10:ICMS A SER RETIDO  R$               12,00"),
                      QStringLiteral("61:10:RESPONSAVEL PELO ICMS - VELMORA ALIMENTOS LTDA"), QStringLiteral("62:10:") + kRetencao[0],
                      QStringLiteral("63:10:") + kRetencao[1], QStringLiteral("64:10:") + kRetencao[2]}}),
    NomeDoCaso());

// The ICMS summary of 2002 (base 618,20 and tax 74,18 with a freight of 80 at 12 %) keeps its
// figures or takes the freight (80,00 and 9,60) out, by who is billed for the freight and whether
// the nature's base holds it; the freight line follows whenever the invoice bills freight.
struct ResumoFrete {
    const char* nome;
    int imprimeFrete;
    int categoriaSerosa;
    int calculaIcmsSobreFrete;
    bool tiraFrete;
    bool linhaFrete;
};

void PrintTo(const ResumoFrete& caso, std::ostream* os)
{
    *os << caso.nome;
}

class VelmoraResumoFrete : public Velmora, public ::testing::WithParamInterface<ResumoFrete> {};

TEST_P(VelmoraResumoFrete, takesTheFreightOutWhereTheBaseHoldsIt)
{
    const ResumoFrete& caso = GetParam();
    parametros({.imprimeFrete = caso.imprimeFrete});
    atualiza(QStringLiteral("ZEMAR_FIN.CLIENTE"), QStringLiteral("CATEGORIA_SEROSA"), QStringLiteral("CODIGO_CLIENTE"), 13,
             caso.categoriaSerosa);
    atualiza(QStringLiteral("ZEMAR_FIS.NATUREZA_OPERACAO"), QStringLiteral("CALCULA_ICMS_SOBRE_FRETE"),
             QStringLiteral("CODIGO_NATUREZA_OPERACAO"), 5103, caso.calculaIcmsSobreFrete);

    imprime({12});

    const QStringList linha58 = textos(58, 58);
    EXPECT_TRUE(linha58.contains(caso.tiraFrete ? QStringLiteral("58:19:      538,20") : QStringLiteral("58:19:      618,20")))
        << linha58.join(u'|').toStdString();
    EXPECT_TRUE(linha58.contains(caso.tiraFrete ? QStringLiteral("58:57:       64,58") : QStringLiteral("58:57:       74,18")))
        << linha58.join(u'|').toStdString();
    const QStringList linha59 = textos(59, 59);
    const QStringList esperada = caso.linhaFrete
        ? QStringList{QStringLiteral("59:10:Base Cálculo FRETE:"), QStringLiteral("59:30:    80,00"),
                      QStringLiteral("59:42:Valor ICMS Frete:"), QStringLiteral("59:58:     9,60"),
                      QStringLiteral("59:67: Aliq:"), QStringLiteral("59:74:12,00")}
        : QStringList{};
    EXPECT_EQ(linha59.join(u'|').toStdString(), esperada.join(u'|').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Velmora, VelmoraResumoFrete,
    ::testing::Values(ResumoFrete{"noFreightBilled", 0, 0, 1, false, false},
                      ResumoFrete{"clientBilledBaseHoldsFreight", 0, 1, 1, true, true},
                      ResumoFrete{"clientBilledBaseWithoutFreight", 0, 1, 0, false, true},
                      ResumoFrete{"invoicePrintsFreight", 1, 0, 0, true, true},
                      ResumoFrete{"bothBaseWithoutFreight", 1, 1, 0, false, true},
                      ResumoFrete{"bothBaseHoldsFreight", 1, 1, 1, true, true}),
    NomeDoCaso());

// The invoicing method picks the item statement: METODO_C and METODO_F by the invoice's origin
// (2003 is typed by hand: the service statement, with the row's own description), any other
// keeps the statement the host's query has (here the one for orders: the product's name).
struct MetodoFaturamento {
    const char* nome;
    const char* metodo;  // null: not configured
    bool trocaSQL;
};

void PrintTo(const MetodoFaturamento& caso, std::ostream* os)
{
    *os << caso.nome;
}

class VelmoraMetodo : public Velmora, public ::testing::WithParamInterface<MetodoFaturamento> {};

TEST_P(VelmoraMetodo, choosesTheItemStatement)
{
    const MetodoFaturamento& caso = GetParam();
    atualiza(QStringLiteral("ZEMAR.CONFIG_ZEMAR"), QStringLiteral("CALCULO_FATURAMENTO"), QStringLiteral("ID"), 1,
             caso.metodo ? rtl::Variant(QString::fromLatin1(caso.metodo)) : rtl::Variant::null());
    const QString pedidos = janela->Q_Item_Nota_MetodoC->SQL().Text();
    janela->Q_Item_Nota->SQL().SetText(pedidos);

    imprime({13});

    EXPECT_EQ(janela->Q_Item_Nota->SQL().Text(), caso.trocaSQL ? janela->Q_Item_Nota_Servico->SQL().Text() : pedidos);
    EXPECT_TRUE(textos(28, 28).contains(caso.trocaSQL ? QStringLiteral("28:15:PICANHA EM BIFES 300G")
                                                      : QStringLiteral("28:15:PICANHA BOVINA RESFRIADA")));
}

INSTANTIATE_TEST_SUITE_P(Velmora, VelmoraMetodo,
                         ::testing::Values(MetodoFaturamento{"metodoC", "METODO_C", true},
                                           MetodoFaturamento{"metodoF", "METODO_F", true},
                                           MetodoFaturamento{"metodoA", "METODO_A", false},
                                           MetodoFaturamento{"notConfigured", nullptr, false}),
                         NomeDoCaso());

// Who pays the freight is read per invoice: in one run, an invoice whose freight the customer
// pays leaves the responsibility line blank while the next one names the firm.
TEST_F(Velmora, freightTypeFollowsTheInvoiceBeingPrinted)
{
    parametros({.imprimeFrete = 1, .percentualBase = 20});
    for (int sequencial : {11, 13})
        nota(sequencial, QStringLiteral("UF_DESTINO"), rtl::Variant(QStringLiteral("MS")));
    nota(11, QStringLiteral("TIPO_FRETE"), 1);
    nota(13, QStringLiteral("TIPO_FRETE"), 0);

    imprime({13, 11});

    const auto& paginas = janela->RDprint->Pages().pages;
    ASSERT_EQ(paginas.size(), 2u);
    const auto linha59 = [](const rd::Page& pagina) {
        for (const rd::TextItem& item : pagina.items)
            if (item.line == 59 && item.column == 10)
                return item.text;
        return QStringLiteral("<nothing>");
    };
    EXPECT_EQ(linha59(paginas[0]).toStdString(), " ");
    EXPECT_EQ(linha59(paginas[1]).toStdString(), "RESPONSAVEL PELO ICMS - VELMORA ALIMENTOS LTDA");
}

// The deployment names who answers for the retained ICMS; an empty setting is no name.
TEST_F(Velmora, responsibleNameComesFromTheEnvironment)
{
    parametros({.imprimeFrete = 1, .percentualBase = 20});

    qputenv(TEspelhoVelmora::kVariavelResponsavelIcms, "TRANSPORTADORA CONTRATANTE S.A.");
    imprime({13});
    EXPECT_EQ(textos(61, 61), QStringList{QStringLiteral("61:10:RESPONSAVEL PELO ICMS - TRANSPORTADORA CONTRATANTE S.A.")});

    qputenv(TEspelhoVelmora::kVariavelResponsavelIcms, "");
    imprime({13});
    EXPECT_EQ(textos(61, 61), QStringList{QStringLiteral("61:10:RESPONSAVEL PELO ICMS - VELMORA ALIMENTOS LTDA")});
}

}  // namespace
