#include "manifest/Rpt_Romaneio_Carregamento.h"

#include "manifest/Rpt_Romaneio_Componentes.h"
#include "manifest/U_Rel_Expedicao.h"

#include "data/Recursos.h"
#include "frame/FiguraDeProjeto.h"
#include "data/U_Funcoes_Banco.h"
#include "report/CheckBox.h"
#include "report/DBText.h"
#include "report/Image.h"
#include "report/Label.h"
#include "report/Line.h"
#include "report/Memo.h"
#include "report/Region.h"
#include "report/Shape.h"
#include "report/SubReport.h"
#include "report/SystemVariable.h"
#include "vcl/CheckBox.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateEdit.h"

#include <QImage>
#include <memory>

using namespace rpt_romaneio;
using report::Alignment;
using report::Line;

namespace {

const QString kBanco = QStringLiteral("Data_Base");

QString sql(const char* nome)
{
    return TextoSQL(QStringLiteral("manifest/sql/") + QLatin1String(nome) + QStringLiteral(".sql"));
}

// The slaughter summary's captions are Spanish: it prints for the company of Paraguay.
constexpr int kCodigoPaisParaguai = 5860;

// Trim as the remarks are tested: blanks and control characters off both ends.
bool soBrancos(const QString& texto)
{
    for (const QChar c : texto)
        if (c > u' ')
            return false;
    return true;
}

}  // namespace

Rpt_Romaneio_Carregamento::Rpt_Romaneio_Carregamento(TF_Rel_Expedicao& form)
    : Q_ResumoLocalEmbarque(kBanco),
      Q_ResumoDataProducao(kBanco),
      Q_ResumoAbate(kBanco),
      Relatorio(*form.Q_Relatorio),
      ResumoLocalEmbarque(Q_ResumoLocalEmbarque),
      ppBDEResumoDataProducao(Q_ResumoDataProducao),
      ppResumoAbate(Q_ResumoAbate),
      form_(form)
{
    Q_ResumoLocalEmbarque.SQL().SetText(sql("Q_ResumoLocalEmbarque"));
    Q_ResumoDataProducao.SQL().SetText(sql("Q_ResumoDataProducao"));
    Q_ResumoAbate.SQL().SetText(sql("Q_ResumoAbate"));

    DataPipeline = &Relatorio;
    DeviceType = QStringLiteral("Screen");

    montaCabecalhoPagina();
    montaRodapePagina();
    montaCarga();
    montaLocalEmbarque();
    montaTipoEmbalagem();
    montaPedido();
    montaDetalhe();
    ligaEventos();
}

Rpt_Romaneio_Carregamento::~Rpt_Romaneio_Carregamento() = default;

