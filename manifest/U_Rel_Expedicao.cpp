#include "manifest/U_Rel_Expedicao.h"

#include "manifest/Rpt_Romaneio_Carregamento.h"

#include "data/Recursos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/BarraFerramentas.h"
#include "vcl/CheckBox.h"
#include "vcl/ControlProperties.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateEdit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QHeaderView>
#include <QResizeEvent>

TF_Rel_Expedicao* F_Rel_Expedicao = nullptr;

namespace {

// Height of the tool-bar strip of the base form, and of the filter panel under it.
constexpr int kBarra = 37;
constexpr int kFiltros = 124;

vcl::Label* rotulo(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = new vcl::Label(parent);
    label->setObjectName(QLatin1String(name));
    label->SetCaption(caption);
    label->move(left, top);
    label->adjustSize();
    return label;
}

vcl::CheckBox* caixa(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* box = new vcl::CheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setText(caption);
    box->move(left, top);
    box->adjustSize();
    return box;
}

void negrito(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

}  // namespace

TF_Rel_Expedicao::TF_Rel_Expedicao(vcl::Application& owner)
    : TF_Print_Form(owner)
    , Q_Empresa(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
    , DS_Empresa(std::make_unique<db::DataSource>(Q_Empresa.get()))
    , Q_Romaneio(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
    , DS_Romaneio(std::make_unique<db::DataSource>(Q_Romaneio.get()))
    , Q_Relatorio(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
    , ppRpt_Romaneio_Carregamento(std::make_unique<Rpt_Romaneio_Carregamento>(*this))
{
    SetName(QStringLiteral("F_Rel_Expedicao"));
    setWindowTitle(QStringLiteral("Romaneio para Carregamento"));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(966, 488);

    Q_Empresa->Name = QStringLiteral("Q_Empresa");
    Q_Empresa->SQL().SetText(::TextoSQL(QStringLiteral("manifest/sql/Q_Empresa.sql")));
    Q_Romaneio->Name = QStringLiteral("Q_Romaneio");
    Q_Romaneio->SQL().SetText(::TextoSQL(QStringLiteral("manifest/sql/Q_Romaneio.sql")));
    Q_Relatorio->Name = QStringLiteral("Q_Relatorio");
    Q_Relatorio->SQL().SetText(::TextoSQL(QStringLiteral("manifest/sql/Q_Relatorio.sql")));

    b_seleciona = new vcl::SpeedButton;
    b_seleciona->setObjectName(QStringLiteral("b_seleciona"));
    frame::AdicionaBotao(ToolBar1, b_seleciona, QStringLiteral("&Selecionar tudo"), QStringLiteral("Selecionar Tudo"), 110, 2);

    montaFiltros();
    montaGrade();
    // A hidden window gets its resize event only when shown; the panels are in place before.
    posiciona();
}

TF_Rel_Expedicao::~TF_Rel_Expedicao()
{
    // The controls outlive this body and the members; they must see no source before it goes.
    DBGrid1->SetDataSource(nullptr);
    combo_empresas->SetListSource(nullptr);
}

void TF_Rel_Expedicao::montaFiltros()
{
    Panel1 = new vcl::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    Label1 = rotulo(Panel1, "Label1", QStringLiteral("&Empresa"), 12, 15);
    combo_empresas = new vcl::DBLookupComboBox(Panel1);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    combo_empresas->setGeometry(60, 11, 420, 21);
    combo_empresas->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo_empresas->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    combo_empresas->SetListSource(DS_Empresa.get());
    Label1->setBuddy(combo_empresas);

    Label2 = rotulo(Panel1, "Label2", QStringLiteral("Data"), 12, 43);
    UlmarDateTimeEdit1 = new vcl::DateEdit(Panel1);
    UlmarDateTimeEdit1->setObjectName(QStringLiteral("UlmarDateTimeEdit1"));
    UlmarDateTimeEdit1->setGeometry(60, 39, 100, 21);
    Label3 = rotulo(Panel1, "Label3", QStringLiteral("a"), 166, 43);
    UlmarDateTimeEdit2 = new vcl::DateEdit(Panel1);
    UlmarDateTimeEdit2->setObjectName(QStringLiteral("UlmarDateTimeEdit2"));
    UlmarDateTimeEdit2->setGeometry(180, 39, 100, 21);
    b_executa = new vcl::SpeedButton(Panel1);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setText(QStringLiteral("↻"));
    b_executa->setToolTip(QStringLiteral("Atualizar a lista"));
    b_executa->setGeometry(286, 39, 21, 21);

    CheckBox1 = caixa(Panel1, "CheckBox1", QStringLiteral("Não Expedidos"), 330, 41);
    negrito(CheckBox1);
    CheckBox1->adjustSize();
    CheckBox1->setChecked(true);
    CheckBox2 = caixa(Panel1, "CheckBox2", QStringLiteral("Expedidos"), 460, 41);
    negrito(CheckBox2);
    CheckBox2->adjustSize();
    QPalette vermelho = CheckBox2->palette();
    vermelho.setColor(QPalette::WindowText, QColor(255, 0, 0));
    CheckBox2->setPalette(vermelho);

    cbxResumoLinha = caixa(Panel1, "cbxResumoLinha", QStringLiteral("Imprimir Resumo por Linha de Produto"), 12, 70);
    chkOrdenarResumo = caixa(Panel1, "chkOrdenarResumo", QStringLiteral("Ordenar Resumo por Código Produto"), 330, 70);
    chkPreferenciasLinha =
        caixa(Panel1, "chkPreferenciasLinha", QStringLiteral("Imprimir Preferências de Linha de Produto"), 12, 96);
    CHK_ImprimirPorPedido =
        caixa(Panel1, "CHK_ImprimirPorPedido", QStringLiteral("Imprimir Observações por Pedido"), 330, 96);
}

void TF_Rel_Expedicao::montaGrade()
{
    DBGrid1 = new vcl::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetMultiSelect(true);
    vcl::SetTabStop(*DBGrid1, false);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->SetColumns({
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"), 56},
        {QStringLiteral("REGIAO_NOME"), QStringLiteral("Região Venda"), 280},
        {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 193},
        {QStringLiteral("PEDIDOS"), QStringLiteral("Pedidos"), 65, false, true},
        {QStringLiteral("AGENTE"), QStringLiteral("Agente"), 278},
    });
    DBGrid1->SetDataSource(DS_Romaneio.get());
}

void TF_Rel_Expedicao::resizeEvent(QResizeEvent* event)
{
    TF_Print_Form::resizeEvent(event);
    posiciona();
}

void TF_Rel_Expedicao::posiciona()
{
    Panel1->setGeometry(0, kBarra, width(), kFiltros);
    DBGrid1->setGeometry(0, kBarra + kFiltros, width(), height() - kBarra - kFiltros);
}
