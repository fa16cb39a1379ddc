#include "mirror/U_Espelho_Velmora.h"

#include "data/U_Funcoes_Banco.h"
#include "data/U_Funcoes_Texto.h"
#include "db/Field.h"
#include "db/Query.h"
#include "contract/U_Espelho_Nota_Saida.h"
#include "mirror/U_Espelho_Funcoes.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatFloat.h"

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");
const QString kValorResumo = QStringLiteral("#,###,##0.00");
const QString kAliquota = QStringLiteral("##0.00");
const QString kPeso = QStringLiteral("###0.000");

constexpr TPosicoesNatureza kNatureza{.Descricao = {14, 5}, .Codigo = {14, 48}};

constexpr TPosicoesCliente kCliente{
    .Nome = {17, 5}, .Cgc = {17, 115}, .DataEmissao = {17, 150},
    .Endereco = {19, 5}, .Bairro = {19, 85}, .Cep = {19, 128}, .DataSaida = {19, 150},
    .Cidade = {21, 5}, .Fone = {21, 70}, .Uf = {21, 98}, .InscricaoEstadual = {21, 120}};

constexpr TPosicao kSeloFiscal{24, 9};
constexpr TPosicao kTituloNcm{26, 65};
constexpr int kPrimeiraLinhaItens = 28;

// The form has two item grids: with IPI the columns from the weight on move left to make room
// for the IPI rate and value.
struct TColunasItem {
    int PesoLiquido, SituacaoTributaria, Unidade, Quantidade, ValorUnitario, TotalItem, AliquotaIcms;
};
constexpr TColunasItem kItemSemIpi{.PesoLiquido = 77, .SituacaoTributaria = 92, .Unidade = 97, .Quantidade = 105,
                                   .ValorUnitario = 121, .TotalItem = 147, .AliquotaIcms = 159};
constexpr TColunasItem kItemComIpi{.PesoLiquido = 70, .SituacaoTributaria = 86, .Unidade = 92, .Quantidade = 95,
                                   .ValorUnitario = 103, .TotalItem = 127, .AliquotaIcms = 142};
constexpr int kColunaAliquotaIpi = 148;
constexpr int kColunaValorIpi = 154;

// The discount summary's captions and amounts; the amounts share the total's column.
constexpr int kColunaResumoTexto = 121;
constexpr int kColunaResumoValor = 147;

constexpr int kColunaCorpo = 9;
constexpr TPosicao kObservacoes{43, 45};
constexpr int kLinhaValores1 = 45;
constexpr int kLinhaValores2 = 47;

constexpr TPosicoesTransporte kTransporte{
    .Transportadora = {50, 9}, .TipoFrete = {50, 94}, .Placa = {50, 103}, .CgcTransportadora = {50, 138},
    .Endereco = {52, 9}, .Cidade = {52, 79}, .Uf = {52, 124}, .InscricaoEstadual = {52, 138},
    .Volumes = {54, 20}, .Especie = {54, 34}, .Marca = {}, .PesoBruto = {54, 130}, .PesoLiquido = {54, 148}};

