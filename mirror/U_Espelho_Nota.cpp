/*
 * Prints the selected invoices as one job, a page break between them, and supplies the building
 * blocks a layout uses to fill a page. The data comes from queries on the window Janela: Nota
 * reads the current invoice row and Item the current item row, so moving either query changes what
 * later calls print. Linha is the shared print line and LinhasCorpo counts the body lines used;
 * the printing helpers advance them as their own comments tell. For one invoice the items must be
 * opened before AbreParametrosEFrete, which reads the freight type from the item row and in turn
 * supplies what FreteNaNota, ValoresTotais and ImprimeResumoIcms need.
 */
#include "mirror/U_Espelho_Nota.h"

#include "contract/U_Espelho_Nota_Saida.h"
#include "data/Recursos.h"
#include "data/U_Funcoes_Banco.h"
#include "data/U_Funcoes_Texto.h"
#include "db/Field.h"
#include "db/Query.h"
#include "mirror/U_Espelho_Formatos.h"
#include "mirror/U_Espelho_Funcoes.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatFloat.h"
#include "rtl/StringList.h"
#include "vcl/PrintDialog.h"

namespace {

// Names the database for the queries created locally here; the others belong to the window.
const QString kDatabase = QStringLiteral("Data_Base");

// The ICMS summary's boxes, as distances from its first column: the same on every form that
// prints it, wherever the form puts it.
struct TColunasResumo {
    // With the first column at 86 the boxes start at 86, 95, 108, 133 and 150. Widening one of the
    // texts printed there must respect the gap to the next: the base is 12 wide in a gap of 13.
    int Natureza = 0, Base = 9, Observacao = 22, Imposto = 47, Aliquota = 64;
};

// Only the text is taken from Origem. Destino is left closed, so the caller still has to set the
// parameters and open it.
void CopiaSQL(db::Query& Destino, const db::Query& Origem)
{
    Destino.Close();
    Destino.SQL().Clear();
    Destino.SQL().SetText(Origem.SQL().Text());
}

}  // namespace

// The window's printer is dereferenced here, so it must already exist when this object is made.
TEspelhoNota::TEspelhoNota(TF_Espelho_Nota_Saida& Janela) : Janela(Janela), RDprint(*Janela.RDprint) {}

// Runs the whole job. With no invoice selected the printer is still opened and closed, but
// ImprimeNota is not called.
void TEspelhoNota::Imprime()
{
    Prepara();
    // The dialog appears only when the job goes straight to the printer; cancelling it leaves
    // before the page is set up or anything is opened.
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
            // Eof is tested again after Next so that the page break comes only between invoices;
            // otherwise the last one would be followed by a blank page.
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
        // The inner handler has ended, so this rethrows the error from printing, not one from
        // FecharAposErro. The invoice query stays open on this path; AbreNotas closes it before
        // the next job.
        throw;
    }
    notas.Close();
    RDprint.Fechar();
}

void TEspelhoNota::GravaGrade(const TGradePagina& Grade)
{
    RDprint.TamanhoQteLinhas = Grade.Linhas;
    RDprint.TamanhoQteColunas = Grade.Colunas;
    RDprint.TamanhoQteLPP = Grade.LinhasPorPolegada;
    RDprint.FonteTamanhoPadrao = Grade.CaracteresPorPolegada;
}

// Starts from the window's base text on every job, because adding to the previous statement would
// repeat its completion.
void TEspelhoNota::AbreNotas()
{
    db::Query& notas = *Janela.Q_Imprime_Nota;
    notas.Close();
    notas.SQL().Clear();
    notas.SQL().SetText(Janela.SQLNotaBase);
    // The base statement ends inside its WHERE clause: the invoices under key 1 and their order
    // complete it, line by line.
    rtl::StringList complemento;
    complemento.SetText(TextoSQL(QStringLiteral("mirror/sql/CompletaNotas.sql")));
    for (const QString& linha : complemento.lines())
        notas.SQL().Add(linha);
    notas.Open();
    notas.First();
}

// The field belongs to the invoice the loop in Imprime currently stands on.
db::Field& TEspelhoNota::Nota(const QString& Coluna) const
{
    return Janela.Q_Imprime_Nota->FieldByName(Coluna);
}

