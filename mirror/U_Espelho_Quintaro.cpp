#include "mirror/U_Espelho_Quintaro.h"

#include "data/U_Funcoes_Banco.h"
#include "db/Field.h"
#include "db/Query.h"
#include "contract/U_Espelho_Nota_Saida.h"
#include "mirror/U_Espelho_Funcoes.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatDateTime.h"
#include "rtl/FormatFloat.h"

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kPeso = QStringLiteral("##,###.000");

constexpr int kItensPorPagina = 20;
// The row loop moves down before each row, so the first row of a page lands on line 32.
constexpr int kLinhaAntesDosItens = 31;
// Rebates and the totals of text rows end on column 74, as the carried totals do.
constexpr int kColunaValorTexto = 65;

struct TAsteriscos {
    int Linha;
    int Coluna;
    int Tamanho;
};

// The total, carrier and volume boxes of a page that does not end the invoice.
constexpr TAsteriscos kAsteriscos[] = {
    {60, 3, 10}, {60, 40, 10}, {60, 77, 10}, {60, 115, 10}, {60, 145, 10},
    {63, 3, 10}, {63, 40, 10}, {63, 77, 10}, {63, 115, 10}, {63, 145, 10},
    {67, 3, 20}, {67, 89, 2}, {67, 105, 10}, {67, 124, 2}, {67, 135, 10},
    {69, 3, 20}, {69, 75, 20}, {69, 124, 2}, {69, 135, 10},
    {72, 3, 2}, {72, 30, 10}, {72, 45, 10}, {72, 75, 10}, {72, 105, 10}, {72, 150, 10},
};

QString Valor(double Numero, int Largura = 10)
{
    return CompletaEsquerda(rtl::FormatFloat(kValor, Numero), Largura);
}

QString Pontilhado(const QString& Titulo)
{
    return Titulo + QString(43, u'.');
}

QString Controle(double NumeroControle)
{
    return rtl::FormatFloat(QStringLiteral("000000"), NumeroControle);
}

// "5101" as "5.101".
QString CodigoOperacao(const QString& Codigo)
{
    return Codigo.left(1).trimmed() + u'.' + Codigo.mid(1, 15);
}

}  // namespace

void TEspelhoQuintaro::AjustaPagina()
{
    RDprint.TamanhoQteLinhas = 96;
    RDprint.TamanhoQteColunas = 175;
    RDprint.TamanhoQteLPP = rd::Lpp::Oito;
    RDprint.FonteTamanhoPadrao = rd::Cpp::S20cpp;
}

void TEspelhoQuintaro::ImprimeNota()
{
    ImprimeCabecalhoEmpresa(4);
    ImprimeCabecalhoNota();
    Suframa = SuframaValida();

    AbreItens();
    const int paginas = (Janela.Q_Item_Nota->RecordCount() + kItensPorPagina - 1) / kItensPorPagina;
    ImprimeItens(paginas);

    AbreParametrosEFrete();
    ImprimeTotais();
    ImprimeTransporte();
    if (paginas > 1)
        ImprimeRotulo(paginas, paginas);
    ImprimeClassificacoes(paginas > 1 ? 78 : 77);
}

void TEspelhoQuintaro::ImprimeCabecalhoNota()
{
    const auto imprime = [this](int linha, int coluna, const QString& texto) { RDprint.Imp(linha, coluna, texto); };
    const auto coluna = [this](const char* nome) { return Nota(QLatin1String(nome)).AsString(); };
    const bool isento = coluna("tipo_pessoa") == QLatin1String("E");
    imprime(11, 2, coluna("DESCRICAO_NATUREZA_OPERACAO").left(40));
    imprime(11, 62, CodigoOperacao(coluna("CODIGO_NATUREZA_OPERACAO")));
    imprime(15, 2, coluna("NOME_CLIENTE"));
    imprime(15, 110, isento ? QStringLiteral("00.000.000/0000-00") : CgcCliente(coluna("CGC_CLIENTE"), coluna("tipo_pessoa")));
    imprime(15, 151, coluna("DATA_EMISSAO"));
    imprime(17, 2, coluna("ENDERECO_CLIENTE"));
    imprime(17, 90, coluna("BAIRRO_CLIENTE"));
    imprime(17, 130, coluna("CEP_CLIENTE"));
    imprime(17, 151, coluna("DATA_SAIDA"));
    imprime(20, 2, coluna("CIDADE_CLIENTE"));
    imprime(20, 75, coluna("FONE_CLIENTE"));
    imprime(20, 103, coluna("UF_CLIENTE"));
    imprime(20, 115, isento ? QStringLiteral("ISENTO") : coluna("INSCRICAO_ESTADUAL_CLIENTE"));
    imprime(20, 152, rtl::FormatDateTime(QStringLiteral("HH:MM:SS"), DataHoraServidor()));
}

bool TEspelhoQuintaro::SuframaValida() const
{
    return !Nota(QStringLiteral("SUFRAMA")).IsNull()
           && Nota(QStringLiteral("DATA_EMISSAO")).AsDateTime() <= Nota(QStringLiteral("DATA_VALIDADE_SUFRAMA")).AsDateTime();
}

