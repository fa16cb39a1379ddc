// The "&Matricial" button: the loading manifest in text mode on continuous forms of 66 lines by
// 80 columns, for the loaders' copy on a dot-matrix printer.
#include "manifest/U_Rel_Expedicao.h"

#include "manifest/Rpt_Romaneio_Carregamento.h"

#include "data/U_Funcoes_Texto.h"
#include "db/Query.h"
#include "rdprint/TextPrinter.h"
#include "rtl/FormatFloat.h"
#include "vcl/CheckBox.h"
#include "vcl/DBLookupComboBox.h"

namespace {

using rd::comp12;
using rd::comp17;
using rd::expandido;
using rd::normal;

// Items and summary rows fill a page down to this line; the footer is on line 63.
constexpr int kUltimaLinha = 60;
constexpr int kLinhaRodape = 63;

QString quantidade(double valor)
{
    return AlinhaDireita(rtl::FormatFloat(QStringLiteral("#####,##0.00"), valor), 8);
}

QString peso(double valor)
{
    return AlinhaDireita(rtl::FormatFloat(QStringLiteral("0.000"), valor), 10);
}

// What a page header prints, taken from the manifest row whose items start the page. A page that
// a summary adds is printed when the manifest has already moved on to the next loading place or
// load, and must still show the load and the loading place of its summary.
struct Cabecalho {
    QString romaneio;
    QString agente;
    QString cidadeAgente;
    QString ufAgente;
    QString data;
    QString pedido;
    bool temInvoice = false;
    QString invoice;
    QString ordemVenda;
    QString container;
    QString observacoes;
    QString localEmbarque;
};

// One run of the button: the job on the form's RDprint1 and the state that the four routines of
// the printout share.
class TImpressaoMatricial {
public:
    explicit TImpressaoMatricial(TF_Rel_Expedicao& form)
        : form_(form),
          manifesto_(*form.Q_Relatorio),
          resumo_(form.ppRpt_Romaneio_Carregamento->Q_ResumoLocalEmbarque),
          RDprint1(*form.RDprint1)
    {
    }

    // Every load of the open manifest from its current row on, each from a new page.
    void Imprime();

private:
    void ImprimeCabecalho();
    void ImprimeItens();
    void ImprimeResumoLocal();
    void ImprimeRodape();

    void leCabecalho();
    void novaPagina();
    void imprimeTitulos();
    void imprimeCliente();
    void imprimeItem();
    void imprimeTitulosResumo();
    void imprimeLinhaResumo();
    void abreResumo();
    QString campo(const char* nome) const;
    bool daCarga() const;
    bool doCliente() const;

    TF_Rel_Expedicao& form_;
    db::Query& manifesto_;
    db::Query& resumo_;
    rd::TextPrinter& RDprint1;