db::Field& TEspelhoNota::Nota(const char* Coluna) const
{
    return Nota(QLatin1String(Coluna));
}

// Reads the row Q_Item_Nota stands on, so a loop over the items, such as the one in ImprimePauta,
// changes what this returns afterwards.
db::Field& TEspelhoNota::Item(const QString& Coluna) const
{
    return Janela.Q_Item_Nota->FieldByName(Coluna);
}

db::Field& TEspelhoNota::Item(const char* Coluna) const
{
    return Item(QLatin1String(Coluna));
}

// Decides which item statement is used and whether the ICMS summary, the fiscal price list and the
// order data are printed at all.
bool TEspelhoNota::OrigemPedido() const
{
    return Nota("ORIGEM").AsString() == QLatin1String("A");
}

void TEspelhoNota::AbreItens()
{
    CopiaSQL(*Janela.Q_Item_Nota, OrigemPedido() ? *Janela.Q_Item_Nota_MetodoC : *Janela.Q_Item_Nota_Servico);
    ReabreItens();
}

// Runs the statement AbreItens chose once more for the current invoice and goes back to its first
// item, for a layout that has to pass over the items again.
void TEspelhoNota::ReabreItens()
{
    db::Query& itens = *Janela.Q_Item_Nota;
    itens.Close();
    itens.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(Nota("sequencial_nota_saida").AsFloat());
    itens.Open();
    itens.First();
}

// The two check queries are read as they stand, so they must already hold the result for the
// current invoice. If either quantity is above zero, the Marchant statement is used.
void TEspelhoNota::AbreObservacoes()
{
    const bool vendaComum =
        Janela.Q_VerificaMarchant->FieldByName(QStringLiteral("quantidade")).AsFloat() <= 0
        && Janela.Q_VerificaDistribuicao->FieldByName(QStringLiteral("Quantidade")).AsFloat() <= 0;
    db::Query& observacoes = *Janela.Q_Observacao;
    CopiaSQL(observacoes, vendaComum ? *Janela.Q_Observacao_MetodoC : *Janela.Q_ObservacaoMarchant);
    observacoes.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(Nota("sequencial_nota_saida").AsFloat());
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
    frete.ParamByName(QStringLiteral("sequencial_nota_saida")).SetAsFloat(Nota("sequencial_nota_saida").AsFloat());
    // Taken from the current item row, hence AbreItens has to come first.
    frete.ParamByName(QStringLiteral("TIPO_FRETE")).SetAsString(Item("tipo_frete").AsString());
    frete.Open();
    // Kept for ValoresTotais, which prints it when the freight goes in its box.
    Frete = Nota("frete").AsFloat();
}

// Either condition is enough: the company's parameter or freight type 1. Both queries are opened
// by AbreParametrosEFrete.
bool TEspelhoNota::FreteNaNota() const
{
    return Janela.Q_Parametros->FieldByName(QStringLiteral("imprime_frete_nota")).AsInteger() != 0
           || Janela.Q_Frete->FieldByName(QStringLiteral("tipo_frete")).AsFloat() == 1;
}

// A position that is not on the form prints nothing, so a layout leaves a box out by giving it no
// position.
void TEspelhoNota::Imprime(TPosicao Posicao, const QString& Texto)
{
    if (Posicao.NoFormulario())
        RDprint.Imp(Posicao.Linha, Posicao.Coluna, Texto);
}

void TEspelhoNota::ImprimeTextoLinhas(const QString& Texto, int Coluna)
{
    ::ImprimeTextoLinhas(RDprint, Texto, Coluna, Linha, LinhasCorpo);
}

void TEspelhoNota::ImprimeCabecalhoEmpresa(int PrimeiraLinha)
{
    RDprint.ImpF(PrimeiraLinha, 5, rd::expandido, Nota("EMPRESA").AsString());
    RDprint.Imp(PrimeiraLinha + 1, 5, Nota("EMDERECO").AsString());
    ImprimeNumeroNota({PrimeiraLinha + 1, 148});
    RDprint.Imp(PrimeiraLinha + 2, 5, Nota("CIDADE").AsString());
    RDprint.Imp(PrimeiraLinha + 3, 5, Nota("CNPJ").AsString());
    RDprint.Imp(PrimeiraLinha + 4, 5, Nota("INSCRICAO_ESTADUAL").AsString());
}

