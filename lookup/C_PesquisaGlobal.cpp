#include "lookup/C_PesquisaGlobal.h"

#include "lookup/CondicaoPesquisa.h"

#include "lookup/ControlesPesquisa.h"

#include "frame/BarraFerramentas.h"
#include "frame/FormPlacement.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/Text.h"
#include "vcl/DBGrid.h"
#include "vcl/Dialogs.h"
#include "vcl/EAbort.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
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

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

vcl::RadioButton* modo(QWidget* parent, const QString& name, const QString& caption, const QString& hint, int left)
{
    auto* radio = new vcl::RadioButton(parent);
    radio->setObjectName(name);
    radio->setText(caption);
    radio->setToolTip(hint);
    radio->setGeometry(left, 6, 96, 17);
    return radio;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(vcl::Application& owner)
    : vcl::Form(owner)
    , Query(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
    , DataSource1(std::make_unique<db::DataSource>(Query.get()))
{
    SetName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(frame::FonteFormulario());
    resize(426, 336);
    Query->Name = QStringLiteral("Query");
    // Tables of tens of thousands of rows: the grid reads them as the clerk scrolls.
    Query->FetchOnDemand = true;

    frame::MontaBarraFerramentas(this, 76, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    B_OK = new vcl::SpeedButton;
    B_OK->setObjectName(QStringLiteral("B_OK"));
    frame::AdicionaBotao(ToolBar1, B_OK, QStringLiteral("&OK"), QString(), 76);
    B_Cancela = new vcl::SpeedButton;
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    frame::AdicionaBotao(ToolBar1, B_Cancela, QStringLiteral("&Cancela"), QString(), 76);
    ToolBar1->AddSeparator(8);

    Panel1 = new vcl::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = new vcl::Label(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Modo de Pesquisa:"));
    // The label's width in the form's font, so that the first mode never covers it.
    Label1->adjustSize();
    Label1->move(8, 7);
    const int primeiro = Label1->geometry().right() + 8;
    RadioButton1 = modo(Panel1, QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"),
                        QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"), primeiro);
    RadioButton2 = modo(Panel1, QStringLiteral("RadioButton2"), QStringLiteral("Iniciado por"),
                        QStringLiteral("Considera o início do campo para executar a pesquisa"), primeiro + 92);
    RadioButton3 = modo(Panel1, QStringLiteral("RadioButton3"), QStringLiteral("Finalizado por"),
                        QStringLiteral("Considera o final do campo para executar a pesquisa"), primeiro + 192);
    RadioButton1->setChecked(true);
    Word_Search = new vcl::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setText(QStringLiteral("%"));
    Word_Search->setGeometry(8, 32, 311, 21);
    B_Pesquisa = new vcl::SpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setGeometry(324, 31, 90, 23);

    DBGrid1 = new vcl::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DataSource1.get());
    QFont titulos = DBGrid1->horizontalHeader()->font();
    titulos.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulos);
    DBGrid1->horizontalHeader()->setAttribute(Qt::WA_Hover);

    // The grid's menu acts while the grid has the focus; the panel's while a control of the
    // search panel has it.
    PopupMenu1 = new vcl::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->SetControl(DBGrid1);
    Pesquisar1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    N1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("N1"), QString(), QKeySequence());
    N1->setSeparator(true);
    OK1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new vcl::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->SetControl(Panel1);
    Pesquisar2 = lookup::ItemMenu(PopupMenu2, QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->Popup(DBGrid1->viewport()->mapToGlobal(at)); });
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->Popup(Panel1->mapToGlobal(at)); });

    OnShow = [this](QObject* sender) { FormShow(sender); };
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
    Pesquisar2->OnClick = [this](QObject* sender) { Pesquisar2Click(sender); };
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    OK1->OnClick = [this](QObject* sender) { OK1Click(sender); };
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
    Cancela1->OnClick = [this](QObject* sender) { Cancela1Click(sender); };
    DBGrid1->OnTitleClick = [this](QObject* sender, int column) { DBGrid1TitleClick(sender, column); };

    ajusta();
    CentralizaNaTela(this);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    // The grid outlives this body and the members; it must see no source before the source goes.
    DBGrid1->SetDataSource(nullptr);
}

rtl::Variant TF_PesquisaGlobal::Open()
{
    const auto fecha = qScopeGuard([this] { Query->Close(); });
    if (ShowModal() != vcl::mrOk)
        return rtl::Variant::null();
    Results.clear();
    for (int field = 0; field < Query->FieldCount(); ++field)
        Results.push_back(Query->Fields(field).AsVariant());
    return GetResults(ResultField);
}