void TEspelhoQuintaro::ImprimeItens(int Paginas)
{
    db::Query& itens = *Janela.Q_Item_Nota;
    const int quantidade = itens.RecordCount();
    int pagina = 1;
    int naPagina = 0;
    double total = 0;
    Linha = kLinhaAntesDosItens;
    for (int item = 1; !itens.Eof(); itens.Next(), ++item) {
        ++Linha;
        // The total comes forward once, above the first row of a continuation page; a page
        // that carried nothing opens without it.
        if (pagina > 1 && naPagina == 0 && total > 0) {
            RDprint.ImpF(Linha, 8, rd::comp12, Pontilhado(QStringLiteral("DE TRANSPORTE")));
            RDprint.ImpF(Linha, 65, rd::comp12, Valor(total));
            ++Linha;
        }
        ImprimeItem();
        ++naPagina;
        total += Item(QStringLiteral("TOTAL_ITEM")).AsFloat();
        // A full page breaks only when rows follow: the last page keeps its 20 rows with the
        // totals rather than leaving them to a page of headers alone.
        if (naPagina == kItensPorPagina && item < quantidade) {
            FechaPagina(total, pagina, Paginas);
            AbrePaginaSeguinte();
            ++pagina;
            naPagina = 0;
        }
    }
}

void TEspelhoQuintaro::ImprimeItem()
{
    if (!Item(QStringLiteral("codigo_produto")).IsNull()) {
        const auto numero = [this](const char* nome) { return Item(QLatin1String(nome)).AsFloat(); };
        const auto texto = [this](const char* nome) { return Item(QLatin1String(nome)).AsString(); };
        RDprint.Imp(Linha, 1, CompletaEsquerda(rtl::FormatFloat(QStringLiteral("#####"), numero("CODIGO_PRODUTO")), 5));
        RDprint.Imp(Linha, 11, texto("DESCRICAO").left(27));
        RDprint.Imp(Linha, 69, CompletaEsquerda(rtl::FormatFloat(kPeso, numero("PESO_LIQUIDO")), 12));
        RDprint.Imp(Linha, 87, texto("CODIGO_CLASSIFICACAO").left(4));
        RDprint.Imp(Linha, 93, texto("CODIGO_SITUACAO_TRIBUTARIA"));
        RDprint.Imp(Linha, 100, texto("CODIGO_UNIDADE_MEDIDA").left(3));
        RDprint.Imp(Linha, 103, CompletaEsquerda(rtl::FormatFloat(kPeso, numero("QUANTIDADE")), 12));
        RDprint.Imp(Linha, 122, Valor(numero("VALOR_UNITARIO"), 9));
        RDprint.Imp(Linha, 145, Valor(numero("TOTAL_ITEM")));
        if (!Suframa)
            RDprint.Imp(Linha, 160, CompletaEsquerda(rtl::FormatFloat(QStringLiteral("#0"), numero("ALIQUOTA_ICMS")), 2));
    } else {
        ImprimeLinhaTexto();
    }
}

void TEspelhoQuintaro::ImprimeLinhaTexto()
{
    const db::Field& texto = Item(QStringLiteral("observacao_corpo"));
    if (!texto.IsNull()) {
        RDprint.ImpF(Linha, 2, rd::comp20, JuntaLinhas(texto.AsString()));
        const double desconto = Item(QStringLiteral("DESCONTO_SUFRAMA")).AsFloat();
        if (desconto != 0)
            RDprint.Imp(Linha, kColunaValorTexto, Valor(desconto));
        return;
    }
    int coluna = 2;
    if (Item(QStringLiteral("TIPO")).AsInteger() == 3) {
        // A row of the load's first order only: on the invoices of later orders it keeps its
        // line, and its total, but prints nothing.
        if (Nota(QStringLiteral("MENOR_ORDEM_CARREGAMENTO")).AsFloat() != Nota(QStringLiteral("ORDEM_CARREGAMENTO")).AsFloat())
            return;
        coluna = 11;
    }
    RDprint.Imp(Linha, coluna, Item(QStringLiteral("DESCRICAO")).AsString().left(40));
    const double total = Item(QStringLiteral("TOTAL_ITEM")).AsFloat();
    if (total > 0)
        RDprint.Imp(Linha, kColunaValorTexto, Valor(total));
}

void TEspelhoQuintaro::FechaPagina(double Total, int Pagina, int Paginas)
{
    ++Linha;
    RDprint.ImpF(Linha, 8, rd::comp12, Pontilhado(QStringLiteral("A TRANSPORTAR")));
    RDprint.ImpF(Linha, 66, rd::comp12,
                 CompletaEsquerda(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), Total), 9));
    for (const TAsteriscos& a : kAsteriscos)
        RDprint.Imp(a.Linha, a.Coluna, QString(a.Tamanho, u'*'));
    ImprimeRotulo(Pagina, Paginas);
    RDprint.Imp(90, 117, Nota(QStringLiteral("nome_fantazia")).AsString());
    RDprint.Imp(90, 128, Nota(QStringLiteral("PLACA_VEICULO")).AsString());
    RDprint.Imp(90, 151, Controle(Janela.NumeroControle));
}

