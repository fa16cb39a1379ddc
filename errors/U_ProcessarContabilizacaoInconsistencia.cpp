#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "cx/GridTableView.h"
#include "data/Recursos.h"
#include "data/U_Funcoes_Banco.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/BarraFerramentas.h"
#include "report/BuilderReport.h"
#include "report/DBText.h"
#include "report/Label.h"
#include "report/Line.h"
#include "report/Memo.h"
#include "report/QueryPipeline.h"
#include "report/SystemVariable.h"
#include "rtl/FormatDateTime.h"
#include "rtl/Variant.h"
#include "vcl/Application.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScopeGuard>
#include <algorithm>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(vcl::Application& owner)
    : TF_Single_Form5(owner)
    , Q_Inconsistencia(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
    , DS_Inconsistencia(std::make_unique<db::DataSource>(Q_Inconsistencia.get()))
    , Q_Relatorio(std::make_unique<report::QueryPipeline>(*Q_Inconsistencia))
    , Relatorio(std::make_unique<report::BuilderReport>())
{
    SetName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(885, 560);

    ToolBar1->AddSeparator(8);  // ToolButton1
    B_Imprime = new vcl::SpeedButton;
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    frame::AdicionaBotao(ToolBar1, B_Imprime, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), 65);
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    montaRelatorio();

    Q_Inconsistencia->Name = QStringLiteral("Q_Inconsistencia");
    Q_Inconsistencia->SQL().SetText(TextoSQL(QStringLiteral("errors/sql/Q_Inconsistencia.sql")));

    cxGrid1DBTableView1 = new cx::GridTableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The description takes whatever width the fixed columns leave.
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1DBTableView1->SetColumns({
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 76},
        {QStringLiteral("DATA"), QStringLiteral("Data"), 74},
        {QStringLiteral("CHAVE"), QStringLiteral("Chave"), 69},
        {QStringLiteral("ESPECIE"), QStringLiteral("Espécie"), 126},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 146},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), -1},
    });
    cxGrid1DBTableView1->SetFooterVisible(true);
    cxGrid1DBTableView1->SetCountSummary(0, QStringLiteral("Total:"));
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia.get());
    // A hidden window gets its resize event only when shown; the grid is in place before.
    ajustaGrade();

    // The grid, freed with the window after the query, must see no source when the query
    // cannot be opened.
    auto soltaGrade = qScopeGuard([this] { cxGrid1DBTableView1->SetDataSource(nullptr); });
    Q_Inconsistencia->Open();
    soltaGrade.dismiss();

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid outlives this body and the members; it must see no source before the source goes.
    cxGrid1DBTableView1->SetDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    sPeriodoContabil = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataHoraServidor()) + QStringLiteral(" a ")
                       + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    Relatorio->DeviceType = QStringLiteral("Printer");
    Relatorio->Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report&)
{
    pplbEmpresa->Caption = sEmpresaContabil;
    pplbPeriodo->Caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio()
{
    using report::Alignment;
    using report::FontStyle;
    using report::RectMm;
    const QString arial = QStringLiteral("Arial");
    const double largura = 202.142;
    report::BuilderReport& r = *Relatorio;
    r.Page = report::PageSetup{210.079, 296.863, 6.35, 19.05, 6.35, 6.35};
    r.DataPipeline = Q_Relatorio.get();
    r.PrinterJobName = QStringLiteral("Inconsistências Contábeis");
    r.BeforePrint = [this](report::Report& sender, bool&) { RelatorioBeforePrint(sender); };

    const auto rotulo = [](report::Band& band, const QString& name, const RectMm& box, const QString& caption,
                           const FontStyle& font) -> report::Label& {
        report::Label& label = band.add<report::Label>(name, box);
        label.Caption = caption;
        label.Font = font;
        return label;
    };
    const auto linha = [&](report::Band& band, const QString& name, double left, double top) {
        band.add<report::Line>(name, RectMm{left, top, largura, 0.265});
    };

    report::Band& header = r.addPageHeader(QStringLiteral("ppHeaderBand1"), 38.1);
    const FontStyle italico{arial, 9, false, true};
    rotulo(header, QStringLiteral("ppLabel1"), {99.748, 11.377, 97.102, 5.821},
           QStringLiteral("Relação Inconsistências Contabilização"), FontStyle{arial, 14, true})
        .TextAlignment = Alignment::Right;
    linha(header, QStringLiteral("ppLine1"), 0.265, 18.256);
    rotulo(header, QStringLiteral("ppLabel2"), {0.794, 20.638, 14.023, 3.969}, QStringLiteral("Empresa:"), italico)
        .AutoSize = true;
    pplbEmpresa = &rotulo(header, QStringLiteral("pplbEmpresa"), {15.610, 20.638, 113.242, 3.969}, QStringLiteral("-"), italico);
    rotulo(header, QStringLiteral("ppLabel3"), {2.117, 25.400, 12.700, 3.969}, QStringLiteral("Período:"), italico)
        .AutoSize = true;
    pplbPeriodo = &rotulo(header, QStringLiteral("pplbPeriodo"), {15.610, 25.400, 67.733, 3.969}, QStringLiteral("-"), italico);
    linha(header, QStringLiteral("ppLine2"), 0, 32.808);
    linha(header, QStringLiteral("ppLine3"), 0, 37.306);
    const FontStyle oito{arial, 8};
    const struct {
        const char* caption;
        double left;
    } titulos[] = {{"Empresa", 0.794}, {"Data", 13.229}, {"Chave", 40.217},
                   {"Espécie", 49.477}, {"Documento", 86.519}, {"Descrição", 107.950}};
    int n = 4;
    for (const auto& titulo : titulos)
        rotulo(header, QStringLiteral("ppLabel%1").arg(n++), {titulo.left, 33.338, 20, 3.440}, QString::fromUtf8(titulo.caption),
               oito)
            .AutoSize = true;

    report::Band& detail = r.addDetail(QStringLiteral("ppDetailBand1"), 3.704);
    detail.Stretch = true;
    const struct {
        const char* field;
        double left;
        double width;
        bool right;
    } campos[] = {{"CODIGO_EMPRESA", 0.529, 11.113, true}, {"DATA", 13.229, 16.933, false},
                  {"CHAVE", 30.956, 17.463, true},         {"ESPECIE", 49.213, 35.983, false},
                  {"DOCUMENTO", 86.519, 20.638, false}};
    for (const auto& campo : campos) {
        auto& text = detail.add<report::DBText>(QStringLiteral("ppDBText_") + QLatin1String(campo.field),
                                                RectMm{campo.left, 0, campo.width, 3.440});
        text.DataPipeline = Q_Relatorio.get();
        text.DataField = QLatin1String(campo.field);
        text.Font = oito;
        if (campo.right)
            text.TextAlignment = Alignment::Right;
    }
    auto& descricao = detail.add<report::Memo>(QStringLiteral("ppDBMemo1"), RectMm{107.950, 0, 85.461, 3.440});
    descricao.DataPipeline = Q_Relatorio.get();
    descricao.DataField = QStringLiteral("DESCRICAO_ERRO");
    descricao.Font = oito;
    descricao.WordWrap = report::Memo::Wrap::Words;
    descricao.Stretch = true;

    report::Band& footer = r.addPageFooter(QStringLiteral("ppFooterBand1"), 5.027);
    linha(footer, QStringLiteral("ppLine4"), 0, 0);
    const FontStyle nove{arial, 9};
    rotulo(footer, QStringLiteral("ppLabel10"), {0, 0.529, 60, 3.969}, QStringLiteral("Zemar - Sistemas Corporativos - RB"),
           nove)
        .AutoSize = true;
    rotulo(footer, QStringLiteral("ppLabel11"), {138.377, 0.529, 14, 3.969}, QStringLiteral("Emissão:"), nove).AutoSize = true;
    auto& emissao = footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable1"), RectMm{153.723, 0.529, 20, 3.969});
    emissao.VarType = report::SystemVariable::Kind::PrintDate;
    emissao.Font = nove;
    emissao.AutoSize = true;
    rotulo(footer, QStringLiteral("ppLabel12"), {178.859, 0.529, 8, 3.969}, QStringLiteral("Pag.:"), nove).AutoSize = true;
    auto& pagina = footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable2"), RectMm{194.998, 0.529, 7.144, 3.969});
    pagina.VarType = report::SystemVariable::Kind::PageNumber;
    pagina.Font = nove;
    pagina.TextAlignment = Alignment::Right;
}

void TF_ProcessarContabilizacaoInconsistencia::resizeEvent(QResizeEvent* event)
{
    TF_Single_Form5::resizeEvent(event);
    ajustaGrade();
}

void TF_ProcessarContabilizacaoInconsistencia::ajustaGrade()
{
    const int top = Panel_ToolBar->geometry().bottom() + 1;
    cxGrid1DBTableView1->setGeometry(0, top, width(), std::max(0, height() - top));
}

void AbreListagemInconsistencias(vcl::Application& owner)
{
    F_ProcessarContabilizacaoInconsistencia = owner.CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
    TF_ProcessarContabilizacaoInconsistencia* listagem = F_ProcessarContabilizacaoInconsistencia;
    const auto libera = qScopeGuard([listagem] {
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        listagem->Release();
    });
    // Reopened: the rows were recorded after any earlier read.
    listagem->Q_Inconsistencia->Close();
    listagem->Q_Inconsistencia->Open();
    if (listagem->Q_Inconsistencia->RecordCount() > 0)
        listagem->ShowModal();
}