void Rpt_Romaneio_Carregamento::montaCabecalhoPagina()
{
    report::Band& b = addPageHeader(QStringLiteral("ppHeaderBand1"), 28.31);
    ppHeaderBand1 = &b;
    ppImage1 = &b.add<report::Image>(QStringLiteral("ppImage1"), {0.79, 1.59, 37.04, 10.85});
    ppImage1->Stretch = true;
    ppImage1->setPicture(FiguraDeProjeto(140, 41));
    rotulo(b, "ppLabel1", "Expedição - Romaneio:", {117.74, 6.62, 51.33, 6.08}, tahoma(14), Alignment::Right);
    campo(b, "ppDBText1", Relatorio, "SEQUENCIAL_ROMANEIO", {169.6, 6.62, 27.52, 6.08}, tahoma(14), Alignment::Right);
    linha(b, "ppLine1", {0, 13.49, 197.64, 0.27}, Line::Position::Bottom);
    rotulo(b, "ppLabel2", "Empresa:", {1.06, 14.02, 15.88, 3.64}, arial(9, false, true), Alignment::Right);
    ppLabel16 = &rotulo(b, "ppLabel16", "", {17.73, 14.02, 109.56, 4.23}, arial(9, false, true));
    rchkObsPedido = &caixa(b, "rchkObsPedido", {118.8, 19.04, 3.7, 3.97});
    rotulo(b, "ppLabel15", "Imprimir Observações por Pedido", {123.03, 19.04, 55.83, 3.17}, arial(8, false, true));
    rotulo(b, "ppLabel45", "Data:", {1.32, 19.05, 15.61, 3.64}, arial(9, false, true), Alignment::Right);
    rLbData = &rotulo(b, "rLbData", "", {17.73, 19.05, 43.39, 4.06}, arial(9, false, true));
    rchkNaoExpedidos = &caixa(b, "rchkNaoExpedidos", {63.5, 19.05, 3.7, 3.97});
    rchkExpedidos = &caixa(b, "rchkExpedidos", {90.49, 19.05, 3.7, 3.97});
    rotulo(b, "ppLabel47", "Não Expedidos", {67.47, 19.32, 21.17, 3.17}, arial(8, false, true));
    rotulo(b, "ppLabel48", "Expedidos", {94.46, 19.32, 21.17, 3.17}, arial(8, false, true));
    sombra(b, "ppShape13", {182.83, 23.02, 14.55, 5.03}, kCinzaClaro);
    rotulo(b, "ppLabel64", "VEN082", {184.15, 23.55, 11.85, 3.81}, arial(9, true));
    rcbxResumoLinha = &caixa(b, "rcbxResumoLinha", {5.56, 23.81, 3.7, 3.97});
    rchkOrdenarResumo = &caixa(b, "rchkOrdenarResumo", {63.24, 23.81, 3.7, 3.97});
    rotulo(b, "ppLabel11", "Ordenar Resumo por Código Produto", {67.2, 23.81, 49.74, 3.3}, arial(8, false, true));
    rchkPreferenciasLinha = &caixa(b, "rchkPreferenciasLinha", {118.8, 23.81, 3.7, 3.97});
    rotulo(b, "ppLabel44", "Imprimir Preferências de Linha de Produto", {123.03, 23.81, 55.83, 3.17},
           arial(8, false, true));
    rotulo(b, "ppLabel41", "Imprimir Resumo por Linha de Produto", {9.53, 24.08, 51.06, 3.3}, arial(8, false, true));
    linha(b, "ppLine2", {0, 28.05, 197.3, 0.27}, Line::Position::Bottom);
}

void Rpt_Romaneio_Carregamento::montaDetalhe()
{
    report::Band& b = addDetail(QStringLiteral("ppDetailBand1"), 3.44);
    ppDetailBand1 = &b;
    b.Stretch = true;
    sDescricao = &sombra(b, "sDescricao", {58.74, 0, 37.84, 3.44}, kBordaJanelaAtiva);
    sDescricao->StretchWithParent = true;
    campo(b, "ppDBText13", Relatorio, "CODIGO_PRODUTO", {0.53, 0.27, 12.17, 3.17}, arial(7), Alignment::Right);
    dbDescricaoProduto =
        &campo(b, "dbDescricaoProduto", Relatorio, "DESCRICAO_PRODUTO", {13.23, 0.27, 45.51, 3.17}, arial(7));
    dbDias = &campo(b, "dbDias", Relatorio, "LIMITE_DATA_PRODUCAO", {59.53, 0.27, 7.67, 3.17}, arial(7),
                    Alignment::Right);
    dbSIF = &memo(b, "dbSIF", Relatorio, "SIF_BLOQUEADO", {68.53, 0.27, 27.25, 3.17}, arial(7));
    dbSIF->WordWrap = report::Memo::Wrap::Anywhere;
    campo(b, "ppDBText16", Relatorio, "QUANTIDADE_EXIBIR", {96.57, 0.27, 12.44, 3.17}, arial(7), Alignment::Right,
          "#,0.###;-#,0.###");
    campo(b, "ppDBText17", Relatorio, "CODIGO_UNIDADE_MEDIDA", {109.27, 0.27, 6.88, 3.17}, arial(7),
          Alignment::Center);
    campo(b, "ppDBText4", Relatorio, "TIPO_EMBARQUE", {116.41, 0.27, 21.16, 3.17}, arial(7));
    campo(b, "ppDBText39", Relatorio, "ID_CAMPANHA_FIFO", {138.1, 0.27, 59.01, 3.17}, arial(7));
}

