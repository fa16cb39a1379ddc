#include "mirror/U_Espelho_Nota.h"

#include "data/U_Funcoes_Banco.h"
#include "data/U_Funcoes_Texto.h"
#include "db/Field.h"
#include "db/Query.h"
#include "contract/U_Espelho_Nota_Saida.h"
#include "mirror/U_Espelho_Funcoes.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatFloat.h"
#include "vcl/PrintDialog.h"

namespace {

const QString kDatabase = QStringLiteral("Data_Base");
const QString kValor = QStringLiteral("###,###,##0.00");
const QString kValorResumo = QStringLiteral("#,###,##0.00");

// Texto cut into at most three pieces of Tamanho characters; empty pieces are left out.
QStringList Pedacos(const QString& Texto, int Tamanho)
{
    QStringList pedacos;
    for (int inicio = 0; inicio < 3 * Tamanho; inicio += Tamanho)
        if (const QString pedaco = Texto.mid(inicio, Tamanho); !pedaco.isEmpty())
            pedacos << pedaco;
    return pedacos;
}

void CopiaSQL(db::Query& Destino, const db::Query& Origem)
{
    Destino.Close();
    Destino.SQL().Clear();
    Destino.SQL().SetText(Origem.SQL().Text());
}

}  // namespace

TEspelhoNota::TEspelhoNota(TF_Espelho_Nota_Saida& Janela) : Janela(Janela), RDprint(*Janela.RDprint) {}

void TEspelhoNota::Imprime()
{
    Prepara();
    if (!RDprint.OpcoesPreview.Preview && !Janela.PrintDialog1->Execute())
        return;
    AjustaPagina();
    RDprint.Abrir();
    AbreNotas();
    db::Query& notas = *Janela.Q_Imprime_Nota;
    try {
        while (!notas.Eof()) {
            ImprimeNota();
            notas.Next();
            if (!notas.Eof())
                RDprint.Novapagina();
        }
    } catch (...) {
        // The pages placed so far still reach a preview or a printer, but never a file, which
        // would pass for the whole job; what failed is the caller's to report, so a failure of
        // the printer itself must not take its place.
        try {
            RDprint.FecharAposErro();
        } catch (...) {
        }
        throw;
    }
    notas.Close();
    RDprint.Fechar();
}

