#include "mirror/U_Espelho_Quintaro.h"

#include "contract/U_Espelho_Nota_Saida.h"
#include "data/Recursos.h"
#include "data/U_Funcoes_Banco.h"
#include "db/Field.h"
#include "db/Query.h"
#include "mirror/U_Espelho_Formatos.h"
#include "mirror/U_Espelho_Funcoes.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatDateTime.h"
#include "rtl/FormatFloat.h"

namespace {

constexpr TGradePagina kGrade{.Linhas = 96, .Colunas = 175, .LinhasPorPolegada = rd::Lpp::Oito,
                              .CaracteresPorPolegada = rd::Cpp::S20cpp};

constexpr int kPrimeiraLinhaEmpresa = 4;
constexpr TPosicoesNatureza kNatureza{.Descricao = {11, 2}, .Codigo = {11, 62}};
constexpr TPosicoesCliente kCliente{
    .Nome = {15, 2}, .Cgc = {15, 110}, .DataEmissao = {15, 151},
    .Endereco = {17, 2}, .Bairro = {17, 90}, .Cep = {17, 130}, .DataSaida = {17, 151},
    .Cidade = {20, 2}, .Fone = {20, 75}, .Uf = {20, 103}, .InscricaoEstadual = {20, 115}};
constexpr TPosicao kHoraServidor{20, 152};

constexpr int kItensPorPagina = 20;
// The row loop moves down before each row, so the first row of a page lands on line 32.
constexpr int kLinhaAntesDosItens = 31;

constexpr TCampoItem kProduto[] = {
    {.Coluna = 1, .Campo = "CODIGO_PRODUTO", .Formato = Formato::CodigoProdutoCurto, .Largura = 5},
    {.Coluna = 11, .Campo = "DESCRICAO", .Corte = 27},
    {.Coluna = 69, .Campo = "PESO_LIQUIDO", .Formato = Formato::PesoQuantidade, .Largura = 12},
    {.Coluna = 87, .Campo = "CODIGO_CLASSIFICACAO", .Corte = 4},
    {.Coluna = 93, .Campo = "CODIGO_SITUACAO_TRIBUTARIA"},
    {.Coluna = 100, .Campo = "CODIGO_UNIDADE_MEDIDA", .Corte = 3},
    {.Coluna = 103, .Campo = "QUANTIDADE", .Formato = Formato::PesoQuantidade, .Largura = 12},
    {.Coluna = 122, .Campo = "VALOR_UNITARIO", .Formato = Formato::Valor, .Largura = 9},
    {.Coluna = 145, .Campo = "TOTAL_ITEM", .Formato = Formato::Valor, .Largura = 10}};
// Left empty for a client in the SUFRAMA free-trade zone.
constexpr TCampoItem kAliquotaIcms[] = {
    {.Coluna = 160, .Campo = "ALIQUOTA_ICMS", .Formato = Formato::AliquotaInteira, .Largura = 2}};

// Text rows: the text, or a description indented for the rows of the load's first order.
constexpr int kColunaTexto = 2;
constexpr int kColunaTextoPrimeiraOrdem = 11;
// Rebates and the totals of text rows end on column 74, as the carried totals do.
constexpr int kColunaValorTexto = 65;

// The total carried from a full page to the next.
constexpr int kColunaTransporte = 8;
constexpr int kColunaValorDeTransporte = 65;
constexpr int kColunaValorATransportar = 66;

// The foot of a full page and the top of the next one.
struct TPosicoesPagina {
    TPosicao Rotulo, Fantasia, Placa, Controle;
    TPosicao Continuacao, ControleContinuacao;
};
constexpr TPosicoesPagina kPagina{.Rotulo = {89, 153}, .Fantasia = {90, 117}, .Placa = {90, 128}, .Controle = {90, 151},
                                  .Continuacao = {4, 110}, .ControleContinuacao = {4, 155}};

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

// No ICMS-substitution boxes and no constant zero box on this form.
constexpr TPosicoesTotais kTotais{
    .BaseIcms = {60, 3}, .ImpostoIcms = {60, 40}, .BaseSubstituicao = {}, .ImpostoSubstituicao = {},
    .TotalProdutos = {60, 145},
    .Frete = {63, 3}, .Zero = {}, .Despesas = {63, 40}, .TotalIpi = {63, 110}, .ValorTotal = {63, 145},
    .Largura = 10};

constexpr TPosicoesTransporte kTransporte{
    .Transportadora = {67, 2}, .TipoFrete = {67, 89}, .Placa = {67, 105}, .CgcTransportadora = {67, 135},
    .Endereco = {69, 2}, .Cidade = {69, 75}, .Uf = {69, 124}, .InscricaoEstadual = {69, 135},
    .Volumes = {72, 6}, .Especie = {72, 30}, .Marca = {72, 50}, .PesoBruto = {72, 90}, .PesoLiquido = {72, 150}};

// The tax classifications of the invoice's products, under the boxes; the form has room for
// eight, one line lower when the invoice has a page label.
constexpr int kLinhaClassificacoes = 77;
constexpr int kColunaClassificacoes = 2;
constexpr int kClassificacoes = 8;

QString Valor(double Numero, int Largura = 10)
{
    return CompletaEsquerda(rtl::FormatFloat(Formato::Valor, Numero), Largura);
}

QString Pontilhado(const QString& Titulo)
{
    return Titulo + QString(43, u'.');
}

QString Controle(double NumeroControle)
{
    return rtl::FormatFloat(Formato::NumeroNota, NumeroControle);
}

// "5101" as "5.101".
QString CodigoOperacao(const QString& Codigo)
{
    return Codigo.left(1).trimmed() + u'.' + Codigo.mid(1, 15);
}

}  // namespace