void Rpt_Romaneio_Carregamento::montaRodapePagina()
{
    report::Band& b = addPageFooter(QStringLiteral("ppFooterBand1"), 3.97);
    ppFooterBand1 = &b;
    linha(b, "ppLine5", {0, 0, 197.64, 0.53}, Line::Position::Top);
    linha(b, "ppLine6", {0, 0, 197.3, 0.27}, Line::Position::Bottom);
    rotulo(b, "ppLabel19", "BREVANTO Software", {0.27, 0.53, 28.31, 3.43}, tahoma(8));
    ppUser = &rotulo(b, "ppUser", "Usuário:", {93.4, 0.53, 10.32, 3.44}, tahoma(8));
    rotulo(b, "ppLabel33", "Data:", {129.91, 0.53, 9.53, 3.44}, tahoma(8), Alignment::Right);
    auto& momento = texto<report::SystemVariable>(b, "ppSystemVariable1", {140.49, 0.53, 22.9, 3.43}, tahoma(8));
    momento.DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    momento.AutoSize = true;
    rotulo(b, "ppLabel9", "Página:", {181.24, 0.53, 10.58, 3.43}, tahoma(8), Alignment::Right);
    auto& pagina = texto<report::SystemVariable>(b, "ppSystemVariable2", {192.62, 0.53, 1.57, 3.43}, tahoma(8),
                                                 Alignment::Right);
    pagina.VarType = report::SystemVariable::Kind::PageNumber;
}

void Rpt_Romaneio_Carregamento::montaCarga()
{
    ppGroup2 = &addGroup(QStringLiteral("ppGroup2"), QStringLiteral("SEQUENCIAL_ROMANEIO"));
    ppGroup2->NewPage = true;
    ppGroup2->Header().Name = QStringLiteral("ppGroupHeaderBand2");
    report::Band& b = ppGroup2->Footer();
    b.Name = QStringLiteral("ppGroupFooterBand2");
    b.Height = 9.53;
    b.Stretch = true;
    SRResumoAbate = &b.add<report::SubReport>(QStringLiteral("SRResumoAbate"), {0, 0, 197.3, 5.03});
    montaResumoAbate(*SRResumoAbate);
    lbnDiasMaximo = &rotulo(b, "lbnDiasMaximo", "*Dias Máximo Produção", {1.59, 5.56, 31.48, 3.26}, arial(8));
    // Below the slaughter lots, however many there are.
    lbnDiasMaximo->ShiftRelativeTo = SRResumoAbate;
}