// Prints without checking the position, so it must be a real one. Short numbers are filled with
// zeros: 42 becomes 000042.
void TEspelhoNota::ImprimeNumeroNota(TPosicao Posicao)
{
    RDprint.ImpF(Posicao.Linha, Posicao.Coluna, rd::expandido,
                 rtl::FormatFloat(Formato::NumeroNota, Nota("NOTA_SAIDA").AsInteger()));
}

// The description needs a real position and is cut to 40 characters; the code may be missing from
// the form.
void TEspelhoNota::ImprimeNatureza(const TPosicoesNatureza& Posicoes)
{
    RDprint.ImpF(Posicoes.Descricao.Linha, Posicoes.Descricao.Coluna, rd::comp17,
                 Nota("DESCRICAO_NATUREZA_OPERACAO").AsString().left(40));
    Imprime(Posicoes.Codigo, Nota("CODIGO_NATUREZA_OPERACAO").AsString());
}

// Takes both registration numbers as finished text, for layouts that print them differently from
// the overload below.
void TEspelhoNota::ImprimeCliente(const TPosicoesCliente& P, const QString& Cgc, const QString& InscricaoEstadual)
{
    const auto coluna = [this](const char* nome) { return Nota(nome).AsString(); };
    Imprime(P.Nome, coluna("NOME_CLIENTE"));
    Imprime(P.Cgc, Cgc);
    Imprime(P.DataEmissao, coluna("DATA_EMISSAO"));
    Imprime(P.Endereco, coluna("ENDERECO_CLIENTE"));
    Imprime(P.Bairro, coluna("BAIRRO_CLIENTE"));
    Imprime(P.Cep, coluna("CEP_CLIENTE"));
    Imprime(P.DataSaida, coluna("DATA_SAIDA"));
    Imprime(P.Cidade, coluna("CIDADE_CLIENTE"));
    Imprime(P.Fone, coluna("FONE_CLIENTE"));
    Imprime(P.Uf, coluna("UF_CLIENTE"));
    Imprime(P.InscricaoEstadual, InscricaoEstadual);
}

void TEspelhoNota::ImprimeCliente(const TPosicoesCliente& P)
{
    ImprimeCliente(P, CgcCliente(Nota("CGC_CLIENTE").AsString(), Nota("tipo_pessoa").AsString()),
                   Nota("INSCRICAO_ESTADUAL_CLIENTE").AsString());
}

// Prints one row of columns on Linha and does not advance it; moving to the next row is the
// caller's task.
void TEspelhoNota::ImprimeCampos(std::span<const TCampoItem> Campos)
{
    for (const TCampoItem& campo : Campos) {
        const db::Field& coluna = Item(campo.Campo);
        QString texto = campo.Formato.isEmpty() ? coluna.AsString() : rtl::FormatFloat(campo.Formato, coluna.AsFloat());
        // Cutting comes before padding. With Corte 5 and Largura 8, "ABCDEFG" becomes "ABCDE" and
        // then gets three blanks in front; the other way round the blanks would count towards the
        // cut and push out text.
        if (campo.Corte > 0)
            texto.truncate(campo.Corte);
        if (campo.Largura > 0)
            texto = CompletaEsquerda(texto, campo.Largura);
        RDprint.Imp(Linha, campo.Coluna, texto);
    }
}

// Both percentages apply to the same product total, not one after the other: 2.5 on 1200 gives
// 30.00. A percentage of zero or less takes no line.
void TEspelhoNota::ImprimeDescontos()
{
    for (const char* coluna : {"DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO"}) {
        const double percentual = Nota(coluna).AsFloat();
        if (percentual <= 0)
            continue;
        ++Linha;
        ++LinhasCorpo;
        const double valor = percentual * Item("TOTAL_PRODUTOS").AsFloat() / 100;
        RDprint.Imp(Linha, 9, QStringLiteral("DESCONTO (") + rtl::FormatFloat(Formato::Aliquota, percentual)
                                  + QStringLiteral("%) :"));
        RDprint.Imp(Linha, 135, CompletaEsquerda(rtl::FormatFloat(Formato::Valor, valor), 10));
    }
    // Linha always moves once more than LinhasCorpo: with two discounts by 3 against 2, with none
    // by 1 against 0.
    ++Linha;
}