constexpr int kLinhaImposto = 57;
constexpr int kColunaRodape = 10;
constexpr int kLinhaPedido = 61;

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
    ImprimeCabecalhoEmpresa(6);
    ImprimeNatureza(kNatureza);
    ImprimeCliente(kCliente);
    // The flags are the company's: the parameters as the host or the previous invoice left them
    // hold the same values as those reopened further down.
    if (Parametro("utiliza_selo_fiscal") == 1)
        RDprint.Imp(kSeloFiscal.Linha, kSeloFiscal.Coluna,
                    QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + Nota(QStringLiteral("SELO_FISCAL")).AsString());

    AbreItensVelmora();
    RDprint.Imp(kTituloNcm.Linha, kTituloNcm.Coluna, QStringLiteral("NCM"));
    Linha = kPrimeiraLinhaItens;
    Itens = 0;
    ImprimeItens();
    ImprimeResumoDesconto();
    ImprimeTextosCorpo();

    AbreDadosFiscais();
    const db::Field& observacoes = Nota(QStringLiteral("observacoes"));
    if (!observacoes.IsNull())
        RDprint.Imp(kObservacoes.Linha, kObservacoes.Coluna, observacoes.AsString());
    const bool soap = RamoAtividade(Nota(QStringLiteral("codigo_empresa")).AsFloat()) == QLatin1String("SOAP");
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
    const bool ipi = Parametro("IMPRIME_IPI_NOTA") == 1;
    const TColunasItem& C = ipi ? kItemComIpi : kItemSemIpi;
    const auto numero = [this](const char* nome) { return Item(QLatin1String(nome)).AsFloat(); };
    const auto texto = [this](const char* nome) { return Item(QLatin1String(nome)).AsString(); };
    db::Query& itens = *Janela.Q_Item_Nota;
    for (; !itens.Eof(); itens.Next()) {
        RDprint.Imp(Linha, 5, CompletaEsquerda(rtl::FormatFloat(QStringLiteral("#######"), numero("CODIGO_PRODUTO")), 7));
        RDprint.Imp(Linha, 15, texto("DESCRICAO").left(40));
        RDprint.Imp(Linha, 60, CompletaEsquerda(texto("NCM"), 8));
        RDprint.Imp(Linha, C.PesoLiquido,
                    CompletaEsquerda(rtl::FormatFloat(QStringLiteral("#,###,###0.000"), numero("PESO_LIQUIDO")), 12));
        RDprint.Imp(Linha, C.SituacaoTributaria, texto("CODIGO_SITUACAO_TRIBUTARIA"));
        RDprint.Imp(Linha, C.Unidade, texto("CODIGO_UNIDADE_MEDIDA").left(3));
        RDprint.Imp(Linha, C.Quantidade, CompletaEsquerda(rtl::FormatFloat(QStringLiteral("00#.###"), numero("QUANTIDADE")), 7));
        RDprint.Imp(Linha, C.ValorUnitario, CompletaEsquerda(rtl::FormatFloat(kValor, numero("VALOR_UNITARIO")), 10));
        RDprint.Imp(Linha, C.TotalItem, CompletaEsquerda(rtl::FormatFloat(kValor, numero("TOTAL_ITEM")), 10));
        RDprint.Imp(Linha, C.AliquotaIcms, rtl::FormatFloat(kAliquota, numero("ALIQUOTA_ICMS")));
        if (ipi) {
            RDprint.Imp(Linha, kColunaAliquotaIpi, rtl::FormatFloat(kAliquota, numero("ALIQUOTA_IPI")));
            RDprint.Imp(Linha, kColunaValorIpi, AlinhaDireita(rtl::FormatFloat(kAliquota, numero("VALOR_IPI")), 8));
        }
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
    const double percentual = Nota(QStringLiteral("DESCONTO_PROMOCIONAL")).AsFloat();
    if (percentual <= 0)
        return;
    PosicionaCorpo(35, 36, 37);
    const double produtos = Item(QStringLiteral("TOTAL_PRODUTOS")).AsFloat();
    const auto imprime = [this](const QString& texto, const QString& valor) {
        RDprint.Imp(Linha, kColunaResumoTexto, texto);
        RDprint.Imp(Linha, kColunaResumoValor, CompletaEsquerda(valor, 10));
    };
    imprime(QStringLiteral("SUBTOTAL.........: "), rtl::FormatFloat(kValor, produtos));
    ++Linha;
    imprime(QStringLiteral("DESCONTO (") + rtl::FormatFloat(kAliquota, percentual) + QStringLiteral("%) :"),
            rtl::FormatFloat(kValor, percentual * produtos / 100));
    ++Linha;
    RDprint.Imp(Linha, kColunaResumoValor, QStringLiteral("................. "));
    ++Linha;
    imprime(QStringLiteral("VALOR TOTAL......: "), rtl::FormatFloat(kValor, Nota(QStringLiteral("valor_total")).AsFloat()));
}

void TEspelhoVelmora::ImprimeTextosCorpo()
{
    PosicionaCorpo(39, 40, 41);
    AbreObservacoes();
    const db::Field& corpo = Nota(QStringLiteral("OBSERVACOES_CORPO"));
    if (!corpo.IsNull())
        ImprimePedacos(JuntaLinhas(corpo.AsString()), {150, 300, 450});
    db::Query& grupos = *Janela.Q_Observacao;
    for (grupos.First(); !grupos.Eof(); grupos.Next())
        ImprimePedacos(JuntaLinhas(grupos.FieldByName(QStringLiteral("observacao")).AsString()), {139, 298, 450});
}