void Rpt_Romaneio_Carregamento::montaLocalEmbarque()
{
    ppGroup1 = &addGroup(QStringLiteral("ppGroup1"), QStringLiteral("LOCAL_EMBARQUE"));
    ppGroup1->NewPage = true;
    ppGroup1->Footer().Name = QStringLiteral("ppGroupFooterBand1");
    report::Band& b = ppGroup1->Header();
    b.Name = QStringLiteral("ppGroupHeaderBand1");
    b.Height = 48.95;
    b.Stretch = true;
    const report::FontStyle normal = arial(9);
    const report::FontStyle negrito = arial(9, true);
    rotulo(b, "ppLabel3", "Romaneio:", {8.71, 0, 16.43, 3.81}, negrito, Alignment::Right);
    campo(b, "ppDBText2", Relatorio, "SEQUENCIAL_ROMANEIO", {26.19, 0, 0.79, 3.97}, normal).AutoSize = true;
    rotulo(b, "ppLabel14", "Placa:", {108.22, 0, 9.53, 3.97}, negrito, Alignment::Right);
    campo(b, "ppDBText9", Relatorio, "PLACA_VEICULO", {118.53, 0, 18.26, 3.7}, normal);
    campo(b, "ppDBText37", Relatorio, "UF_PLACA", {137.05, 0, 18.26, 3.7}, normal);
    rotulo(b, "ppLabel4", "Agente:", {13.37, 4.5, 11.77, 3.81}, negrito, Alignment::Right);
    campo(b, "ppDBText3", Relatorio, "AGENTE", {26.19, 4.5, 77.26, 3.7}, normal);
    rotulo(b, "ppLabel8", "Cidade:", {106.1, 4.5, 11.64, 3.7}, negrito, Alignment::Right);
    campo(b, "ppDBText10", Relatorio, "CIDADE_AGENTE", {118.53, 4.5, 61.91, 3.7}, normal);
    rotulo(b, "ppLabel12", "UF:", {183.09, 4.5, 5.29, 3.7}, negrito, Alignment::Right);
    campo(b, "ppDBText12", Relatorio, "UF_AGENTE", {189.18, 4.5, 6.62, 3.7}, normal);
    rotulo(b, "ppLabel5", "Data:", {17.22, 9, 7.92, 3.81}, negrito, Alignment::Right);
    campo(b, "ppDBText5", Relatorio, "DATA", {26.19, 9.26, 0.79, 3.97}, normal, Alignment::Left, "dd/mm/yyyy")
        .AutoSize = true;
    rotulo(b, "ppLabel6", "Pedidos:", {11.71, 13.49, 13.42, 3.81}, negrito, Alignment::Right);
    campo(b, "ppDBText8", Relatorio, "PEDIDO", {26.19, 13.76, 0.79, 3.97}, normal).AutoSize = true;
    ppLabel18 = &rotulo(b, "ppLabel18", "Invoice:", {13.15, 17.99, 11.98, 3.81}, negrito, Alignment::Right);
    ppDBText24 = &campo(b, "ppDBText24", Relatorio, "NUMERO_INVOICE", {26.19, 18.26, 26.72, 3.6}, normal);
    ppLabel20 = &rotulo(b, "ppLabel20", "Ordem Venda:", {3.59, 22.49, 21.55, 3.81}, negrito, Alignment::Right);
    ppDBText25 = &campo(b, "ppDBText25", Relatorio, "ID_ORDEM_VENDA", {26.19, 22.75, 37.31, 3.6}, normal);
    ppLabel26 = &rotulo(b, "ppLabel26", "Container:", {9.26, 26.99, 15.88, 3.81}, negrito, Alignment::Right);
    ppDBText26 = &campo(b, "ppDBText26", Relatorio, "NUMERO_CONTAINER", {26.19, 27.25, 39.42, 3.6}, normal);

    ppRegion2 = &regiao(b, "ppRegion2", {25.66, 31.22, 170.39, 6.62});
    ppRegion2->StretchWithParent = true;
    memo(*ppRegion2, "ppDBMemo3", Relatorio, "OBSERVACOES", {26.46, 32.02, 165.89, 4.76}, normal).WordWrap =
        report::Memo::Wrap::Anywhere;
    ppLabel7 = &rotulo(b, "ppLabel7", "Observação:", {5.92, 31.48, 19.22, 3.81}, negrito, Alignment::Right);

    report::Region& titulos = b.add<report::Region>(QStringLiteral("ppRegion1"), {0, 37.57, 197.91, 11.64});
    titulos.ShiftRelativeTo = ppRegion2;
    linha(titulos, "ppLine12", {0, 39.16, 197.64, 0.27}, Line::Position::Bottom);
    sCabecalho = &sombra(titulos, "sCabecalho", {60.85, 39.42, 37.84, 4.76}, kBordaJanelaAtiva);
    rotulo(titulos, "lbCodigoProduto", "Produto", {1.85, 39.69, 12.44, 4.23}, negrito, Alignment::Right);
    rotulo(titulos, "lbDescricaoProduto", "Descrição", {15.35, 39.69, 45.51, 4.23}, negrito);
    lbDias = &rotulo(titulos, "lbDias", "Dias*", {61.65, 39.69, 8.2, 4.23}, negrito, Alignment::Right);
    lbSIF = &rotulo(titulos, "lbSIF", "SIF ñ Permitidos", {70.64, 39.69, 27.25, 4.23}, negrito);
    rotulo(titulos, "lbQtde", "Qtde.", {99.22, 39.69, 11.91, 4.23}, negrito, Alignment::Right);
    rotulo(titulos, "lbUnidade", "Und", {112.98, 39.69, 6.88, 4.23}, negrito, Alignment::Center);
    rotulo(titulos, "lbEmbarque", "Embarque", {120.12, 39.69, 25.4, 4.23}, negrito);
    linha(titulos, "ppLine7", {0, 43.92, 197.64, 0.27}, Line::Position::Bottom);
    campo(titulos, "ppDBText7", Relatorio, "LOCAL_EMBARQUE_DEF", {2.91, 44.45, 97.9, 3.97}, negrito);
}

