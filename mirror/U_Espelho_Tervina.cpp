/*
 * Prints one invoice in three stretches: header and client at fixed places, a body that flows
 * downwards, then totals, carrier and notes at fixed places again. Fixed places come from the
 * position table given to the constructor, so a derived layout can keep this sequence with other
 * coordinates. The body blocks share Linha and LinhasCorpo, each continuing where the one before
 * stopped. Queries are opened just ahead of the blocks that read them, so the order of calls
 * matters.
 */
#include "mirror/U_Espelho_Tervina.h"

#include "contract/U_Espelho_Nota_Saida.h"
#include "data/U_Funcoes_Texto.h"
#include "db/Field.h"
#include "db/Query.h"
#include "mirror/U_Espelho_Formatos.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatFloat.h"

namespace {

// Below this many body lines there is room for a blank line above the freight sentence.
constexpr int kLinhasCorpoSemEspaco = 19;

constexpr TPosicoesTervina kTervina{
    .Natureza = {.Descricao = {11, 5}, .Codigo = {11, 48}},
    .Cliente = {.Nome = {13, 5}, .Cgc = {13, 115}, .DataEmissao = {13, 150},
                .Endereco = {15, 5}, .Bairro = {15, 85}, .Cep = {15, 128}, .DataSaida = {15, 150},
                .Cidade = {17, 5}, .Fone = {17, 70}, .Uf = {17, 98}, .InscricaoEstadual = {17, 120}},
    .PrimeiraLinhaItens = 21,
    .Produto = {.Codigo = 5, .Descricao = 15, .Quantidade = 60, .Classificacao = 70, .SituacaoTributaria = 76,
                .Unidade = 84, .QuantidadeFaturada = 97, .ValorUnitario = 113, .TotalItem = 135, .AliquotaIcms = 149},
    .Totais = {.BaseIcms = {43, 26}, .ImpostoIcms = {43, 60}, .BaseSubstituicao = {43, 85},
               .ImpostoSubstituicao = {43, 120}, .TotalProdutos = {43, 148},
               .Frete = {45, 26}, .Zero = {45, 60}, .Despesas = {45, 85}, .TotalIpi = {45, 120}, .ValorTotal = {45, 148}},
    .Transporte = {.Transportadora = {48, 9}, .TipoFrete = {48, 94}, .Placa = {48, 103}, .CgcTransportadora = {48, 138},
                   .Endereco = {50, 9}, .Cidade = {50, 79}, .Uf = {50, 124}, .InscricaoEstadual = {50, 138},
                   .Volumes = {52, 20}, .Especie = {52, 34}, .Marca = {52, 65}, .PesoBruto = {52, 130},
                   .PesoLiquido = {52, 148}},
    .LinhaResumo = 54,
    .Pedido = {.Pedido = {59, 10}, .Romaneio = {60, 10}, .Vencimento = {60, 30}, .Representante = {61, 10},
               .Motorista = {62, 10}}};

}  // namespace

TEspelhoTervina::TEspelhoTervina(TF_Espelho_Nota_Saida& Janela) : TEspelhoTervina(Janela, kTervina) {}

TEspelhoTervina::TEspelhoTervina(TF_Espelho_Nota_Saida& Janela, const TPosicoesTervina& Posicoes)
    : TEspelhoNota(Janela), Posicoes(Posicoes)
{
}

void TEspelhoTervina::ImprimeNota()
{
    ImprimeCabecalho();
    ImprimeNatureza(Posicoes.Natureza);
    ImprimeCliente(Posicoes.Cliente);

    AbreItens();
    // One object prints every invoice of the job, so both counters start afresh here. A count left
    // from the invoice before could suppress the blank line in ImprimeFimCorpo.
    Linha = Posicoes.PrimeiraLinhaItens;
    LinhasCorpo = 0;
    ImprimeItens();
    ImprimeDescontos();
    AbreObservacoes();
    ImprimeCorpo(ColunaCorpo());
    ImprimeObservacoes();
    ImprimeFimCorpo();

    // Has to come before the totals: FreteNaNota and ValoresTotais depend on the parameters and
    // the freight it reads.
    AbreParametrosEFrete();
    ImprimeTotais(Posicoes.Totais, ValoresTotais(Posicoes.Totais, FreteNaNota()));
    ImprimeTransporte(Posicoes.Transporte);
    // This block and the next are both placed from LinhaResumo, so changing it moves the two
    // together.
    ImprimeResumoIcms(Posicoes.LinhaResumo);
    ImprimePautaFiscal(Posicoes.LinhaResumo);
    ImprimeDadosPedido(Posicoes.Pedido);
}