void TEspelhoQuintaro::AjustaPagina()
{
    GravaGrade(kGrade);
}

void TEspelhoQuintaro::ImprimeNota()
{
    ImprimeCabecalhoEmpresa(kPrimeiraLinhaEmpresa);
    ImprimeCabecalhoNota();
    Suframa = SuframaValida();

    AbreItens();
    const int paginas = (Janela.Q_Item_Nota->RecordCount() + kItensPorPagina - 1) / kItensPorPagina;
    ImprimeItens(paginas);

    AbreParametrosEFrete();
    ImprimeTotais(kTotais, ValoresTotais(kTotais, FreteNaNota()));
    ImprimeTransporte();
    if (paginas > 1)
        ImprimeRotulo(paginas, paginas);
    ImprimeClassificacoes(paginas > 1 ? kLinhaClassificacoes + 1 : kLinhaClassificacoes);
}

// An exempt client (tipo_pessoa "E") has neither tax number nor state registration.
void TEspelhoQuintaro::ImprimeCabecalhoNota()
{
    Imprime(kNatureza.Descricao, Nota("DESCRICAO_NATUREZA_OPERACAO").AsString().left(40));
    Imprime(kNatureza.Codigo, CodigoOperacao(Nota("CODIGO_NATUREZA_OPERACAO").AsString()));
    if (Nota("tipo_pessoa").AsString() == QLatin1String("E"))
        ImprimeCliente(kCliente, QStringLiteral("00.000.000/0000-00"), QStringLiteral("ISENTO"));
    else
        ImprimeCliente(kCliente);
    Imprime(kHoraServidor, rtl::FormatDateTime(QStringLiteral("HH:MM:SS"), DataHoraServidor()));
}

bool TEspelhoQuintaro::SuframaValida() const
{
    return !Nota("SUFRAMA").IsNull() && Nota("DATA_EMISSAO").AsDateTime() <= Nota("DATA_VALIDADE_SUFRAMA").AsDateTime();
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
            RDprint.ImpF(Linha, kColunaTransporte, rd::comp12, Pontilhado(QStringLiteral("DE TRANSPORTE")));
            RDprint.ImpF(Linha, kColunaValorDeTransporte, rd::comp12, Valor(total));
            ++Linha;
        }
        ImprimeItem();
        ++naPagina;
        total += Item("TOTAL_ITEM").AsFloat();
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
    if (Item("codigo_produto").IsNull()) {
        ImprimeLinhaTexto();
        return;
    }
    ImprimeCampos(kProduto);
    if (!Suframa)
        ImprimeCampos(kAliquotaIcms);
}

void TEspelhoQuintaro::ImprimeLinhaTexto()
{
    const db::Field& texto = Item("observacao_corpo");
    if (!texto.IsNull()) {
        RDprint.ImpF(Linha, kColunaTexto, rd::comp20, JuntaLinhas(texto.AsString()));
        const double desconto = Item("DESCONTO_SUFRAMA").AsFloat();
        if (desconto != 0)
            RDprint.Imp(Linha, kColunaValorTexto, Valor(desconto));
        return;
    }
    int coluna = kColunaTexto;
    if (Item("TIPO").AsInteger() == 3) {
        // A row of the load's first order only: on the invoices of later orders it keeps its
        // line, and its total, but prints nothing.
        if (Nota("MENOR_ORDEM_CARREGAMENTO").AsFloat() != Nota("ORDEM_CARREGAMENTO").AsFloat())
            return;
        coluna = kColunaTextoPrimeiraOrdem;
    }
    RDprint.Imp(Linha, coluna, Item("DESCRICAO").AsString().left(40));
    const double total = Item("TOTAL_ITEM").AsFloat();
    if (total > 0)
        RDprint.Imp(Linha, kColunaValorTexto, Valor(total));
}