void Rpt_Romaneio_Carregamento::montaTipoEmbalagem()
{
    ppGroup7 = &addGroup(QStringLiteral("ppGroup7"), QStringLiteral("TIPO_EMBALAGEM"));
    ppGroup7->NewPage = true;
    report::Band& cabecalho = ppGroup7->Header();
    cabecalho.Name = QStringLiteral("ppGroupHeaderBand7");
    cabecalho.Height = 5.03;
    rotulo(cabecalho, "ppLabel43", "Tipo Embalagem:", {2.91, 0.53, 23.66, 3.39}, arial(8, true));
    campo(cabecalho, "ppDBText38", Relatorio, "TIPO_EMBALAGEM", {29.1, 0.53, 105.57, 3.39}, arial(8, true));
    linha(cabecalho, "ppLine15", {0, 4.76, 197.64, 0.27}, Line::Position::Bottom);

    report::Band& rodape = ppGroup7->Footer();
    rodape.Name = QStringLiteral("ppGroupFooterBand7");
    rodape.Height = 13.49;
    rodape.Stretch = true;
    linha(rodape, "ppLine18", {0, 0, 197.3, 0.27}, Line::Position::Bottom);
    report::Region& porLocal = regiao(rodape, "ppRegion3", {0, 0.27, 197.3, 6.62});
    ppSRResumoRomaneioExpedido =
        &porLocal.add<report::SubReport>(QStringLiteral("ppSRResumoRomaneioExpedido"), {0, 1.06, 197.3, 5.03});
    montaResumoLocalEmbarque(*ppSRResumoRomaneioExpedido);
    report::Region& porData = regiao(rodape, "ppRegion", {0, 6.88, 197.3, 6.62});
    ppSRResumoRomaneio = &porData.add<report::SubReport>(QStringLiteral("ppSRResumoRomaneio"), {0, 7.67, 197.3, 5.03});
    montaResumoDataProducao(*ppSRResumoRomaneio);
}