void TEspelhoVelmora::ImprimePedacos(const QString& Texto, std::initializer_list<int> Fins)
{
    int inicio = 0;
    for (const int fim : Fins) {
        if (const QString pedaco = Texto.mid(inicio, fim - inicio); !pedaco.isEmpty()) {
            RDprint.Imp(Linha, kColunaCorpo, pedaco);
            ++Linha;
        }
        inicio = fim;
    }
}

// Besides the company's parameters and the freight row: the weighed net weight and the states
// of the company and of the invoice. Q_Nota_Farinha is reopened for the host, which reads it.
void TEspelhoVelmora::AbreDadosFiscais()
{
    AbreParametrosEFrete();
    const double sequencial = Nota(QStringLiteral("Sequencial_nota_saida")).AsFloat();

    db::Query& peso = *Janela.Q_PesoNota;
    peso.Close();
    peso.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    peso.Open();

    db::Query& empresa = *Janela.Q_PesquisaEmpresa;
    empresa.Close();
    empresa.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(Nota(QStringLiteral("Codigo_Empresa")).AsFloat());
    empresa.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    empresa.Open();

    db::Query& farinha = *Janela.Q_Nota_Farinha;
    farinha.Close();
    farinha.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(sequencial);
    farinha.Open();
}

// A substitution-tax invoice shows no own ICMS, except for the soap works, which retain it.
void TEspelhoVelmora::ImprimeValores(bool Soap)
{
    const auto valor = [this](const char* coluna) { return rtl::FormatFloat(kValor, Nota(QLatin1String(coluna)).AsFloat()); };
    const QString zero = QStringLiteral("0,00");
    const bool semIcmsProprio = Nota(QStringLiteral("BASE_ICMS_SUBSTITUICAO")).AsFloat() > 0 && !Soap;
    const bool destacaIcms = Nota(QStringLiteral("destaca_icms")).AsInteger() == 1;
    const bool freteNoCliente = Nota(QStringLiteral("categoria_serosa")).AsInteger() == 1;
    const QString primeira[5] = {semIcmsProprio ? zero : valor("BASE_ICMS"),
                                 semIcmsProprio || !destacaIcms ? zero : valor("IMPOSTO_ICMS"),
                                 valor("BASE_ICMS_SUBSTITUICAO"), valor("IMPOSTO_ICMS_SUBSTITUICAO"),
                                 valor("total_produtos")};
    const QString segunda[5] = {freteNoCliente ? rtl::FormatFloat(kValor, Frete) : zero, zero, valor("despesas_acessorias"),
                                valor("VALOR_TOTAL_IPI"), valor("valor_total")};
    // The fourth column moves left with the IPI grid.
    const int colunas[5] = {26, 60, 85, Parametro("IMPRIME_IPI_NOTA") == 1 ? 116 : 120, 148};
    for (int i = 0; i < 5; ++i) {
        RDprint.Imp(kLinhaValores1, colunas[i], primeira[i]);
        RDprint.Imp(kLinhaValores2, colunas[i], segunda[i]);
    }
}