// Prints at most 420 characters, in pieces of 140: a text of 300 without carriage returns takes
// three lines.
void TEspelhoNota::ImprimeCorpo(int Coluna)
{
    const db::Field& corpo = Nota("OBSERVACOES_CORPO");
    if (corpo.IsNull())
        return;
    for (const QString& pedaco : Pedacos(corpo.AsString(), {140, 280, 420})) {
        ImprimeTextoLinhas(pedaco, Coluna);
        // ImprimeTextoLinhas stops on the line of the piece's last part, so this step keeps the
        // next piece from printing over it.
        ++Linha;
        ++LinhasCorpo;
    }
}

// Needs AbreObservacoes first. Fins counts characters of the text JuntaLinhas returns, not of the
// stored one.
void TEspelhoNota::ImprimeObservacoes(std::initializer_list<int> Fins)
{
    db::Query& observacoes = *Janela.Q_Observacao;
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next())
        ImprimePedacos(JuntaLinhas(observacoes.FieldByName(QStringLiteral("observacao")).AsString()), Fins, 9);
}

// Leaves Linha on the line after the last piece. With Fins 100 and 200, a text of 250 prints two
// lines and loses its last 50 characters.
void TEspelhoNota::ImprimePedacos(const QString& Texto, std::initializer_list<int> Fins, int Coluna)
{
    for (const QString& pedaco : Pedacos(Texto, Fins)) {
        RDprint.Imp(Linha, Coluna, pedaco);
        ++Linha;
        ++LinhasCorpo;
    }
}

TEspelhoNota::TValoresTotais TEspelhoNota::ValoresTotais(const TPosicoesTotais& P, bool FreteNaCaixa) const
{
    // A box the form lacks reads nothing: its column need not be in the host's statement.
    const auto valor = [this](TPosicao caixa, const char* coluna) {
        return caixa.NoFormulario() ? rtl::FormatFloat(Formato::Valor, Nota(coluna).AsFloat()) : QString();
    };
    // Fixed text that does not pass through FormatFloat, so it keeps its comma whatever separators
    // the process uses.
    const QString zero = QStringLiteral("0,00");
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new total has to be inserted at the matching place.
    return {.BaseIcms = valor(P.BaseIcms, "BASE_ICMS"),
            .ImpostoIcms = valor(P.ImpostoIcms, "IMPOSTO_ICMS"),
            .BaseSubstituicao = valor(P.BaseSubstituicao, "BASE_ICMS_SUBSTITUICAO"),
            .ImpostoSubstituicao = valor(P.ImpostoSubstituicao, "IMPOSTO_ICMS_SUBSTITUICAO"),
            .TotalProdutos = valor(P.TotalProdutos, "total_produtos"),
            .Frete = FreteNaCaixa ? rtl::FormatFloat(Formato::Valor, Frete) : zero,
            .Zero = zero,
            .Despesas = valor(P.Despesas, "despesas_acessorias"),
            .TotalIpi = valor(P.TotalIpi, "VALOR_TOTAL_IPI"),
            .ValorTotal = valor(P.ValorTotal, "valor_total")};
}

// Works on finished texts, so a caller can replace single values between ValoresTotais and this
// call. Largura 0 prints them unpadded; otherwise they are right-aligned, and a longer value runs
// on to the right uncut.
void TEspelhoNota::ImprimeTotais(const TPosicoesTotais& P, const TValoresTotais& V)
{
    const auto imprime = [this, &P](TPosicao posicao, const QString& valor) {
        Imprime(posicao, P.Largura > 0 ? CompletaEsquerda(valor, P.Largura) : valor);
    };
    // Box by box down the two lines, as the form's columns go.
    imprime(P.BaseIcms, V.BaseIcms);
    imprime(P.Frete, V.Frete);
    imprime(P.ImpostoIcms, V.ImpostoIcms);
    imprime(P.Zero, V.Zero);
    imprime(P.BaseSubstituicao, V.BaseSubstituicao);
    imprime(P.Despesas, V.Despesas);
    imprime(P.ImpostoSubstituicao, V.ImpostoSubstituicao);
    imprime(P.TotalIpi, V.TotalIpi);
    imprime(P.TotalProdutos, V.TotalProdutos);
    imprime(P.ValorTotal, V.ValorTotal);
}