void TEspelhoQuintaro::AbrePaginaSeguinte()
{
    RDprint.Novapagina();
    RDprint.Imp(4, 110, QStringLiteral("XX"));
    RDprint.Imp(4, 155, Controle(Janela.NumeroControle));
    ImprimeCabecalhoNota();
    Linha = kLinhaAntesDosItens;
}

void TEspelhoQuintaro::ImprimeRotulo(int Pagina, int Paginas)
{
    const QString dois = QStringLiteral("00");
    RDprint.Imp(89, 153, rtl::FormatFloat(dois, Pagina) + QStringLiteral(" / ") + rtl::FormatFloat(dois, Paginas));
}

void TEspelhoQuintaro::ImprimeTotais()
{
    const auto valor = [this](const char* coluna) { return Valor(Nota(QLatin1String(coluna)).AsFloat()); };
    RDprint.Imp(60, 3, valor("BASE_ICMS"));
    RDprint.Imp(60, 40, valor("IMPOSTO_ICMS"));
    RDprint.Imp(60, 145, valor("total_produtos"));
    RDprint.Imp(63, 3, FreteNaNota() ? Valor(Frete) : CompletaEsquerda(QStringLiteral("0,00"), 10));
    RDprint.Imp(63, 40, valor("despesas_acessorias"));
    RDprint.Imp(63, 110, valor("VALOR_TOTAL_IPI"));
    RDprint.Imp(63, 145, valor("valor_total"));
}

void TEspelhoQuintaro::ImprimeTransporte()
{
    const auto imprime = [this](int linha, int coluna, const QString& texto) { RDprint.Imp(linha, coluna, texto); };
    const auto coluna = [this](const char* nome) { return Nota(QLatin1String(nome)).AsString(); };
    const auto peso = [this](const char* nome) {
        return CompletaEsquerda(rtl::FormatFloat(QStringLiteral("###.00"), Nota(QLatin1String(nome)).AsFloat()), 10);
    };
    imprime(67, 2, coluna("razao_social_transportadora"));
    imprime(67, 89, coluna("tipo_frete"));
    imprime(67, 105, coluna("PLACA_VEICULO"));
    // The host's statement gives "." for an invoice without carrier and "0" for a carrier
    // without state registration.
    if (coluna("cgc_transportadora") != QLatin1String("."))
        imprime(67, 135, coluna("cgc_transportadora"));
    imprime(69, 2, coluna("endereco_transportadora"));
    imprime(69, 75, coluna("cidade_transportadora"));
    imprime(69, 124, coluna("uf_transportadora"));
    if (!Nota(QStringLiteral("inscricao_estadual_transp")).IsNull() && coluna("inscricao_estadual_transp") != QLatin1String("0"))
        imprime(69, 135, coluna("inscricao_estadual_transp"));
    imprime(72, 6, coluna("quantidade_volumes"));
    imprime(72, 30, coluna("especie_volumes"));
    imprime(72, 50, coluna("marca"));
    if (coluna("tipo_pessoa") == QLatin1String("E"))
        imprime(72, 90, peso("peso_bruto"));
    imprime(72, 150, peso("peso_liquido"));
}

void TEspelhoQuintaro::ImprimeClassificacoes(int PrimeiraLinha)
{
    db::Query classificacoes(QStringLiteral("Data_Base"));
    classificacoes.SQL().Add(QStringLiteral(" SELECT /*PRG#6197*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, "));
    classificacoes.SQL().Add(QStringLiteral("        CF.CODIGO_NCM Classificacao_Fiscal "));
    classificacoes.SQL().Add(QStringLiteral("   FROM Zemar_Fis.Classificacao_Fiscal CF, "));
    classificacoes.SQL().Add(QStringLiteral("        ZEMAR_VEN.PRODUTO P, "));
    classificacoes.SQL().Add(QStringLiteral("        ZEMAR_VEN.ITEM_SAIDA_PRODUTO NS "));
    classificacoes.SQL().Add(QStringLiteral("  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "));
    classificacoes.SQL().Add(QStringLiteral("    AND P.Sequencial_Produto                = NS.Sequencial_Produto "));
    classificacoes.SQL().Add(QStringLiteral("    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA "));
    classificacoes.ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(Nota(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat());
    classificacoes.Open();
    // The form has room for eight.
    Linha = PrimeiraLinha;
    for (int impressas = 0; impressas < 8 && !classificacoes.Eof(); ++impressas, classificacoes.Next()) {
        RDprint.Imp(Linha, 2, classificacoes.FieldByName(QStringLiteral("Codigo_Classificacao")).AsString() + u'-'
                                  + classificacoes.FieldByName(QStringLiteral("Classificacao_Fiscal")).AsString());
        ++Linha;
    }
}
