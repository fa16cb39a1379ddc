/*
 * Fixes where each box of one preprinted invoice form sits and which page grid the printer needs
 * for it, and leaves the printing itself to the inherited code. The position table goes to the
 * base class once, in the constructor. The two overrides then write the grid before the job opens
 * and print the only header text this form needs.
 */
#include "mirror/U_Espelho_Pelor.h"

namespace {

constexpr TPosicoesTervina kPelor{
    .Natureza = {.Descricao = {11, 12}, .Codigo = {11, 58}},
    .Cliente = {.Nome = {15, 12}, .Cgc = {15, 110}, .DataEmissao = {15, 149},
                .Endereco = {18, 12}, .Bairro = {18, 86}, .Cep = {18, 120}, .DataSaida = {18, 149},
                .Cidade = {20, 12}, .Fone = {20, 66}, .Uf = {20, 97}, .InscricaoEstadual = {20, 104}},
    .PrimeiraLinhaItens = 31,
    .Produto = {.Codigo = 11, .Descricao = 20, .Quantidade = 79, .Classificacao = 86, .SituacaoTributaria = 91,
                .Unidade = 99, .QuantidadeFaturada = 109, .ValorUnitario = 124, .TotalItem = 145, .AliquotaIcms = 157},
    .Totais = {.BaseIcms = {58, 23}, .ImpostoIcms = {58, 52}, .BaseSubstituicao = {58, 83},
               .ImpostoSubstituicao = {58, 111}, .TotalProdutos = {58, 141},
               .Frete = {61, 23}, .Zero = {61, 52}, .Despesas = {61, 83}, .TotalIpi = {61, 111}, .ValorTotal = {61, 141}},
    .Transporte = {.Transportadora = {65, 12}, .TipoFrete = {65, 101}, .Placa = {65, 106}, .CgcTransportadora = {65, 133},
                   .Endereco = {67, 12}, .Cidade = {67, 87}, .Uf = {67, 127}, .InscricaoEstadual = {67, 133},
                   .Volumes = {70, 15}, .Especie = {70, 25}, .Marca = {70, 59}, .PesoBruto = {70, 120},
                   .PesoLiquido = {70, 141}},
    .LinhaResumo = 75,
    .Pedido = {.Pedido = {80, 10}, .Romaneio = {81, 10}, .Vencimento = {82, 30}, .Representante = {83, 10},
               .Motorista = {84, 10}}};

constexpr TPosicao kNumeroNota{1, 127};
constexpr TGradePagina kGrade{.Linhas = 100, .Colunas = 165, .LinhasPorPolegada = rd::Lpp::Oito,
                              .CaracteresPorPolegada = rd::Cpp::S20cpp};

}  // namespace

TEspelhoPelor::TEspelhoPelor(TF_Espelho_Nota_Saida& Janela) : TEspelhoZandorfeld(Janela, kPelor) {}

// The grid stays on the host's printer after the job: the host's later prints find it there.
void TEspelhoPelor::AjustaPagina()
{
    GravaGrade(kGrade);
}

void TEspelhoPelor::ImprimeCabecalho()
{
    ImprimeNumeroNota(kNumeroNota);
}