void TEspelhoNota::ImprimeTransportadora(const TPosicoesTransporte& P)
{
    const auto coluna = [this](const char* nome) { return Nota(nome).AsString(); };
    Imprime(P.Transportadora, coluna("razao_social_transportadora"));
    Imprime(P.TipoFrete, coluna("tipo_frete"));
    // Unlike the other boxes, the plate is printed without a check, so every form needs a position
    // for it.
    RDprint.ImpF(P.Placa.Linha, P.Placa.Coluna, rd::comp12, coluna("PLACA_VEICULO"));
    Imprime(P.CgcTransportadora, coluna("cgc_transportadora"));
    Imprime(P.Endereco, coluna("endereco_transportadora"));
    Imprime(P.Cidade, coluna("cidade_transportadora"));
    Imprime(P.Uf, coluna("uf_transportadora"));
    Imprime(P.InscricaoEstadual, coluna("inscricao_estadual_transp"));
}

void TEspelhoNota::ImprimeTransporte(const TPosicoesTransporte& P)
{
    const auto peso = [this](const char* nome) { return rtl::FormatFloat(Formato::PesoVolumes, Nota(nome).AsFloat()); };
    ImprimeTransportadora(P);
    // A count of zero leaves the box blank, whereas zero weights are still printed, as zero
    // decimals.
    if (Nota("quantidade_volumes").AsFloat() != 0)
        Imprime(P.Volumes, Nota("quantidade_volumes").AsString());
    Imprime(P.Especie, Nota("especie_volumes").AsString());
    Imprime(P.Marca, Nota("marca").AsString());
    Imprime(P.PesoBruto, peso("peso_bruto"));
    Imprime(P.PesoLiquido, peso("peso_liquido"));
}

