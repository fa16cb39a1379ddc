#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include "cx/GridTableView.h"
#include "data/Recursos.h"
#include "data/U_Funcoes_Banco.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "rtl/FormatDateTime.h"
#include "rtl/Variant.h"
#include "vcl/Application.h"
#include "vcl/Panel.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScopeGuard>
#include <algorithm>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(vcl::Application& owner)
    : TF_Single_Form5(owner)
    , Q_Inconsistencia(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
    , DS_Inconsistencia(std::make_unique<db::DataSource>(Q_Inconsistencia.get()))
{
    SetName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(885, 560);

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
