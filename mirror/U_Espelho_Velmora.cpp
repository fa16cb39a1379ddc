#include "mirror/U_Espelho_Velmora.h"

#include "contract/U_Espelho_Nota_Saida.h"
#include "data/U_Funcoes_Banco.h"
#include "data/U_Funcoes_Texto.h"
#include "db/Field.h"
#include "db/Query.h"
#include "mirror/U_Espelho_Formatos.h"
#include "mirror/U_Espelho_Funcoes.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatFloat.h"

namespace {

constexpr TPosicoesNatureza kNatureza{.Descricao = {14, 5}, .Codigo = {14, 48}};

constexpr TPosicoesCliente kCliente{
    .Nome = {17, 5}, .Cgc = {17, 115}, .DataEmissao = {17, 150},
    .Endereco = {19, 5}, .Bairro = {19, 85}, .Cep = {19, 128}, .DataSaida = {19, 150},
    .Cidade = {21, 5}, .Fone = {21, 70}, .Uf = {21, 98}, .InscricaoEstadual = {21, 120}};

constexpr int kPrimeiraLinhaEmpresa = 6;
constexpr TPosicao kSeloFiscal{24, 9};
constexpr TPosicao kTituloNcm{26, 65};
constexpr int kPrimeiraLinhaItens = 28;

// The form has two item grids: with IPI the columns from the weight on move left to make room
// for the IPI rate and value.
constexpr TCampoItem kItemSemIpi[] = {
    {.Coluna = 5, .Campo = "CODIGO_PRODUTO", .Formato = Formato::CodigoProduto, .Largura = 7},
    {.Coluna = 15, .Campo = "DESCRICAO", .Corte = 40},
    {.Coluna = 60, .Campo = "NCM", .Largura = 8},
    {.Coluna = 77, .Campo = "PESO_LIQUIDO", .Formato = Formato::PesoItem, .Largura = 12},
    {.Coluna = 92, .Campo = "CODIGO_SITUACAO_TRIBUTARIA"},
    {.Coluna = 97, .Campo = "CODIGO_UNIDADE_MEDIDA", .Corte = 3},
    {.Coluna = 105, .Campo = "QUANTIDADE", .Formato = Formato::Quantidade, .Largura = 7},
    {.Coluna = 121, .Campo = "VALOR_UNITARIO", .Formato = Formato::Valor, .Largura = 10},
    {.Coluna = 147, .Campo = "TOTAL_ITEM", .Formato = Formato::Valor, .Largura = 10},
    {.Coluna = 159, .Campo = "ALIQUOTA_ICMS", .Formato = Formato::Aliquota}};
constexpr TCampoItem kItemComIpi[] = {
    {.Coluna = 5, .Campo = "CODIGO_PRODUTO", .Formato = Formato::CodigoProduto, .Largura = 7},
    {.Coluna = 15, .Campo = "DESCRICAO", .Corte = 40},
    {.Coluna = 60, .Campo = "NCM", .Largura = 8},
    {.Coluna = 70, .Campo = "PESO_LIQUIDO", .Formato = Formato::PesoItem, .Largura = 12},
    {.Coluna = 86, .Campo = "CODIGO_SITUACAO_TRIBUTARIA"},
    {.Coluna = 92, .Campo = "CODIGO_UNIDADE_MEDIDA", .Corte = 3},
    {.Coluna = 95, .Campo = "QUANTIDADE", .Formato = Formato::Quantidade, .Largura = 7},
    {.Coluna = 103, .Campo = "VALOR_UNITARIO", .Formato = Formato::Valor, .Largura = 10},
    {.Coluna = 127, .Campo = "TOTAL_ITEM", .Formato = Formato::Valor, .Largura = 10},
    {.Coluna = 142, .Campo = "ALIQUOTA_ICMS", .Formato = Formato::Aliquota},
    {.Coluna = 148, .Campo = "ALIQUOTA_IPI", .Formato = Formato::Aliquota},
    {.Coluna = 154, .Campo = "VALOR_IPI", .Formato = Formato::Aliquota, .Largura = 8}};

// The discount summary's captions and amounts; the amounts share the total's column.
constexpr int kColunaResumoTexto = 121;
constexpr int kColunaResumoValor = 147;

constexpr int kColunaCorpo = 9;
constexpr TPosicao kObservacoes{43, 45};

constexpr TPosicoesTotais kTotaisSemIpi{
    .BaseIcms = {45, 26}, .ImpostoIcms = {45, 60}, .BaseSubstituicao = {45, 85}, .ImpostoSubstituicao = {45, 120},
    .TotalProdutos = {45, 148},
    .Frete = {47, 26}, .Zero = {47, 60}, .Despesas = {47, 85}, .TotalIpi = {47, 120}, .ValorTotal = {47, 148}};
// With the IPI grid the fourth column of the totals moves left too.
constexpr TPosicoesTotais kTotaisComIpi = [] {
    TPosicoesTotais totais = kTotaisSemIpi;
    totais.ImpostoSubstituicao.Coluna = 116;
    totais.TotalIpi.Coluna = 116;
    return totais;
}();

// The form has no box for the marks of the volumes.
constexpr TPosicoesTransporte kTransporte{
    .Transportadora = {50, 9}, .TipoFrete = {50, 94}, .Placa = {50, 103}, .CgcTransportadora = {50, 138},
    .Endereco = {52, 9}, .Cidade = {52, 79}, .Uf = {52, 124}, .InscricaoEstadual = {52, 138},
    .Volumes = {54, 20}, .Especie = {54, 34}, .Marca = {}, .PesoBruto = {54, 130}, .PesoLiquido = {54, 148}};

// The tax block: the ICMS summary or the transport service, from line 57 at column 10.
constexpr int kLinhaImposto = 57;
constexpr int kColunaRodape = 10;

// The freight line under the ICMS summary.
struct TColunasLinhaFrete {
    int Titulo, Base, TituloImposto, Imposto, TituloAliquota, Aliquota;
};
constexpr TColunasLinhaFrete kLinhaFrete{
    .Titulo = 10, .Base = 30, .TituloImposto = 42, .Imposto = 58, .TituloAliquota = 67, .Aliquota = 74};

// Order notes, without a driver's line; the retention notice follows the last line printed.
constexpr int kLinhaAntesDoPedido = 61;
constexpr TPosicao kCanhoto{62, 10};
constexpr TPosicoesPedido kPedido{
    .Pedido = {63, 10}, .Romaneio = {64, 10}, .Vencimento = {65, 30}, .Representante = {66, 10}, .Motorista = {}};

}  // namespace