// Prints only for invoices of origin "A" with a client state and a PERCENTUAL_BASE of zero, so
// AbreParametrosEFrete must have run. When it returns early, Linha is untouched.
void TEspelhoNota::ImprimeResumoIcms(int PrimeiraLinha)
{
    if (Nota("UF_CLIENTE").AsString().isEmpty() || !OrigemPedido()
        || Janela.Q_Parametros->FieldByName(QStringLiteral("PERCENTUAL_BASE")).AsFloat() != 0)
        return;
    RDprint.Imp(PrimeiraLinha, 85, QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    Linha = PrimeiraLinha;
    ImprimeLinhasResumo(86);
}

// The caller sets Linha to the line above the first row; each row advances it, but not
// LinhasCorpo. FreteBase and FreteImposto come off every row: a base of 1000 with FreteBase 50
// prints as 950.
void TEspelhoNota::ImprimeLinhasResumo(int Coluna, double FreteBase, double FreteImposto)
{
    constexpr TColunasResumo C;
    db::Query& resumo = *Janela.Q_Resumo;
    resumo.Close();
    resumo.ParamByName(QStringLiteral("Sequencial_nota_saida")).SetAsFloat(Nota("Sequencial_nota_saida").AsFloat());
    resumo.Open();
    const auto valor = [](double numero) { return AlinhaDireita(rtl::FormatFloat(Formato::ValorResumo, numero), 12); };
    for (; !resumo.Eof(); resumo.Next()) {
        const auto coluna = [&resumo](const char* nome) -> db::Field& { return resumo.FieldByName(QLatin1String(nome)); };
        const double base = coluna("BASE_CALCULO").AsFloat() - FreteBase;
        const double imposto = coluna("IMPOSTO_DEBITADO").AsFloat() - FreteImposto;
        ++Linha;
        RDprint.Imp(Linha, Coluna + C.Natureza, AlinhaDireita(coluna("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
        RDprint.Imp(Linha, Coluna + C.Base, valor(base));
        RDprint.Imp(Linha, Coluna + C.Observacao, AlinhaEsquerda(coluna("OBSERVACAO").AsString(), 22));
        RDprint.Imp(Linha, Coluna + C.Imposto, valor(imposto));
        RDprint.Imp(Linha, Coluna + C.Aliquota, rtl::FormatFloat(Formato::Aliquota, coluna("Aliquota").AsFloat()));
    }
}

// Looks up the price table once and hands it on, so that ImprimePauta queries only the price per
// item.
void TEspelhoNota::ImprimePautaFiscal(int PrimeiraLinha)
{
    if (Nota("UF_CLIENTE").AsString().isEmpty() || !OrigemPedido())
        return;
    db::Query tabela(kDatabase);
    tabela.SQL().SetText(TextoSQL(QStringLiteral("mirror/sql/TabelaPauta.sql")));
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
    preco.SQL().SetText(TextoSQL(QStringLiteral("mirror/sql/PrecoPauta.sql")));
    db::Query& itens = *Janela.Q_Item_Nota;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        preco.Close();
        preco.ParamByName(QStringLiteral("Sequencial_Produto")).SetAsFloat(Item("Sequencial_Produto").AsFloat());
        preco.ParamByName(QStringLiteral("Sequencial_Tabela_Preco")).SetAsFloat(TabelaPauta);
        preco.Open();
        if (preco.IsEmpty())
            continue;
        const double valorPauta = preco.FieldByName(QStringLiteral("PRECO")).AsFloat();
        // Only items sold below the fiscal price are listed: 9.50 against 10.00 is printed, an
        // equal price is not.
        if (valorPauta <= Item("VALOR_UNITARIO").AsFloat())
            continue;
        // Every product above its fiscal price counts; only twelve fit under the heading.
        ++produtos;
        if (Linha >= ultimaLinha || produtos > 12)
            continue;
        ++Linha;
        // True for the first product of each block: the column headings repeat there, while the
        // title is printed only once.
        if (Linha - 1 == PrimeiraLinha) {
            if (!tituloImpresso)
                RDprint.Imp(PrimeiraLinha - 1, 10, QStringLiteral("Pauta Fiscal:"));
            tituloImpresso = true;
            RDprint.Imp(PrimeiraLinha, colunaProduto, QStringLiteral("Produto   Valor Pauta"));
        }
        RDprint.Imp(Linha, colunaProduto, AlinhaDireita(Item("CODIGO_PRODUTO").AsString(), 7));
        RDprint.Imp(Linha, colunaPreco, AlinhaDireita(rtl::FormatFloat(Formato::ValorResumo, valorPauta), 12));
        // The block is full after its fourth product; going back to PrimeiraLinha makes the next
        // product start a new block 24 columns to the right.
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
    const auto coluna = [this](const char* nome) { return Nota(nome).AsString(); };
    Imprime(P.Pedido, QStringLiteral("Pedido ") + coluna("DADOS_PEDIDO"));
    Imprime(P.Romaneio, QStringLiteral("Romaneio ") + coluna("SEQUENCIAL_ROMANEIO"));
    Imprime(P.Vencimento, QStringLiteral("Vencimento ") + coluna("DATAS_VENCIMENTO"));
    Imprime(P.Representante, QStringLiteral("Representante ") + coluna("REPRESENTANTE_FANTASIA"));
    // Tested here although Imprime would drop the text anyway, because ImprimeMotorista runs a
    // database query.
    if (P.Motorista.NoFormulario())
        ImprimeMotorista(P.Motorista);
}

void TEspelhoNota::ImprimeMotorista(TPosicao Posicao)
{
    db::Query motorista(kDatabase);
    motorista.SQL().SetText(TextoSQL(QStringLiteral("mirror/sql/Motorista.sql")));
    motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).SetAsFloat(Nota("SEQUENCIAL_ROMANEIO").AsFloat());
    motorista.Open();
    // Without a driver for the load, not even the label is printed. The cut at 80 includes the
    // label's 11 characters, leaving 69 for the name.
    if (!motorista.IsEmpty())
        Imprime(Posicao, (QStringLiteral("Motorista: ") + motorista.FieldByName(QStringLiteral("NOME_MOTORISTA")).AsString()).left(80));
}