void Rpt_Romaneio_Carregamento::montaPedido()
{
    ppGroup8 = &addGroup(QStringLiteral("ppGroup8"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    report::Band& b = ppGroup8->Header();
    b.Name = QStringLiteral("ppGroupHeaderBand8");
    b.Height = 6.88;
    b.Stretch = true;
    rotulo(b, "ppLabel10", "Ordem Carregamento:", {0, 0.53, 26.99, 2.88}, arial(7), Alignment::Right);
    ppDBText11 = &campo(b, "ppDBText11", Relatorio, "DESCRICAO_ORDEM_CARREGAMENTO", {27.52, 0.53, 15.35, 2.91},
                        arial(7, true));
    rotulo(b, "lbCliente", "Cliente:", {43.13, 0.53, 9.26, 2.91}, arial(7), Alignment::Right);
    campo(b, "dbCliente", Relatorio, "NOME_FANTASIA_CLIENTE", {52.65, 0.53, 49.74, 2.91}, arial(7));
    rotulo(b, "lbCidade", "Cidade:", {102.66, 0.53, 9.26, 2.91}, arial(7), Alignment::Right);
    campo(b, "dbCidade", Relatorio, "CIDADE", {112.18, 0.53, 32.28, 2.91}, arial(7));
    rotulo(b, "ppLabel46", "Pedido:", {144.73, 0.53, 10.32, 2.88}, arial(7));
    campo(b, "ppDBText15", Relatorio, "SEQUENCIAL_PEDIDO", {155.31, 0.53, 13.76, 2.91}, arial(7));
    ppLblNota = &rotulo(b, "ppLblNota", "Nota Fiscal:", {169.6, 0.53, 13.23, 2.91}, arial(7), Alignment::Right);
    ppEdtNota = &campo(b, "ppEdtNota", Relatorio, "MAIOR_NOTA", {183.36, 0.53, 13.76, 2.91}, arial(7));
    ppOBSPedido = &memo(b, "ppOBSPedido", Relatorio, "OBS_PEDIDO", {27.52, 3.97, 169.6, 2.91}, arial(7));
    pplblPedidoOBS = &rotulo(b, "pplblPedidoOBS", "Obs:", {2.12, 3.97, 24.87, 2.88}, arial(7), Alignment::Right);

    report::Band& rodape = ppGroup8->Footer();
    rodape.Name = QStringLiteral("ppGroupFooterBand8");
    rodape.Height = 0.27;
    linha(rodape, "ppLine22", {0, 0, 197.3, 0.27}, Line::Position::Bottom);
}

void Rpt_Romaneio_Carregamento::ligaEventos()
{
    BeforePrint = [this](report::Report& sender, bool& print) { ppRpt_Romaneio_CarregamentoBeforePrint(sender, print); };
    ppHeaderBand1->BeforePrint = [this](report::Band& sender) { ppHeaderBand1BeforePrint(sender); };
    ppGroup1->Header().BeforePrint = [this](report::Band& sender) { ppGroupHeaderBand1BeforePrint(sender); };
    ppGroup8->Header().BeforePrint = [this](report::Band& sender) { ppGroupHeaderBand8BeforePrint(sender); };
    ppDBText11->OnPrint = [this](report::Component& sender) { ppDBText11Print(sender); };
    ppGroup7->Footer().BeforePrint = [this](report::Band& sender) { ppGroupFooterBand7BeforePrint(sender); };
    ppGroup2->Footer().BeforePrint = [this](report::Band& sender) { ppGroupFooterBand2BeforePrint(sender); };
    ppSummaryBand1->BeforePrint = [this](report::Band& sender) { ppSummaryBand1BeforePrint(sender); };
    ppSummaryBand2->BeforePrint = [this](report::Band& sender) { ppSummaryBand1BeforePrint(sender); };
}

// ------------------------------------------------------------------------------------------------
// Handlers

void Rpt_Romaneio_Carregamento::ppRpt_Romaneio_CarregamentoBeforePrint(report::Report&, bool&)
{
    ppUser->Caption = QStringLiteral("Usuário: ") + UsuarioBanco();
    carregaLogotipo();
    contaPEPSEPedidoExpedido();

    const bool preferencias = form_.chkPreferenciasLinha->isChecked();
    for (report::Component* coluna : std::initializer_list<report::Component*>{
             lbDias, dbDias, lbSIF, dbSIF, sCabecalho, sDescricao, lbnDiasMaximo})
        coluna->Visible = preferencias;
    dbDescricaoProduto->setWidthPixels(preferencias ? 172 : 265);

    const bool porPedido = form_.CHK_ImprimirPorPedido->isChecked();
    pplblPedidoOBS->Visible = porPedido;
    ppOBSPedido->Visible = porPedido;
    ppObservacaoResumoData->Visible = !porPedido;
    ppObservacaoResumoLocal->Visible = !porPedido;

    rLbData->Caption = form_.UlmarDateTimeEdit1->Text() + QStringLiteral(" a ") + form_.UlmarDateTimeEdit2->Text();

    rchkNaoExpedidos->Checked = form_.CheckBox1->isChecked();
    rchkExpedidos->Checked = form_.CheckBox2->isChecked();
    rcbxResumoLinha->Checked = form_.cbxResumoLinha->isChecked();
    rchkOrdenarResumo->Checked = form_.chkOrdenarResumo->isChecked();
    rchkPreferenciasLinha->Checked = preferencias;
    rchkObsPedido->Checked = porPedido;
}

// Once per report object, before the first printing; a failed attempt is not repeated and
// leaves the picture of the layout.
void Rpt_Romaneio_Carregamento::carregaLogotipo()
{
    if (!ppImage1->Visible || ppImage1->Tag != 0)
        return;
    ppImage1->Tag = 1;
    try {
        const std::unique_ptr<QImage> logotipo = LogotipoEmpresa();
        if (logotipo)
            ppImage1->setPicture(*logotipo);
    } catch (...) {
        // The manifest prints without the company's logo rather than not at all.
    }
}

void Rpt_Romaneio_Carregamento::contaPEPSEPedidoExpedido()
{
    db::Query consulta(kBanco);
    consulta.SQL().SetText(sql("HabilitaPEPS"));
    consulta.Open();
    form_.habilitaPEPS = consulta.FieldByName(QStringLiteral("CONT")).AsFloat();
    consulta.Close();
    consulta.SQL().Clear();

    // The load the run begins with: the pipeline may still stand at the end of the run before
    // (printing from the preview), so it is moved to the first row, where the run starts anyway.
    form_.pedidoExpedido = 0;
    if (!Relatorio.first())
        return;
    consulta.SQL().SetText(sql("PedidoExpedido"));
    consulta.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .SetAsFloat(Relatorio.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble());
    consulta.Open();
    form_.pedidoExpedido = consulta.FieldByName(QStringLiteral("CONT")).AsFloat();
}

void Rpt_Romaneio_Carregamento::ppHeaderBand1BeforePrint(report::Band&)
{
    ppLabel16->Caption = form_.combo_empresas->Text();
}

void Rpt_Romaneio_Carregamento::ppGroupHeaderBand1BeforePrint(report::Band&)
{
    const bool exportacao = !Relatorio.value(QStringLiteral("NUMERO_INVOICE")).isNull();
    // A domestic load has no export lines: its remarks move up into their place.
    ppLabel7->setTopPixels(exportacao ? 119 : 68);
    ppRegion2->setTopPixels(exportacao ? 119 : 66);
    for (report::Component* c : std::initializer_list<report::Component*>{ppLabel18, ppLabel20, ppLabel26, ppDBText24,
                                                                         ppDBText25, ppDBText26})
        c->Visible = exportacao;
}

void Rpt_Romaneio_Carregamento::ppGroupHeaderBand8BeforePrint(report::Band&)
{
    const rtl::Variant nota = Relatorio.value(QStringLiteral("MAIOR_NOTA"));
    ppLblNota->Visible = !nota.isNull() && nota.toDouble() > 0;
    mostraObservacaoPedido();
}

void Rpt_Romaneio_Carregamento::ppDBText11Print(report::Component&)
{
    mostraObservacaoPedido();
}

// With remarks per order, only an order that has a remark prints its "Obs:" line.
void Rpt_Romaneio_Carregamento::mostraObservacaoPedido()
{
    if (!form_.CHK_ImprimirPorPedido->isChecked())
        return;
    const bool tem = !soBrancos(rtl::VarToStr(Relatorio.value(QStringLiteral("OBS_PEDIDO"))));
    pplblPedidoOBS->Visible = tem;
    ppOBSPedido->Visible = tem;
}

void Rpt_Romaneio_Carregamento::ppGroupFooterBand7BeforePrint(report::Band&)
{
    const bool validade = Relatorio.value(QStringLiteral("HABILITA_PEPS")).toDouble() == 2;
    ppLblDataValidade->Visible = validade;
    ppDBTextDataValidade->Visible = validade;
    ppLblDataProducao->Visible = !validade;
    ppDBTextDataProducao->Visible = !validade;

    const bool porData = form_.habilitaPEPS >= 1 && form_.pedidoExpedido == 0;
    ppSRResumoRomaneio->Visible = porData;
    ppSRResumoRomaneioExpedido->Visible = !porData;
    db::Query& resumo = porData ? Q_ResumoDataProducao : Q_ResumoLocalEmbarque;
    resumo.Close();
    resumo.ParamByName(QStringLiteral("LOCAL_EMBARQUE"))
        .SetAsFloat(Relatorio.value(QStringLiteral("LOCAL_EMBARQUE")).toDouble());
    resumo.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .SetAsFloat(Relatorio.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble());
    resumo.ParamByName(QStringLiteral("TIPO_EMBALAGEM"))
        .SetAsString(rtl::VarToStr(Relatorio.value(QStringLiteral("TIPO_EMBALAGEM"))));
    resumo.ParamByName(QStringLiteral("ORDENAR_CODIGO")).SetAsFloat(form_.chkOrdenarResumo->isChecked() ? 1 : 0);
    resumo.Open();
}

void Rpt_Romaneio_Carregamento::ppGroupFooterBand2BeforePrint(report::Band&)
{
    SRResumoAbate->Visible = ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble() == kCodigoPaisParaguai;
    // The slaughter lots are the load's alone and print only for the one country: read once per
    // load where they print, not at every packing type.
    if (!SRResumoAbate->Visible)
        return;
    Q_ResumoAbate.Close();
    Q_ResumoAbate.ParamByName(QStringLiteral("seq_romaneio"))
        .SetAsFloat(Relatorio.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble());
    Q_ResumoAbate.Open();
}

void Rpt_Romaneio_Carregamento::ppSummaryBand1BeforePrint(report::Band&)
{
    const bool exportacao = !Relatorio.value(QStringLiteral("NUMERO_INVOICE")).isNull();
    for (report::Component* c : std::initializer_list<report::Component*>{
             ppLabel27, ppLabel28, ppLabel29, ppLabel90, ppLabel34, ppLabel35, ppDBText27, ppDBText28, ppDBText29,
             ppDBText90, ppDBText34, ppDBText35})
        c->Visible = exportacao;
    // A domestic load's remarks take the line of the export documents.
    ppDBMemo1->setTopPixels(exportacao ? 53 : 33);
    ppDBMemo2->setTopPixels(exportacao ? 53 : 33);
}