void TEspelhoNota::AbreNotas()
{
    db::Query& notas = *Janela.Q_Imprime_Nota;
    notas.Close();
    notas.SQL().Clear();
    notas.SQL().SetText(Janela.SQLNotaBase);
    notas.SQL().Add(QStringLiteral(
        " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 1)"));
    notas.SQL().Add(QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
    notas.Open();
    notas.First();
}

db::Field& TEspelhoNota::Nota(const QString& Coluna) const
{
    return Janela.Q_Imprime_Nota->FieldByName(Coluna);
}

db::Field& TEspelhoNota::Item(const QString& Coluna) const
{
    return Janela.Q_Item_Nota->FieldByName(Coluna);
}

bool TEspelhoNota::OrigemPedido() const
{
    return Nota(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A");
}

void TEspelhoNota::AbreItens()
{
    db::Query& itens = *Janela.Q_Item_Nota;
    CopiaSQL(itens, OrigemPedido() ? *Janela.Q_Item_Nota_MetodoC : *Janela.Q_Item_Nota_Servico);
    ReabreItens();
}

void TEspelhoNota::ReabreItens()
{
    db::Query& itens = *Janela.Q_Item_Nota;
    itens.Close();
    itens.ParamByName(QStringLiteral("sequencial_nota_saida"))
        .SetAsFloat(Nota(QStringLiteral("sequencial_nota_saida")).AsFloat());
    itens.Open();
    itens.First();
}

void TEspelhoNota::AbreObservacoes()
{
    const bool vendaComum =
        Janela.Q_VerificaMarchant->FieldByName(QStringLiteral("quantidade")).AsFloat() <= 0
        && Janela.Q_VerificaDistribuicao->FieldByName(QStringLiteral("Quantidade")).AsFloat() <= 0;
    db::Query& observacoes = *Janela.Q_Observacao;
    CopiaSQL(observacoes, vendaComum ? *Janela.Q_Observacao_MetodoC : *Janela.Q_ObservacaoMarchant);
    observacoes.ParamByName(QStringLiteral("sequencial_nota_saida"))
        .SetAsFloat(Nota(QStringLiteral("sequencial_nota_saida")).AsFloat());
    observacoes.Open();
}

void TEspelhoNota::AbreParametrosEFrete()
{
    db::Query& parametros = *Janela.Q_Parametros;
    parametros.Close();
    parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(EmpresaAtual().toDouble());
    parametros.Open();

    db::Query& frete = *Janela.Q_Frete;
    frete.Close();
    frete.ParamByName(QStringLiteral("sequencial_nota_saida"))
        .SetAsFloat(Nota(QStringLiteral("sequencial_nota_saida")).AsFloat());
    frete.ParamByName(QStringLiteral("TIPO_FRETE")).SetAsString(Item(QStringLiteral("tipo_frete")).AsString());
    frete.Open();
    Frete = Nota(QStringLiteral("frete")).AsFloat();
}

void TEspelhoNota::ImprimeTextoLinhas(const QString& Texto, int Coluna)
{
    ::ImprimeTextoLinhas(RDprint, Texto, Coluna, Linha, LinhasCorpo);
}

void TEspelhoNota::ImprimeCabecalhoEmpresa(int PrimeiraLinha)
{
    RDprint.ImpF(PrimeiraLinha, 5, rd::expandido, Nota(QStringLiteral("EMPRESA")).AsString());
    RDprint.Imp(PrimeiraLinha + 1, 5, Nota(QStringLiteral("EMDERECO")).AsString());
    ImprimeNumeroNota({PrimeiraLinha + 1, 148});
    RDprint.Imp(PrimeiraLinha + 2, 5, Nota(QStringLiteral("CIDADE")).AsString());
    RDprint.Imp(PrimeiraLinha + 3, 5, Nota(QStringLiteral("CNPJ")).AsString());
    RDprint.Imp(PrimeiraLinha + 4, 5, Nota(QStringLiteral("INSCRICAO_ESTADUAL")).AsString());
}

void TEspelhoNota::ImprimeNumeroNota(TPosicao Posicao)
{
    RDprint.ImpF(Posicao.Linha, Posicao.Coluna, rd::expandido,
                 rtl::FormatFloat(QStringLiteral("000000"), Nota(QStringLiteral("NOTA_SAIDA")).AsInteger()));
}

void TEspelhoNota::ImprimeNatureza(const TPosicoesNatureza& Posicoes)
{
    RDprint.ImpF(Posicoes.Descricao.Linha, Posicoes.Descricao.Coluna, rd::comp17,
                 Nota(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")).AsString().left(40));
    RDprint.Imp(Posicoes.Codigo.Linha, Posicoes.Codigo.Coluna, Nota(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).AsString());
}

void TEspelhoNota::ImprimeCliente(const TPosicoesCliente& P)
{
    const auto imprime = [this](TPosicao posicao, const QString& texto) {
        RDprint.Imp(posicao.Linha, posicao.Coluna, texto);
    };
    const auto coluna = [this](const char* nome) { return Nota(QLatin1String(nome)).AsString(); };
    imprime(P.Nome, coluna("NOME_CLIENTE"));
    imprime(P.Cgc, CgcCliente(coluna("CGC_CLIENTE"), coluna("tipo_pessoa")));
    imprime(P.DataEmissao, coluna("DATA_EMISSAO"));
    imprime(P.Endereco, coluna("ENDERECO_CLIENTE"));
    imprime(P.Bairro, coluna("BAIRRO_CLIENTE"));
    imprime(P.Cep, coluna("CEP_CLIENTE"));
    imprime(P.DataSaida, coluna("DATA_SAIDA"));
    imprime(P.Cidade, coluna("CIDADE_CLIENTE"));
    imprime(P.Fone, coluna("FONE_CLIENTE"));
    imprime(P.Uf, coluna("UF_CLIENTE"));
    imprime(P.InscricaoEstadual, coluna("INSCRICAO_ESTADUAL_CLIENTE"));
}

void TEspelhoNota::ImprimeProduto(const TColunasProduto& C, const QString& QuantidadeFaturada)
{
    const auto numero = [this](const char* nome) { return Item(QLatin1String(nome)).AsFloat(); };
    const auto texto = [this](const char* nome) { return Item(QLatin1String(nome)).AsString(); };
    RDprint.Imp(Linha, C.Codigo, CompletaEsquerda(rtl::FormatFloat(QStringLiteral("#######"), numero("CODIGO_PRODUTO")), 7));
    RDprint.Imp(Linha, C.Descricao, texto("DESCRICAO").left(40));
    if (numero("QUANTIDADE") != 0)
        RDprint.Imp(Linha, C.Quantidade,
                    CompletaEsquerda(rtl::FormatFloat(QStringLiteral("00#.###"), numero("QUANTIDADE")), 7));
    RDprint.Imp(Linha, C.Classificacao, texto("CODIGO_CLASSIFICACAO").left(5));
    RDprint.Imp(Linha, C.SituacaoTributaria, texto("CODIGO_SITUACAO_TRIBUTARIA"));
    RDprint.Imp(Linha, C.Unidade, texto("CODIGO_UNIDADE_MEDIDA").left(3));
    RDprint.Imp(Linha, C.QuantidadeFaturada, CompletaEsquerda(QuantidadeFaturada, 7));
    RDprint.Imp(Linha, C.ValorUnitario, CompletaEsquerda(rtl::FormatFloat(kValor, numero("VALOR_UNITARIO")), 10));
    RDprint.Imp(Linha, C.TotalItem, CompletaEsquerda(rtl::FormatFloat(kValor, numero("TOTAL_ITEM")), 10));
    RDprint.Imp(Linha, C.AliquotaIcms, rtl::FormatFloat(QStringLiteral("#0.0"), numero("ALIQUOTA_ICMS")));
}

void TEspelhoNota::ImprimeDescontos()
{
    for (const char* coluna : {"DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO"}) {
        const double percentual = Nota(QLatin1String(coluna)).AsFloat();
        if (percentual <= 0)
            continue;
        ++Linha;
        ++LinhasCorpo;
        const double valor = percentual * Item(QStringLiteral("TOTAL_PRODUTOS")).AsFloat() / 100;
        RDprint.Imp(Linha, 9, QStringLiteral("DESCONTO (") + rtl::FormatFloat(QStringLiteral("##0.00"), percentual)
                                  + QStringLiteral("%) :"));
        RDprint.Imp(Linha, 135, CompletaEsquerda(rtl::FormatFloat(kValor, valor), 10));
    }
    ++Linha;
}

void TEspelhoNota::ImprimeCorpo(int Coluna)
{
    const db::Field& corpo = Nota(QStringLiteral("OBSERVACOES_CORPO"));
    if (corpo.IsNull())
        return;
    for (const QString& pedaco : Pedacos(corpo.AsString(), 140)) {
        ImprimeTextoLinhas(pedaco, Coluna);
        ++Linha;
        ++LinhasCorpo;
    }
}

void TEspelhoNota::ImprimeObservacoes()
{
    db::Query& observacoes = *Janela.Q_Observacao;
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next()) {
        const QString texto = JuntaLinhas(observacoes.FieldByName(QStringLiteral("observacao")).AsString());
        for (const QString& pedaco : Pedacos(texto, 140)) {
            RDprint.Imp(Linha, 9, pedaco);
            ++Linha;
            ++LinhasCorpo;
        }
    }
}

bool TEspelhoNota::FreteNaNota() const
{
    return Janela.Q_Parametros->FieldByName(QStringLiteral("imprime_frete_nota")).AsInteger() != 0
           || Janela.Q_Frete->FieldByName(QStringLiteral("tipo_frete")).AsFloat() == 1;
}

void TEspelhoNota::ImprimeTotais(const TPosicoesTotais& P)
{
    const auto valor = [this](const char* coluna) { return rtl::FormatFloat(kValor, Nota(QLatin1String(coluna)).AsFloat()); };
    const QString primeira[5] = {valor("BASE_ICMS"), valor("IMPOSTO_ICMS"), valor("BASE_ICMS_SUBSTITUICAO"),
                                 valor("IMPOSTO_ICMS_SUBSTITUICAO"), valor("total_produtos")};
    const QString segunda[5] = {FreteNaNota() ? rtl::FormatFloat(kValor, Frete) : QStringLiteral("0,00"),
                                QStringLiteral("0,00"), valor("despesas_acessorias"), valor("VALOR_TOTAL_IPI"),
                                valor("valor_total")};
    for (int i = 0; i < 5; ++i) {
        RDprint.Imp(P.PrimeiraLinha, P.Colunas[i], primeira[i]);
        RDprint.Imp(P.SegundaLinha, P.Colunas[i], segunda[i]);
    }
}

void TEspelhoNota::ImprimeTransportadora(const TPosicoesTransporte& P)
{
    const auto imprime = [this](TPosicao posicao, const QString& texto) {
        RDprint.Imp(posicao.Linha, posicao.Coluna, texto);
    };
    const auto coluna = [this](const char* nome) { return Nota(QLatin1String(nome)).AsString(); };
    imprime(P.Transportadora, coluna("razao_social_transportadora"));
    imprime(P.TipoFrete, coluna("tipo_frete"));
    RDprint.ImpF(P.Placa.Linha, P.Placa.Coluna, rd::comp12, coluna("PLACA_VEICULO"));
    imprime(P.CgcTransportadora, coluna("cgc_transportadora"));
    imprime(P.Endereco, coluna("endereco_transportadora"));
    imprime(P.Cidade, coluna("cidade_transportadora"));
    imprime(P.Uf, coluna("uf_transportadora"));
    imprime(P.InscricaoEstadual, coluna("inscricao_estadual_transp"));
}

void TEspelhoNota::ImprimeTransporte(const TPosicoesTransporte& P)
{
    const auto imprime = [this](TPosicao posicao, const QString& texto) {
        RDprint.Imp(posicao.Linha, posicao.Coluna, texto);
    };
    const auto coluna = [this](const char* nome) { return Nota(QLatin1String(nome)).AsString(); };
    const auto peso = [this](const char* nome) {
        return rtl::FormatFloat(QStringLiteral("###.00"), Nota(QLatin1String(nome)).AsFloat());
    };
    ImprimeTransportadora(P);
    if (Nota(QStringLiteral("quantidade_volumes")).AsFloat() != 0)
        imprime(P.Volumes, coluna("quantidade_volumes"));
    imprime(P.Especie, coluna("especie_volumes"));
    imprime(P.Marca, coluna("marca"));
    imprime(P.PesoBruto, peso("peso_bruto"));
    imprime(P.PesoLiquido, peso("peso_liquido"));
}

db::Query& TEspelhoNota::AbreResumo()
{
    db::Query& resumo = *Janela.Q_Resumo;
    resumo.Close();
    resumo.ParamByName(QStringLiteral("Sequencial_nota_saida"))
        .SetAsFloat(Nota(QStringLiteral("Sequencial_nota_saida")).AsFloat());
    resumo.Open();
    return resumo;
}

void TEspelhoNota::ImprimeResumoIcms(int PrimeiraLinha)
{
    if (Nota(QStringLiteral("UF_CLIENTE")).AsString().isEmpty() || !OrigemPedido()
        || Janela.Q_Parametros->FieldByName(QStringLiteral("PERCENTUAL_BASE")).AsFloat() != 0)
        return;
    RDprint.Imp(PrimeiraLinha, 85, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    Linha = PrimeiraLinha;
    db::Query& resumo = AbreResumo();
    for (; !resumo.Eof(); resumo.Next()) {
        const auto coluna = [&resumo](const char* nome) -> db::Field& { return resumo.FieldByName(QLatin1String(nome)); };
        ++Linha;
        RDprint.Imp(Linha, 86, AlinhaDireita(coluna("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
        RDprint.Imp(Linha, 95, AlinhaDireita(rtl::FormatFloat(kValorResumo, coluna("BASE_CALCULO").AsFloat()), 12));
        RDprint.Imp(Linha, 108, AlinhaEsquerda(coluna("OBSERVACAO").AsString(), 22));
        RDprint.Imp(Linha, 133, AlinhaDireita(rtl::FormatFloat(kValorResumo, coluna("IMPOSTO_DEBITADO").AsFloat()), 12));
        RDprint.Imp(Linha, 150, rtl::FormatFloat(QStringLiteral("##0.00"), coluna("Aliquota").AsFloat()));
    }
}

void TEspelhoNota::ImprimePautaFiscal(int PrimeiraLinha)
{
    if (Nota(QStringLiteral("UF_CLIENTE")).AsString().isEmpty() || !OrigemPedido())
        return;
    db::Query tabela(kDatabase);
    tabela.SQL().Add(QStringLiteral("SELECT /*PRG#7780*/ C.tabela_pauta  "));
    tabela.SQL().Add(QStringLiteral("  FROM zemar.config_zemar C"));
    tabela.Open();
    ImprimePauta(PrimeiraLinha, tabela.FieldByName(QStringLiteral("tabela_pauta")).AsFloat());
}

void TEspelhoNota::ImprimePauta(int PrimeiraLinha, double TabelaPauta)
{
    const int ultimaLinha = PrimeiraLinha + 4;
    int colunaProduto = 10;
    int colunaPreco = 19;
    int produtos = 0;
    bool tituloImpresso = false;
    Linha = PrimeiraLinha;
    db::Query preco(kDatabase);
    preco.SQL().Add(QStringLiteral(" SELECT /*PRG#4492*/ I.preco "));
    preco.SQL().Add(QStringLiteral("   FROM zemar_ven.item_preco I "));
    preco.SQL().Add(QStringLiteral("  WHERE I.sequencial_produto      = :sequencial_produto "));
    preco.SQL().Add(QStringLiteral("    AND I.sequencial_tabela_preco = :sequencial_tabela_preco "));
    preco.SQL().Add(QStringLiteral("    AND I.preco                   > 0 "));
    db::Query& itens = *Janela.Q_Item_Nota;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        preco.Close();
        preco.ParamByName(QStringLiteral("Sequencial_Produto")).SetAsFloat(Item(QStringLiteral("Sequencial_Produto")).AsFloat());
        preco.ParamByName(QStringLiteral("Sequencial_Tabela_Preco")).SetAsFloat(TabelaPauta);
        preco.Open();
        if (preco.IsEmpty())
            continue;
        const double valorPauta = preco.FieldByName(QStringLiteral("PRECO")).AsFloat();
        if (valorPauta <= Item(QStringLiteral("VALOR_UNITARIO")).AsFloat())
            continue;
        // Every product above its fiscal price counts; only twelve fit under the heading.
        ++produtos;
        if (Linha >= ultimaLinha || produtos > 12)
            continue;
        ++Linha;
        if (Linha - 1 == PrimeiraLinha) {
            if (!tituloImpresso)
                RDprint.Imp(PrimeiraLinha - 1, 10, QStringLiteral("Pauta Fiscal:"));
            tituloImpresso = true;
            RDprint.Imp(PrimeiraLinha, colunaProduto, QStringLiteral("Produto   Valor Pauta"));
        }
        RDprint.Imp(Linha, colunaProduto, AlinhaDireita(Item(QStringLiteral("CODIGO_PRODUTO")).AsString(), 7));
        RDprint.Imp(Linha, colunaPreco, AlinhaDireita(rtl::FormatFloat(kValorResumo, valorPauta), 12));
        if (Linha + 1 > ultimaLinha) {
            Linha = PrimeiraLinha;
            colunaProduto += 24;
            colunaPreco += 24;
        }
    }
}

void TEspelhoNota::ImprimeDadosPedido(const TPosicoesPedido& P)
{
    if (!OrigemPedido())
        return;
    const auto imprime = [this](TPosicao posicao, const QString& texto) {
        RDprint.Imp(posicao.Linha, posicao.Coluna, texto);
    };
    const auto coluna = [this](const char* nome) { return Nota(QLatin1String(nome)).AsString(); };
    imprime(P.Pedido, QStringLiteral("Pedido ") + coluna("DADOS_PEDIDO"));
    imprime(P.Romaneio, QStringLiteral("Romaneio ") + coluna("SEQUENCIAL_ROMANEIO"));
    imprime(P.Vencimento, QStringLiteral("Vencimento ") + coluna("DATAS_VENCIMENTO"));
    imprime(P.Representante, QStringLiteral("Representante ") + coluna("REPRESENTANTE_FANTASIA"));

    db::Query motorista(kDatabase);
    motorista.SQL().Add(QStringLiteral(" SELECT /*PRG#7780*/ R.SEQUENCIAL_ROMANEIO, "));
    motorista.SQL().Add(QStringLiteral("        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA "));
    motorista.SQL().Add(QStringLiteral("   FROM ZEMAR_VEN.ROMANEIO R, "));
    motorista.SQL().Add(QStringLiteral("        ZEMAR_RH.FUNCIONARIO F"));
    motorista.SQL().Add(QStringLiteral("  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "));
    motorista.SQL().Add(QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO "));
    motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(Nota(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat());
    motorista.Open();
    if (!motorista.IsEmpty())
        imprime(P.Motorista,
                (QStringLiteral("Motorista: ") + motorista.FieldByName(QStringLiteral("NOME_MOTORISTA")).AsString()).left(80));
}