// The volumes are always printed, the species defaults to "DIVERSOS", and the net weight is
// the weighed one when the goods were weighed.
void TEspelhoVelmora::ImprimeVolumes()
{
    const TPosicoesTransporte& P = kTransporte;
    RDprint.Imp(P.Volumes.Linha, P.Volumes.Coluna, Nota(QStringLiteral("quantidade_volumes")).AsString());
    const QString especie = Nota(QStringLiteral("especie_volumes")).AsString();
    RDprint.Imp(P.Especie.Linha, P.Especie.Coluna, especie.trimmed().isEmpty() ? QStringLiteral("DIVERSOS") : especie);
    RDprint.Imp(P.PesoBruto.Linha, P.PesoBruto.Coluna, rtl::FormatFloat(kPeso, Nota(QStringLiteral("peso_bruto")).AsFloat()));
    const double pesado = Janela.Q_PesoNota->FieldByName(QStringLiteral("peso_liquido")).AsFloat();
    RDprint.Imp(P.PesoLiquido.Linha, P.PesoLiquido.Coluna,
                rtl::FormatFloat(kPeso, pesado > 0 ? pesado : Nota(QStringLiteral("peso_liquido")).AsFloat()));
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
    const bool freteNoCliente = Nota(QStringLiteral("categoria_serosa")).AsInteger() == 1;
    const bool freteNaBase = Nota(QStringLiteral("CALCULA_ICMS_SOBRE_FRETE")).AsInteger() != 0;
    const bool tiraFrete = !((!freteNaNota && !freteNoCliente) || (freteNoCliente && !freteNaBase));
    const double aliquotaFrete = Janela.Q_Frete->FieldByName(QStringLiteral("ALIQUOTA_ICMS")).AsFloat();
    const double impostoFrete = aliquotaFrete * Frete / 100;

    RDprint.Imp(kLinhaImposto, kColunaRodape,
                QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
    Linha = kLinhaImposto;
    db::Query& resumo = AbreResumo();
    for (; !resumo.Eof(); resumo.Next()) {
        const auto coluna = [&resumo](const char* nome) -> db::Field& { return resumo.FieldByName(QLatin1String(nome)); };
        const double base = coluna("BASE_CALCULO").AsFloat() - (tiraFrete ? Frete : 0);
        const double imposto = coluna("IMPOSTO_DEBITADO").AsFloat() - (tiraFrete ? impostoFrete : 0);
        ++Linha;
        RDprint.Imp(Linha, 10, AlinhaDireita(coluna("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
        RDprint.Imp(Linha, 19, AlinhaDireita(rtl::FormatFloat(kValorResumo, base), 12));
        RDprint.Imp(Linha, 32, AlinhaEsquerda(coluna("OBSERVACAO").AsString(), 22));
        RDprint.Imp(Linha, 57, AlinhaDireita(rtl::FormatFloat(kValorResumo, imposto), 12));
        RDprint.Imp(Linha, 74, rtl::FormatFloat(kAliquota, coluna("Aliquota").AsFloat()));
    }
    if (!freteNaNota && !freteNoCliente)
        return;
    const QString formatoFrete = QStringLiteral("##,##0.00");
    ++Linha;
    RDprint.Imp(Linha, 10, QStringLiteral("Base Cálculo FRETE:"));
    RDprint.Imp(Linha, 30, AlinhaDireita(rtl::FormatFloat(formatoFrete, Frete), 9));
    RDprint.Imp(Linha, 42, QStringLiteral("Valor ICMS Frete:"));
    RDprint.Imp(Linha, 58, AlinhaDireita(rtl::FormatFloat(formatoFrete, impostoFrete), 9));
    RDprint.Imp(Linha, 67, QStringLiteral(" Aliq:"));
    RDprint.Imp(Linha, 74, rtl::FormatFloat(kAliquota, aliquotaFrete));
}

// Between states the carrier's ICMS is retained on a reduced base; inside one state only the
// service's value is shown.
void TEspelhoVelmora::ImprimeServicoTransporte(double PercentualBase)
{
    const auto valor = [](double numero) { return AlinhaDireita(rtl::FormatFloat(kValorResumo, numero), 12); };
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
    Linha = kLinhaPedido;
    if (!OrigemPedido())
        return;
    const auto coluna = [this](const char* nome) { return Nota(QLatin1String(nome)).AsString(); };
    RDprint.Imp(62, kColunaRodape, QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    RDprint.Imp(63, kColunaRodape, QStringLiteral("Pedido ") + coluna("DADOS_PEDIDO"));
    RDprint.Imp(64, kColunaRodape, QStringLiteral("Romaneio ") + coluna("SEQUENCIAL_ROMANEIO"));
    RDprint.Imp(65, 30, QStringLiteral("Vencimento ") + coluna("DATAS_VENCIMENTO"));
    RDprint.Imp(66, kColunaRodape, QStringLiteral("Representante ") + coluna("REPRESENTANTE_FANTASIA"));
    Linha = 66;
}

void TEspelhoVelmora::ImprimeRetencao()
{
    for (const char* texto : {"O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS",
                              "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278",
                              "DO RICMS."})
        RDprint.Imp(++Linha, kColunaRodape, QLatin1String(texto));
}