void TEspelhoQuintaro::FechaPagina(double Total, int Pagina, int Paginas)
{
    ++Linha;
    RDprint.ImpF(Linha, kColunaTransporte, rd::comp12, Pontilhado(QStringLiteral("A TRANSPORTAR")));
    RDprint.ImpF(Linha, kColunaValorATransportar, rd::comp12,
                 CompletaEsquerda(rtl::FormatFloat(Formato::ValorATransportar, Total), 9));
    for (const TAsteriscos& a : kAsteriscos)
        RDprint.Imp(a.Linha, a.Coluna, QString(a.Tamanho, u'*'));
    ImprimeRotulo(Pagina, Paginas);
    Imprime(kPagina.Fantasia, Nota("nome_fantazia").AsString());
    Imprime(kPagina.Placa, Nota("PLACA_VEICULO").AsString());
    Imprime(kPagina.Controle, Controle(Janela.NumeroControle));
}

void TEspelhoQuintaro::AbrePaginaSeguinte()
{
    RDprint.Novapagina();
    Imprime(kPagina.Continuacao, QStringLiteral("XX"));
    Imprime(kPagina.ControleContinuacao, Controle(Janela.NumeroControle));
    ImprimeCabecalhoNota();
    Linha = kLinhaAntesDosItens;
}

void TEspelhoQuintaro::ImprimeRotulo(int Pagina, int Paginas)
{
    Imprime(kPagina.Rotulo,
            rtl::FormatFloat(Formato::Pagina, Pagina) + QStringLiteral(" / ") + rtl::FormatFloat(Formato::Pagina, Paginas));
}

// Unlike the other forms: the plate in the default style, no carrier tax number for an invoice
// without carrier ("."), no state registration for a carrier without one ("0"), the volumes
// always, the gross weight only for an exempt client.
void TEspelhoQuintaro::ImprimeTransporte()
{
    const TPosicoesTransporte& P = kTransporte;
    const auto coluna = [this](const char* nome) { return Nota(nome).AsString(); };
    const auto peso = [this](const char* nome) {
        return CompletaEsquerda(rtl::FormatFloat(Formato::PesoVolumes, Nota(nome).AsFloat()), 10);
    };
    Imprime(P.Transportadora, coluna("razao_social_transportadora"));
    Imprime(P.TipoFrete, coluna("tipo_frete"));
    Imprime(P.Placa, coluna("PLACA_VEICULO"));
    if (coluna("cgc_transportadora") != QLatin1String("."))
        Imprime(P.CgcTransportadora, coluna("cgc_transportadora"));
    Imprime(P.Endereco, coluna("endereco_transportadora"));
    Imprime(P.Cidade, coluna("cidade_transportadora"));
    Imprime(P.Uf, coluna("uf_transportadora"));
    if (!Nota("inscricao_estadual_transp").IsNull() && coluna("inscricao_estadual_transp") != QLatin1String("0"))
        Imprime(P.InscricaoEstadual, coluna("inscricao_estadual_transp"));
    Imprime(P.Volumes, coluna("quantidade_volumes"));
    Imprime(P.Especie, coluna("especie_volumes"));
    Imprime(P.Marca, coluna("marca"));
    if (coluna("tipo_pessoa") == QLatin1String("E"))
        Imprime(P.PesoBruto, peso("peso_bruto"));
    Imprime(P.PesoLiquido, peso("peso_liquido"));
}

void TEspelhoQuintaro::ImprimeClassificacoes(int PrimeiraLinha)
{
    db::Query classificacoes(QStringLiteral("Data_Base"));
    classificacoes.SQL().SetText(TextoSQL(QStringLiteral("mirror/sql/Classificacoes.sql")));
    classificacoes.ParamByName(QStringLiteral("SEQ_NOTA")).SetAsFloat(Nota("SEQUENCIAL_NOTA_SAIDA").AsFloat());
    classificacoes.Open();
    Linha = PrimeiraLinha;
    for (int impressas = 0; impressas < kClassificacoes && !classificacoes.Eof(); ++impressas, classificacoes.Next()) {
        RDprint.Imp(Linha, kColunaClassificacoes,
                    classificacoes.FieldByName(QStringLiteral("Codigo_Classificacao")).AsString() + u'-'
                        + classificacoes.FieldByName(QStringLiteral("Classificacao_Fiscal")).AsString());
        ++Linha;
    }
}