void TEspelhoVelmora::Prepara()
{
    CalculoFaturamento = rtl::VarToStr(ValorConfiguracao(QStringLiteral("calculo_faturamento")));
    ResponsavelIcms = qEnvironmentVariable(kVariavelResponsavelIcms);
    if (ResponsavelIcms.isEmpty())
        ResponsavelIcms = QLatin1String(kResponsavelIcmsPadrao);
}

void TEspelhoVelmora::ImprimeNota()
{
    ImprimeCabecalhoEmpresa(kPrimeiraLinhaEmpresa);
    ImprimeNatureza(kNatureza);
    ImprimeCliente(kCliente);
    // The flags are the company's: the parameters as the host or the previous invoice left them
    // hold the same values as those reopened further down.
    if (Parametro("utiliza_selo_fiscal") == 1)
        Imprime(kSeloFiscal, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Nota("SELO_FISCAL").AsString());

    AbreItensVelmora();
    Imprime(kTituloNcm, QStringLiteral("NCM"));
    Linha = kPrimeiraLinhaItens;
    Itens = 0;
    ImprimeItens();
    ImprimeResumoDesconto();
    ImprimeTextosCorpo();

    AbreDadosFiscais();
    const db::Field& observacoes = Nota("observacoes");
    if (!observacoes.IsNull())
        Imprime(kObservacoes, observacoes.AsString());
    const bool soap = RamoAtividade(Nota("codigo_empresa").AsFloat()) == QLatin1String("SOAP");
    ImprimeValores(soap);
    ImprimeTransportadora(kTransporte);
    ImprimeVolumes();
    ImprimeBlocoImposto();
    ImprimePedido();
    if (soap)
        ImprimeRetencao();
}

int TEspelhoVelmora::Parametro(const char* Coluna) const
{
    return Janela.Q_Parametros->FieldByName(QLatin1String(Coluna)).AsInteger();
}

// Under the invoicing methods METODO_C and METODO_F the item statement follows the invoice's
// origin; under any other the statement the host gave its query stands.
void TEspelhoVelmora::AbreItensVelmora()
{
    if (CalculoFaturamento == QLatin1String("METODO_C") || CalculoFaturamento == QLatin1String("METODO_F"))
        AbreItens();
    else
        ReabreItens();
}

void TEspelhoVelmora::ImprimeItens()
{
    const std::span<const TCampoItem> campos =
        Parametro("IMPRIME_IPI_NOTA") == 1 ? std::span<const TCampoItem>(kItemComIpi) : std::span<const TCampoItem>(kItemSemIpi);
    db::Query& itens = *Janela.Q_Item_Nota;
    for (; !itens.Eof(); itens.Next()) {
        ImprimeCampos(campos);
        ++Linha;
        ++Itens;
    }
}

