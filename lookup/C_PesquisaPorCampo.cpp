#include "lookup/C_PesquisaPorCampo.h"

#include "lookup/ControlesPesquisa.h"

#include "frame/BarraFerramentas.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"
#include "vcl/SqlWaitCursor.h"
#include "vcl/ToolBar.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScopeGuard>

namespace {

vcl::RadioButton* radio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new vcl::RadioButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    return button;
}

}  // namespace

TF_PesquisaPorCampo::TF_PesquisaPorCampo(vcl::Application& owner, const QString& name, QSize size,
                                         const QStringList& comparacoes, const QString& pesquisar)
    : vcl::Form(owner)
    , Query(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
    , DataSource1(std::make_unique<db::DataSource>(Query.get()))
{
    SetName(name);
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(frame::FonteFormulario());
    resize(size);
    Query->Name = QStringLiteral("Query");
    // Tables of tens of thousands of rows: the grid reads them as the clerk scrolls.
    Query->FetchOnDemand = true;

    frame::MontaBarraFerramentas(this, 70, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    B_OK = new vcl::SpeedButton;
    B_OK->setObjectName(QStringLiteral("B_OK"));
    frame::AdicionaBotao(ToolBar1, B_OK, QStringLiteral("&OK"), QString(), 70);
    B_Cancela = new vcl::SpeedButton;
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    frame::AdicionaBotao(ToolBar1, B_Cancela, QStringLiteral("&Cancela"), QString(), 70);

    Panel1 = new vcl::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = new vcl::ComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new vcl::ComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->SetItems(comparacoes);
    Word_Search = new vcl::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = radio(Panel1, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"));
    RadioMinuscula = radio(Panel1, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"));
    RadioIdentico = radio(Panel1, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"));
    RadioMaiuscula->setChecked(true);

    DBGrid1 = new vcl::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DataSource1.get());
    DBGrid1->horizontalHeader()->setAttribute(Qt::WA_Hover);

    PopupMenu1 = new vcl::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("Pesquisar1"), pesquisar, QKeySequence(Qt::Key_F3));
    N1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("N1"), QString(), QKeySequence());
    N1->setSeparator(true);
    OK1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new vcl::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = lookup::ItemMenu(PopupMenu2, QStringLiteral("Localizar1"), QString(), QKeySequence(Qt::Key_Return));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->Popup(mapToGlobal(at)); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->Popup(DBGrid1->viewport()->mapToGlobal(at)); });

    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    OK1->OnClick = [this](QObject* sender) { OK1Click(sender); };
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
    Cancela1->OnClick = [this](QObject* sender) { Cancela1Click(sender); };
    DBGrid1->OnTitleClick = [this](QObject* sender, int column) { DBGrid1TitleClick(sender, column); };
}

TF_PesquisaPorCampo::~TF_PesquisaPorCampo()
{
    // The grid outlives this body and the members; it must see no source before the source goes.
    DBGrid1->SetDataSource(nullptr);
}

void TF_PesquisaPorCampo::B_OKClick(QObject*)
{
    SetModalResult(vcl::mrOk);
}

void TF_PesquisaPorCampo::OK1Click(QObject*)
{
    SetModalResult(vcl::mrOk);
}

void TF_PesquisaPorCampo::DBGrid1DblClick(QObject*)
{
    SetModalResult(vcl::mrOk);
}

void TF_PesquisaPorCampo::B_CancelaClick(QObject*)
{
    SetModalResult(vcl::mrCancel);
}

void TF_PesquisaPorCampo::Cancela1Click(QObject*)
{
    SetModalResult(vcl::mrCancel);
}

void TF_PesquisaPorCampo::DBGrid1TitleClick(QObject*, int Column)
{
    vcl::SqlWaitCursor espera;
    // A copy: the grid's columns go with the query, which the new order clause closes.
    const QString campo = DBGrid1->Columns(Column).fieldName;
    lookup::EscreveOrdem(Query->SQL(), campo);
    Query->Open();
    DBGrid1->SetSortField(campo);
}

void TF_PesquisaPorCampo::MontaSql(const QString& sql, const QString& ordemInicial)
{
    Query->Close();
    db::StatementText& texto = Query->SQL();
    texto.Clear();
    texto.Add(QStringLiteral("SELECT * FROM ("));
    texto.Add(sql);
    texto.Add(QStringLiteral(")"));
    texto.Add(lookup::kMarcaWhere);
    texto.Add(lookup::kMarcaOrderBy);
    if (!ordemInicial.isEmpty())
        texto.Add(ordemInicial);
    // Each opening is a new search from another window: the value typed for the last one
    // would search this statement's first field for it.
    Word_Search->clear();
    DBGrid1->SetSortField(QString());
}

void TF_PesquisaPorCampo::PreencheCampos(int defaultField, int defaultOperator)
{
    ComboBox1->SetItems(Query->FieldNames());
    ComboBox1->SetItemIndex(defaultField - 1);
    ComboBox2->SetItemIndex(defaultOperator - 1);
}

void TF_PesquisaPorCampo::MostraPainel(bool visible)
{
    Panel1->setVisible(visible);
    Pesquisar1->setEnabled(visible);
    ajusta();
}

void TF_PesquisaPorCampo::Pesquisa()
{
    vcl::SqlWaitCursor espera;
    lookup::EscreveCondicao(Query->SQL(), ComboBox1->Text(), lookup::ModoMarcado(RadioMinuscula, RadioIdentico), ComboBox2->Text(), Word_Search->text());
    Query->Open();
}

rtl::Variant TF_PesquisaPorCampo::MostraEscolha(int resultField)
{
    const auto fecha = qScopeGuard([this] { Query->Close(); });
    if (ShowModal() != vcl::mrOk || resultField < 1 || resultField > Query->FieldCount())
        return rtl::Variant::null();
    return Query->Fields(resultField - 1).AsVariant();
}

void TF_PesquisaPorCampo::resizeEvent(QResizeEvent* event)
{
    vcl::Form::resizeEvent(event);
    ajusta();
}

void TF_PesquisaPorCampo::ajusta()
{
    frame::AjustaBarraFerramentas(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    lookup::EmpilhaCorpo(this, Panel_ToolBar->geometry().bottom() + 1, Panel1, Panel1->height(), DBGrid1);
}