    int Linha = 0;
    int Pagina = 0;
    QString RomaneioAtual;
    QString ClienteAtual;
    QString LocalEmbarqueAtual;
    QString TipoResumoAtual;
    double QuantidadeAcumulada = 0;
    double PesoAcumulado = 0;
    bool Primeiro = true;
    Cabecalho cabecalho_;
};

void TImpressaoMatricial::Imprime()
{
    RDprint1.FonteTamanhoPadrao = rd::Cpp::S10cpp;
    RDprint1.TamanhoQteLPP = rd::Lpp::Seis;
    RDprint1.TamanhoQteLinhas = 66;
    RDprint1.TamanhoQteColunas = 80;
    RDprint1.Abrir();
    Pagina = 0;
    Primeiro = true;
    try {
        // One pass per load of the manifest, whatever the order or the number of the rows
        // selected in the grid: a selected load without manifest rows takes no pass.
        while (!manifesto_.Eof()) {
            if (!Primeiro)
                RDprint1.Novapagina();
            Primeiro = false;
            leCabecalho();
            ImprimeCabecalho();
            ImprimeItens();
            ImprimeRodape();
        }
    } catch (...) {
        // The pages placed so far still reach the printer; the failure is the caller's to
        // report, so a failure of the printer itself must not take its place.
        try {
            RDprint1.FecharAposErro();
        } catch (...) {
        }
        throw;
    }
    RDprint1.Fechar();
}

QString TImpressaoMatricial::campo(const char* nome) const
{
    return manifesto_.FieldByName(QLatin1String(nome)).AsString();
}

bool TImpressaoMatricial::daCarga() const
{
    return !manifesto_.Eof() && campo("SEQUENCIAL_ROMANEIO") == RomaneioAtual;
}

bool TImpressaoMatricial::doCliente() const
{
    return campo("CODIGO_CLIENTE") == ClienteAtual;
}

void TImpressaoMatricial::leCabecalho()
{
    cabecalho_.romaneio = campo("SEQUENCIAL_ROMANEIO");
    cabecalho_.agente = campo("AGENTE");
    cabecalho_.cidadeAgente = campo("CIDADE_AGENTE");
    cabecalho_.ufAgente = campo("UF_AGENTE");
    cabecalho_.data = campo("DATA");
    cabecalho_.pedido = campo("PEDIDO");
    cabecalho_.temInvoice = !manifesto_.FieldByName(QStringLiteral("NUMERO_INVOICE")).IsNull();
    cabecalho_.invoice = campo("NUMERO_INVOICE");
    cabecalho_.ordemVenda = campo("ID_ORDEM_VENDA");
    cabecalho_.container = campo("NUMERO_CONTAINER");
    cabecalho_.observacoes = campo("OBSERVACOES");
    cabecalho_.localEmbarque = campo("LOCAL_EMBARQUE");
}

void TImpressaoMatricial::ImprimeCabecalho()
{
    const Cabecalho& c = cabecalho_;
    Linha = 3;
    RDprint1.ImpF(3, 25, expandido, QStringLiteral("Expedição - Romaneio: ") + c.romaneio);
    RDprint1.ImpF(4, 2, normal, QStringLiteral("Empresa: ") + form_.combo_empresas->Text());
    RDprint1.ImpF(5, 2, normal, QStringLiteral("Romaneio: ") + c.romaneio);
    RDprint1.ImpF(6, 2, normal, QStringLiteral("Agente: ") + c.agente);
    RDprint1.ImpF(6, 40, normal, QStringLiteral("Cidade: ") + c.cidadeAgente);
    RDprint1.ImpF(6, 70, normal, QStringLiteral("UF: ") + c.ufAgente);
    RDprint1.ImpF(7, 2, normal, QStringLiteral("Data: ") + c.data);
    RDprint1.ImpF(8, 2, normal, QStringLiteral("Pedido: ") + c.pedido);
    Linha = 9;
    if (c.temInvoice) {
        RDprint1.ImpF(9, 2, normal, QStringLiteral("Invoice: ") + c.invoice);
        RDprint1.ImpF(10, 2, normal, QStringLiteral("Ordem Venda: ") + c.ordemVenda);
        RDprint1.ImpF(11, 2, normal, QStringLiteral("Container: ") + c.container);
        Linha = 12;
    }
    RDprint1.ImpF(Linha, 2, normal, QStringLiteral("Observação: ") + c.observacoes);
    ++Linha;
    RDprint1.ImpF(Linha, 2, comp12, QStringLiteral("Local Embarque : ") + c.localEmbarque);
    Linha += 2;
}

void TImpressaoMatricial::imprimeTitulos()
{
    RDprint1.ImpF(Linha, 2, comp12, QStringLiteral("Carrg."));
    RDprint1.ImpF(Linha, 10, comp12, QStringLiteral("Cliente Nome Fantasia"));
    RDprint1.ImpF(Linha, 32, comp12, QStringLiteral("Produto"));
    RDprint1.ImpF(Linha, 65, comp12, QStringLiteral("QTDE"));
    RDprint1.ImpF(Linha, 70, comp12, QStringLiteral("Unid."));
    ++Linha;
}

// On the line of the client's first item, which follows on the same line.
void TImpressaoMatricial::imprimeCliente()
{
    RDprint1.ImpF(Linha, 2, comp17, campo("DESCRICAO_ORDEM_CARREGAMENTO"));
    RDprint1.ImpF(Linha, 10, comp17, campo("NOME_FANTASIA_CLIENTE"));
    RomaneioAtual = campo("SEQUENCIAL_ROMANEIO");
    ClienteAtual = campo("CODIGO_CLIENTE");
    LocalEmbarqueAtual = campo("LOCAL_EMBARQUE");
}

void TImpressaoMatricial::imprimeItem()
{
    RDprint1.ImpF(Linha, 32, comp12, campo("DESCRICAO_PRODUTO"));
    RDprint1.ImpF(Linha, 64, comp17, quantidade(manifesto_.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()));
    RDprint1.ImpF(Linha, 72, comp17, campo("CODIGO_UNIDADE_MEDIDA"));
    RDprint1.ImpF(Linha, 74, comp17, campo("TIPO_EMBARQUE"));
}

// The clients and items of the current row's load, leaving the manifest on the next load's
// first row (or past its end). A page ends when it is full or the loading place changes; every
// loading place ends with its summary, the load's last one after the loop.
void TImpressaoMatricial::ImprimeItens()
{
    imprimeTitulos();
    RomaneioAtual = campo("SEQUENCIAL_ROMANEIO");
    while (daCarga()) {
        imprimeCliente();
        while (daCarga() && doCliente()) {
            imprimeItem();
            ++Linha;
            manifesto_.Next();
            if (!daCarga())
                break;
            const bool mesmoLocal = campo("LOCAL_EMBARQUE") == LocalEmbarqueAtual;
            if (Linha <= kUltimaLinha && mesmoLocal)
                continue;
            if (!mesmoLocal)
                ImprimeResumoLocal();
            ImprimeRodape();
            novaPagina();
            LocalEmbarqueAtual = campo("LOCAL_EMBARQUE");
            // A new client gets its line from the outer loop.
            if (doCliente())
                imprimeCliente();
        }
    }
    ++Linha;
    ImprimeResumoLocal();
}

// The next page of the load, from the current row: header, column titles.
void TImpressaoMatricial::novaPagina()
{
    RDprint1.Novapagina();
    leCabecalho();
    ImprimeCabecalho();
    imprimeTitulos();
}

void TImpressaoMatricial::abreResumo()
{
    resumo_.Close();
    // As text, as the summary has always been given them; the engine compares them with the
    // statement's numbers as Oracle does.
    resumo_.ParamByName(QStringLiteral("local_embarque")).SetAsString(LocalEmbarqueAtual);
    resumo_.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsString(RomaneioAtual);
    resumo_.ParamByName(QStringLiteral("TIPO_EMBALAGEM")).SetAsString(QString());
    resumo_.ParamByName(QStringLiteral("ORDENAR_CODIGO")).SetAsFloat(form_.chkOrdenarResumo->isChecked() ? 1 : 0);
    resumo_.Open();
}

void TImpressaoMatricial::imprimeTitulosResumo()
{
    RDprint1.ImpF(Linha, 5, comp12, QStringLiteral("Produto"));
    RDprint1.ImpF(Linha, 56, comp12, QStringLiteral("Total(Unidades)"));
    RDprint1.ImpF(Linha, 70, comp12, QStringLiteral("Total(Quilos)"));
}

void TImpressaoMatricial::imprimeLinhaResumo()
{
    RDprint1.ImpF(Linha, 2, comp12, resumo_.FieldByName(QStringLiteral("TIPO_RESUMO")).AsString());
    RDprint1.ImpF(Linha, 8, comp17,
                  rtl::FormatFloat(QStringLiteral("0000"), resumo_.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsFloat()));
    RDprint1.ImpF(Linha, 13, comp12, resumo_.FieldByName(QStringLiteral("DESCRICAO_PRODUTO")).AsString());
    RDprint1.ImpF(Linha, 63, comp17, quantidade(resumo_.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()));
    RDprint1.ImpF(Linha, 74, comp17, peso(resumo_.FieldByName(QStringLiteral("PESO")).AsFloat()));
}

// The products of the current loading place of the current load, by kind, each kind with its
// totals. A page too full for the summary's first lines ends first; the summary goes on to new
// pages as it needs, under the header of its own load.
void TImpressaoMatricial::ImprimeResumoLocal()
{
    abreResumo();
    if (Linha >= kUltimaLinha) {
        ImprimeRodape();
        RDprint1.Novapagina();
        ImprimeCabecalho();
    }
    ++Linha;
    RDprint1.ImpF(Linha, 2, normal, QStringLiteral("Resumo por Produto - Local Embarque ") + LocalEmbarqueAtual);
    ++Linha;
    while (!resumo_.Eof()) {
        imprimeTitulosResumo();
        TipoResumoAtual = resumo_.FieldByName(QStringLiteral("TIPO_RESUMO")).AsString();
        ++Linha;
        while (!resumo_.Eof() && resumo_.FieldByName(QStringLiteral("TIPO_RESUMO")).AsString() == TipoResumoAtual) {
            imprimeLinhaResumo();
            QuantidadeAcumulada = resumo_.FieldByName(QStringLiteral("QUANTIDADE_ACUMULADA")).AsFloat();
            PesoAcumulado = resumo_.FieldByName(QStringLiteral("PESO_ACUMULADO")).AsFloat();
            ++Linha;
            resumo_.Next();
            if (Linha > kUltimaLinha) {
                ImprimeRodape();
                RDprint1.Novapagina();
                ImprimeCabecalho();
                imprimeTitulosResumo();
                ++Linha;
            }
        }
        RDprint1.ImpF(Linha, 63, comp17, quantidade(QuantidadeAcumulada));
        RDprint1.ImpF(Linha, 74, comp17, peso(PesoAcumulado));
        ++Linha;
    }
}

void TImpressaoMatricial::ImprimeRodape()
{
    ++Pagina;
    RDprint1.ImpF(kLinhaRodape, 2, comp12, QStringLiteral("Zemar - Sistemas Corporativos"));
    RDprint1.ImpF(kLinhaRodape, 74, comp12, QStringLiteral("Pag: ") + QString::number(Pagina));
}

}  // namespace

void TF_Rel_Expedicao::SpeedButton1Click(QObject*)
{
    exigeSelecao();
    coletaSelecao();
    // Always in the manifest's order, whatever the last graphic print left on the query: the
    // printout expects a load's rows together and its loading places one after the other.
    ordenaRelatorio();
    Q_Relatorio->Open();
    exigeRelatorio();
    TImpressaoMatricial(*this).Imprime();
}
