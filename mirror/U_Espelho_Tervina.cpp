#include "mirror/U_Espelho_Tervina.h"

#include "data/U_Funcoes_Texto.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/U_Espelho_Nota_Saida.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatFloat.h"

namespace {

constexpr int kPrimeiraLinhaItens = 21;
// Below this many body lines there is room for a blank line above the freight sentence.
constexpr int kLinhasCorpoSemEspaco = 19;
constexpr int kColunaCorpo = 9;

constexpr TPosicoesNatureza kNatureza{.Descricao = {11, 5}, .Codigo = {11, 48}};

constexpr TPosicoesCliente kCliente{
    .Nome = {13, 5}, .Cgc = {13, 115}, .DataEmissao = {13, 150},
    .Endereco = {15, 5}, .Bairro = {15, 85}, .Cep = {15, 128}, .DataSaida = {15, 150},
    .Cidade = {17, 5}, .Fone = {17, 70}, .Uf = {17, 98}, .InscricaoEstadual = {17, 120}};

constexpr TColunasProduto kProduto{
    .Codigo = 5, .Descricao = 15, .Quantidade = 60, .Classificacao = 70, .SituacaoTributaria = 76, .Unidade = 84,
    .QuantidadeFaturada = 97, .ValorUnitario = 113, .TotalItem = 135, .AliquotaIcms = 149};

constexpr TPosicoesTotais kTotais{.PrimeiraLinha = 43, .SegundaLinha = 45, .Colunas = {26, 60, 85, 120, 148}};

constexpr TPosicoesTransporte kTransporte{
    .Transportadora = {48, 9}, .TipoFrete = {48, 94}, .Placa = {48, 103}, .CgcTransportadora = {48, 138},
    .Endereco = {50, 9}, .Cidade = {50, 79}, .Uf = {50, 124}, .InscricaoEstadual = {50, 138},
    .Volumes = {52, 20}, .Especie = {52, 34}, .Marca = {52, 65}, .PesoBruto = {52, 130}, .PesoLiquido = {52, 148}};

// The ICMS summary's heading and the fiscal price list's column headings share this line.
constexpr int kLinhaResumo = 54;

constexpr TPosicoesPedido kPedido{
    .Pedido = {59, 10}, .Romaneio = {60, 10}, .Vencimento = {60, 30}, .Representante = {61, 10}, .Motorista = {62, 10}};

}  // namespace

void TEspelhoTervina::ImprimeNota()
{
    ImprimeCabecalhoEmpresa(4);
    ImprimeNatureza(kNatureza);
    ImprimeCliente(kCliente);

    AbreItens();
    Linha = kPrimeiraLinhaItens;
    LinhasCorpo = 0;
    ImprimeItens();
    ImprimeDescontos();
    AbreObservacoes();
    ImprimeCorpo(kColunaCorpo);
    ImprimeObservacoes();
    if (LinhasCorpo < kLinhasCorpoSemEspaco)
        ++Linha;
    ImprimeFrete();

    AbreParametrosEFrete();
    ImprimeTotais(kTotais);
    ImprimeTransporte(kTransporte);
    ImprimeResumoIcms(kLinhaResumo);
    ImprimePautaFiscal(kLinhaResumo);
    ImprimeDadosPedido(kPedido);
}

void TEspelhoTervina::ImprimeItens()
{
    db::Query& itens = *Janela.Q_Item_Nota;
    for (; !itens.Eof(); itens.Next()) {
        if (Item(QStringLiteral("codigo_produto")).IsNull()) {
            ImprimeLinhaTexto();
        } else {
            const bool porPeso = Item(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM")).AsString() == QLatin1String("NULL");
            ImprimeProduto(kProduto, porPeso ? rtl::FormatFloat(QStringLiteral("#####.00"), Item(QStringLiteral("PESO_LIQUIDO")).AsFloat())
                                             : rtl::FormatFloat(QStringLiteral("00#.###"), Item(QStringLiteral("QUANTIDADE")).AsFloat()));
        }
        ++Linha;
        ++LinhasCorpo;
    }
}

void TEspelhoTervina::ImprimeLinhaTexto()
{
    const db::Field& texto = Item(QStringLiteral("observacoes_corpo"));
    if (texto.IsNull())
        return;
    ImprimeTextoLinhas(texto.AsString(), kColunaCorpo);
    const double desconto = Item(QStringLiteral("DESCONTO_SUFRAMA")).AsFloat();
    if (desconto != 0)
        RDprint.Imp(Linha, 140, AlinhaDireita(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), desconto), 10));
}

void TEspelhoTervina::ImprimeFrete()
{
    const double frete = Nota(QStringLiteral("FRETE")).AsFloat();
    if (frete <= 0)
        return;
    ++LinhasCorpo;
    RDprint.Imp(Linha, kColunaCorpo,
                QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ")
                    + rtl::FormatFloat(QStringLiteral("#,###,##0.00"), frete));
}