// The form's body has fixed lines for the discount summary and the observations with up to nine
// item rows, with eleven or twelve, and with more; with exactly ten they follow the last row.
void TEspelhoVelmora::PosicionaCorpo(int AteNove, int OnzeOuDoze, int MaisDeDoze)
{
    if (Itens < 10)
        Linha = AteNove;
    else if (Itens > 12)
        Linha = MaisDeDoze;
    else if (Itens > 10)
        Linha = OnzeOuDoze;
}

void TEspelhoVelmora::ImprimeResumoDesconto()
{
    const double percentual = Nota("DESCONTO_PROMOCIONAL").AsFloat();
    if (percentual <= 0)
        return;
    PosicionaCorpo(35, 36, 37);
    const double produtos = Item("TOTAL_PRODUTOS").AsFloat();
    const auto imprime = [this](const QString& texto, double valor) {
        RDprint.Imp(Linha, kColunaResumoTexto, texto);
        RDprint.Imp(Linha, kColunaResumoValor, CompletaEsquerda(rtl::FormatFloat(Formato::Valor, valor), 10));
    };
    imprime(QStringLiteral("SUBTOTAL.........: "), produtos);
    ++Linha;
    imprime(QStringLiteral("DESCONTO (") + rtl::FormatFloat(Formato::Aliquota, percentual) + QStringLiteral("%) :"),
            percentual * produtos / 100);
    ++Linha;
    RDprint.Imp(Linha, kColunaResumoValor, QStringLiteral("................. "));
    ++Linha;
    imprime(QStringLiteral("VALOR TOTAL......: "), Nota("valor_total").AsFloat());
}

void TEspelhoVelmora::ImprimeTextosCorpo()
{
    PosicionaCorpo(39, 40, 41);
    AbreObservacoes();
    const db::Field& corpo = Nota("OBSERVACOES_CORPO");
    if (!corpo.IsNull())
        ImprimePedacos(JuntaLinhas(corpo.AsString()), {150, 300, 450}, kColunaCorpo);
    ImprimeObservacoes({139, 298, 450});
}

// Besides the company's parameters and the freight row: the weighed net weight and the states
// of the company and of the invoice. Q_Nota_Farinha is reopened for the host, which reads it.
void TEspelhoVelmora::AbreDadosFiscais()
{
    AbreParametrosEFrete();
    const double sequencial = Nota("Sequencial_nota_saida").AsFloat();

    db::Query& peso = *Janela.Q_PesoNota;
    peso.Close();
    peso.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    peso.Open();

    db::Query& empresa = *Janela.Q_PesquisaEmpresa;
    empresa.Close();
    empresa.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Nota("Codigo_Empresa").AsFloat());
    empresa.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    empresa.Open();

    db::Query& farinha = *Janela.Q_Nota_Farinha;
    farinha.Close();
    farinha.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    farinha.Open();
}

// The freight box holds the freight only for a client billed for it. A substitution-tax invoice
// shows no own ICMS, except for the soap works, which retain it.
void TEspelhoVelmora::ImprimeValores(bool Soap)
{
    const TPosicoesTotais& totais = Parametro("IMPRIME_IPI_NOTA") == 1 ? kTotaisComIpi : kTotaisSemIpi;
    TValoresTotais valores = ValoresTotais(totais, Nota("categoria_serosa").AsInteger() == 1);
    const bool semIcmsProprio = Nota("BASE_ICMS_SUBSTITUICAO").AsFloat() > 0 && !Soap;
    if (semIcmsProprio)
        valores.BaseIcms = valores.Zero;
    if (semIcmsProprio || Nota("destaca_icms").AsInteger() != 1)
        valores.ImpostoIcms = valores.Zero;
    ImprimeTotais(totais, valores);
}

// The volumes are always printed, the species defaults to "DIVERSOS", and the net weight is
// the weighed one when the goods were weighed.
void TEspelhoVelmora::ImprimeVolumes()
{
    const auto peso = [](double numero) { return rtl::FormatFloat(Formato::PesoVolumesGramas, numero); };
    Imprime(kTransporte.Volumes, Nota("quantidade_volumes").AsString());
    const QString especie = Nota("especie_volumes").AsString();
    Imprime(kTransporte.Especie, especie.trimmed().isEmpty() ? QStringLiteral("DIVERSOS") : especie);
    Imprime(kTransporte.PesoBruto, peso(Nota("peso_bruto").AsFloat()));
    const double pesado = Janela.Q_PesoNota->FieldByName(QStringLiteral("peso_liquido")).AsFloat();
    Imprime(kTransporte.PesoLiquido, peso(pesado > 0 ? pesado : Nota("peso_liquido").AsFloat()));
}