void TEspelhoTervina::ImprimeCabecalho()
{
    ImprimeCabecalhoEmpresa(4);
}

// The left margin shared by text rows, the body text and the freight sentence.
int TEspelhoTervina::ColunaCorpo() const
{
    return 9;
}

void TEspelhoTervina::ImprimeItens()
{
    db::Query& itens = *Janela.Q_Item_Nota;
    for (; !itens.Eof(); itens.Next()) {
        // A row without a product code is a text row. For products, the billing unit is compared
        // with the word "NULL" as text, not tested for a null field: on a match the net weight is
        // billed, otherwise the quantity.
        if (Item("codigo_produto").IsNull())
            ImprimeLinhaTexto();
        else if (Item("CODIGO_UNIDADE_MEDIDA_FATURAM").AsString() == QLatin1String("NULL"))
            ImprimeProduto("PESO_LIQUIDO", Formato::PesoFaturado);
        else
            ImprimeProduto("QUANTIDADE", Formato::Quantidade);
        // Every row takes a line, even a text row whose text is null and which prints nothing.
        ++Linha;
        ++LinhasCorpo;
    }
}

void TEspelhoTervina::ImprimeProduto(const char* CampoFaturado, QLatin1StringView FormatoFaturado)
{
    const TColunasProduto& C = Posicoes.Produto;
    const TCampoItem inicio[] = {
        {.Coluna = C.Codigo, .Campo = "CODIGO_PRODUTO", .Formato = Formato::CodigoProduto, .Largura = 7},
        {.Coluna = C.Descricao, .Campo = "DESCRICAO", .Corte = 40}};
    // Kept apart from the other boxes so that it can be skipped alone; the billed quantity in
    // resto prints either way. Widths must fit the gaps in the table: at one column per character,
    // 7 from column 60 end on 66, before the classification on 70.
    const TCampoItem quantidade[] = {
        {.Coluna = C.Quantidade, .Campo = "QUANTIDADE", .Formato = Formato::Quantidade, .Largura = 7}};
    const TCampoItem resto[] = {
        {.Coluna = C.Classificacao, .Campo = "CODIGO_CLASSIFICACAO", .Corte = 5},
        {.Coluna = C.SituacaoTributaria, .Campo = "CODIGO_SITUACAO_TRIBUTARIA"},
        {.Coluna = C.Unidade, .Campo = "CODIGO_UNIDADE_MEDIDA", .Corte = 3},
        {.Coluna = C.QuantidadeFaturada, .Campo = CampoFaturado, .Formato = FormatoFaturado, .Largura = 7},
        {.Coluna = C.ValorUnitario, .Campo = "VALOR_UNITARIO", .Formato = Formato::Valor, .Largura = 10},
        {.Coluna = C.TotalItem, .Campo = "TOTAL_ITEM", .Formato = Formato::Valor, .Largura = 10},
        {.Coluna = C.AliquotaIcms, .Campo = "ALIQUOTA_ICMS", .Formato = Formato::AliquotaProduto}};
    ImprimeCampos(inicio);
    // A quantity of 0 leaves its box empty.
    if (Item("QUANTIDADE").AsFloat() != 0)
        ImprimeCampos(quantidade);
    ImprimeCampos(resto);
}

void TEspelhoTervina::ImprimeLinhaTexto()
{
    const db::Field& texto = Item("observacoes_corpo");
    if (texto.IsNull())
        return;
    ImprimeTextoLinhas(texto.AsString(), ColunaCorpo());
    // Linha is read after the text has been printed, so the discount goes on the line where the
    // text left it. Its column, 140, is not part of Posicoes and stays the same for a layout with
    // another table.
    const double desconto = Item("DESCONTO_SUFRAMA").AsFloat();
    if (desconto != 0)
        RDprint.Imp(Linha, 140, AlinhaDireita(rtl::FormatFloat(Formato::Valor, desconto), 10));
}

void TEspelhoTervina::ImprimeFimCorpo()
{
    // With 18 body lines the sentence gets a blank line above it; with 19 it follows directly.
    if (LinhasCorpo < kLinhasCorpoSemEspaco)
        ++Linha;
    // Read from the invoice row because AbreParametrosEFrete has not run yet: the member Frete
    // still holds the previous invoice's value, or 0 on the first.
    const double frete = Nota("FRETE").AsFloat();
    if (frete <= 0)
        return;
    ++LinhasCorpo;
    RDprint.Imp(Linha, ColunaCorpo(),
                QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ")
                    + rtl::FormatFloat(Formato::ValorResumo, frete));
}