rtl::Variant TF_PesquisaGlobal::GetResults(int index) const
{
    if (index < 1 || index > int(Results.size()))
        return rtl::Variant::null();
    return Results[size_t(index - 1)];
}

QString TF_PesquisaGlobal::Padrao() const
{
    const QString texto = rtl::Trim(rtl::AnsiUpperCase(Word_Search->text()));
    if (RadioButton2->isChecked())
        return texto + u'%';
    if (RadioButton3->isChecked())
        return u'%' + texto;
    return u'%' + texto + u'%';
}

void TF_PesquisaGlobal::FormShow(QObject*)
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    DBGrid1->SetSortField(QString());
    Panel1->setVisible(WordSearch);
    ajusta();
    if (WordSearch) {
        SetActiveControl(Word_Search);
        Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(Padrao());
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    vcl::SqlWaitCursor espera;
    Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(Padrao());
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*)
{
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*)
{
    B_Pesquisa->Click();
    SetActiveControl(DBGrid1);
}

void TF_PesquisaGlobal::B_OKClick(QObject*)
{
    SetModalResult(vcl::mrOk);
}

void TF_PesquisaGlobal::OK1Click(QObject*)
{
    B_OK->Click();
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject*)
{
    B_OK->Click();
}

void TF_PesquisaGlobal::B_CancelaClick(QObject*)
{
    SetModalResult(vcl::mrCancel);
}

void TF_PesquisaGlobal::Cancela1Click(QObject*)
{
    B_Cancela->Click();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(QObject*, int Column)
{
    OrdenaPorColuna(DBGrid1, Column);
}

void TF_PesquisaGlobal::OrdenaPorColuna(vcl::DBGrid* grid, int column)
{
    db::Query* query = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!query)
        return;
    vcl::SqlWaitCursor espera;
    const QString s = query->SQL().Text();
    std::vector<std::pair<QString, rtl::Variant>> parametros;
    for (int i = 0; i < query->ParamCount(); ++i)
        if (query->Params(i).Bound())
            parametros.emplace_back(query->Params(i).Name(), query->Params(i).Value());
    const auto devolveParametros = [&] {
        for (const auto& [nome, valor] : parametros)
            if (db::Param* param = query->FindParam(nome))
                param->SetValue(valor);
    };
    const QString minusculo = s.toLower();
    // 1-based positions, 0 for none, as the statement's parts are counted below.
    const qsizetype w = minusculo.indexOf(QLatin1String("where")) + 1;
    const qsizetype o = minusculo.indexOf(QLatin1String("order by")) + 1;
    const qsizetype tamanho = s.size();
    // The text from 1-based position first to last, both included.
    const auto trecho = [&s](qsizetype first, qsizetype last) { return s.mid(first - 1, std::max<qsizetype>(0, last - first + 1)); };
    QString base = s;
    QString condicao;
    QString ordem;
    if (w > 0 && o == 0) {
        condicao = trecho(w + 6, tamanho - 2);
        base = trecho(1, w - 1);
    } else if (w == 0 && o > 0) {
        ordem = trecho(o + 9, tamanho - 2);
        base = trecho(1, o - 1);
    } else if (w > 0 && o > 0) {
        condicao = trecho(w + 6, o - 1);
        ordem = trecho(o + 9, tamanho - 2);
        base = trecho(1, w - 1);
    }
    QString novo = base;
    if (!condicao.isEmpty())
        novo += QStringLiteral(" where ") + rtl::Trim(condicao);
    const QString campo = lookup::CampoEntreAspas(grid->Columns(column).fieldName);
    const QString ascendente = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direcao = s.contains(QStringLiteral(" order by ") + campo + ascendente)
                                ? QStringLiteral(" DESC /* ORDER DESC */")
                                : ascendente;
    if (ordem != campo)
        novo += QStringLiteral(" order by ") + campo + direcao;
    query->SQL().Clear();
    query->SQL().Add(novo);
    devolveParametros();
    try {
        query->Close();
        query->Open();
        grid->SetSortField(ordem != campo ? grid->Columns(column).fieldName : QString(), direcao == ascendente);
    } catch (const rtl::Exception&) {
        vcl::MessageDlg(QStringLiteral("Erro no filtro!"), vcl::MsgDlgType::Error, vcl::mbOK);
        query->SQL().SetText(s);
        devolveParametros();
        query->Close();
        query->Open();
        vcl::Abort();
    }
}

void TF_PesquisaGlobal::resizeEvent(QResizeEvent* event)
{
    vcl::Form::resizeEvent(event);
    ajusta();
}

void TF_PesquisaGlobal::ajusta()
{
    frame::AjustaBarraFerramentas(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    lookup::EmpilhaCorpo(this, Panel_ToolBar->geometry().bottom() + 1, Panel1, 62, DBGrid1);
}