void TEspelhoVelmora::ImprimeBlocoImposto()
{
    const double percentualBase = Janela.Q_Parametros->FieldByName(QStringLiteral("PERCENTUAL_BASE")).AsFloat();
    if (percentualBase == 0)
        ImprimeResumoProdutos();
    else if (percentualBase > 0 && Parametro("imprime_frete_nota") == 1)
        ImprimeServicoTransporte(percentualBase);
}

// Where the invoice bills the freight, the summary's base and tax hold it; the products' part is
// shown without it and the freight on a line of its own. A client billed for freight on a nature
// that keeps freight out of the ICMS base has nothing to take out.
void TEspelhoVelmora::ImprimeResumoProdutos()
{
    const bool freteNaNota = Parametro("imprime_frete_nota") == 1;
    const bool freteNoCliente = Nota("categoria_serosa").AsInteger() == 1;
    const bool freteNaBase = Nota("CALCULA_ICMS_SOBRE_FRETE").AsInteger() != 0;
    const bool tiraFrete = !((!freteNaNota && !freteNoCliente) || (freteNoCliente && !freteNaBase));
    const double aliquotaFrete = Janela.Q_Frete->FieldByName(QStringLiteral("ALIQUOTA_ICMS")).AsFloat();
    const double impostoFrete = aliquotaFrete * Frete / 100;

    RDprint.Imp(kLinhaImposto, kColunaRodape,
                QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
    Linha = kLinhaImposto;
    ImprimeLinhasResumo(kColunaRodape, tiraFrete ? Frete : 0, tiraFrete ? impostoFrete : 0);
    if (!freteNaNota && !freteNoCliente)
        return;
    const auto valor = [](double numero) { return AlinhaDireita(rtl::FormatFloat(Formato::ValorFrete, numero), 9); };
    ++Linha;
    RDprint.Imp(Linha, kLinhaFrete.Titulo, QStringLiteral("Base Cálculo FRETE:"));
    RDprint.Imp(Linha, kLinhaFrete.Base, valor(Frete));
    RDprint.Imp(Linha, kLinhaFrete.TituloImposto, QStringLiteral("Valor ICMS Frete:"));
    RDprint.Imp(Linha, kLinhaFrete.Imposto, valor(impostoFrete));
    RDprint.Imp(Linha, kLinhaFrete.TituloAliquota, QStringLiteral(" Aliq:"));
    RDprint.Imp(Linha, kLinhaFrete.Aliquota, rtl::FormatFloat(Formato::Aliquota, aliquotaFrete));
}

// Between states the carrier's ICMS is retained on a reduced base; inside one state only the
// service's value is shown.
void TEspelhoVelmora::ImprimeServicoTransporte(double PercentualBase)
{
    const auto valor = [](double numero) { return AlinhaDireita(rtl::FormatFloat(Formato::ValorResumo, numero), 12); };
    RDprint.Imp(kLinhaImposto, kColunaRodape, QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"));
    Linha = kLinhaImposto + 1;
    RDprint.Imp(Linha, kColunaRodape, QStringLiteral("VALOR DA PRESTACAO R$        ") + valor(Frete));
    db::Query& estados = *Janela.Q_PesquisaEmpresa;
    if (estados.FieldByName(QStringLiteral("uf_empresa")).AsString() != estados.FieldByName(QStringLiteral("uf_nota")).AsString()) {
        const double base = PercentualBase * Frete / 100;
        const double aliquota = Janela.Q_Frete->FieldByName(QStringLiteral("ALIQUOTA_ICMS")).AsFloat();
        RDprint.Imp(++Linha, kColunaRodape, QStringLiteral("BASE DE CALCULO    R$        ") + valor(base));
        RDprint.Imp(++Linha, kColunaRodape, QStringLiteral("ICMS A SER RETIDO  R$        ") + valor(aliquota * base / 100));
    }
    // With freight paid by the customer ("F") nobody is named.
    const bool fretePorConta = Janela.DadosTipoFrete->FieldByName(QStringLiteral("tipo_frete")).AsString() == QLatin1String("F");
    RDprint.Imp(++Linha, kColunaRodape,
                fretePorConta ? QStringLiteral(" ") : QStringLiteral("RESPONSAVEL PELO ICMS - ") + ResponsavelIcms);
}

void TEspelhoVelmora::ImprimePedido()
{
    Linha = kLinhaAntesDoPedido;
    if (!OrigemPedido())
        return;
    Imprime(kCanhoto, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    ImprimeDadosPedido(kPedido);
    Linha = kPedido.Representante.Linha;
}

void TEspelhoVelmora::ImprimeRetencao()
{
    for (const char* texto : {"O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS",
                              "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278",
                              "DO RICMS."})
        RDprint.Imp(++Linha, kColunaRodape, QLatin1String(texto));
}
