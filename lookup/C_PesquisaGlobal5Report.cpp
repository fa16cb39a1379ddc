#include "lookup/C_PesquisaGlobal5Report.h"

#include "lookup/ControlesPesquisa.h"

#include "frame/BarraFerramentas.h"

#include "cx/GridTableView.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Dialogs.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"
#include "vcl/SqlWaitCursor.h"
#include "vcl/ToolBar.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr int kColunas = 11;
constexpr int kColunaMarca = 0;
constexpr int kColunaAtivo = 10;
const QString kSel = QStringLiteral("SEL");
const QColor kAzulSelecao(10, 36, 106);

vcl::Panel* painel(QWidget* parent, const QString& name)
{
    auto* panel = new vcl::Panel(parent);
    panel->setObjectName(name);
    panel->SetBevel(false);
    return panel;
}

vcl::RadioButton* radio(QWidget* parent, const QString& name, const QString& caption, int top)
{
    auto* button = new vcl::RadioButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setGeometry(4, top, 82, 17);
    return button;
}

// The glyph of a tick button: the style's own check box, ticked, clear or half ticked, so the
// buttons look like the boxes they change.
QIcon caixaMarcada(QWidget* button, QStyle::StateFlag state)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.state = QStyle::State_Enabled | state;
    const int side = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, button);
    option.rect = QRect(0, 0, side, side);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    button->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, button);
    return QIcon(pixmap);
}

vcl::SpeedButton* botaoMarca(QWidget* parent, const QString& name, QStyle::StateFlag glyph, const QString& hint, int left)
{
    auto* button = new vcl::SpeedButton(parent);
    button->setObjectName(name);
    button->setIcon(caixaMarcada(button, glyph));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(hint);
    button->setGeometry(left, 0, 28, 27);
    return button;
}

// The view's eleven columns, none bound: the check box first, the active flag last.
std::vector<vcl::GridColumn> colunasVazias()
{
    std::vector<vcl::GridColumn> colunas(kColunas);
    colunas[kColunaMarca].checkBox = true;
    colunas[kColunaMarca].width = 41;
    return colunas;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(vcl::Application& owner)
    : vcl::Form(owner)
    , Query(std::make_unique<db::Query>(QStringLiteral("Data_Base")))
    , DataSource1(std::make_unique<db::DataSource>(Query.get()))
{
    SetName(QStringLiteral("F_PesquisaGlobal5Report"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(frame::FonteFormulario());
    resize(526, 380);
    Query->Name = QStringLiteral("Query");
    // Tables of tens of thousands of rows: the grid reads them as the clerk scrolls.
    Query->FetchOnDemand = true;

    frame::MontaBarraFerramentas(this, 70, Panel_ToolBar, Panel_TopToolBar, ToolBar2, Bevel_Panel);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    B_OK = new vcl::SpeedButton;
    B_OK->setObjectName(QStringLiteral("B_OK"));
    frame::AdicionaBotao(ToolBar2, B_OK, QStringLiteral("&OK"), QString(), 65);
    B_Cancela = new vcl::SpeedButton;
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    frame::AdicionaBotao(ToolBar2, B_Cancela, QStringLiteral("&Cancela"), QString(), 65);
    ToolBar2->AddSeparator(8);
    Panel2 = painel(ToolBar2, QStringLiteral("Panel2"));
    Panel2->setFixedWidth(1);
    Panel2->setAutoFillBackground(true);
    ToolBar2->addWidget(Panel2);
    B_Localiza = new vcl::SpeedButton;
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    frame::AdicionaBotao(ToolBar2, B_Localiza, QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"), 70);
    B_Localiza->setEnabled(false);

    Panel1 = painel(this, QStringLiteral("Panel1"));
    Panel3 = painel(Panel1, QStringLiteral("Panel3"));
    RadioMaiuscula = radio(Panel3, QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), 3);
    RadioMinuscula = radio(Panel3, QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"), 20);
    RadioIdentico = radio(Panel3, QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), 37);
    RadioMaiuscula->setChecked(true);
    Panel4 = painel(Panel1, QStringLiteral("Panel4"));
    Panel5 = painel(Panel4, QStringLiteral("Panel5"));
    ComboBox1 = new vcl::ComboBox(Panel5);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 7, 145, 21);
    ComboBox2 = new vcl::ComboBox(Panel5);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(158, 7, 81, 21);
    ComboBox2->SetItems({QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")});
    Word_Search = new vcl::Edit(Panel5);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setGeometry(244, 7, 180, 21);
    pnlAtivo = painel(Panel4, QStringLiteral("pnlAtivo"));
    chkAtivos = new vcl::CheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setText(QStringLiteral("Ativos"));
    chkAtivos->setChecked(true);
    chkAtivos->setGeometry(8, 2, 70, 17);
    chkInativos = new vcl::CheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkInativos->setText(QStringLiteral("Inativos"));
    chkInativos->setGeometry(84, 2, 70, 17);

    pnlMultiplasSelecao = painel(this, QStringLiteral("pnlMultiplasSelecao"));
    b_SelecionarTodos = botaoMarca(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"), QStyle::State_On,
                                   QStringLiteral("Selecionar Todos"), 2);
    b_DesmarcarTodos = botaoMarca(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"), QStyle::State_Off,
                                  QStringLiteral("Desmarcar Todos"), 32);
    b_InverterSelecao = botaoMarca(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"), QStyle::State_NoChange,
                                   QStringLiteral("Inverter Seleção"), 62);

    cxGrid1DBTableView1 = new cx::GridTableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1DBTableView1->SetColumnMinWidth(1, 50);
    cxGrid1DBTableView1->SetColumns(colunasVazias());
    cxGrid1DBTableView1->SetColumnVisible(kColunaAtivo, false);
    cxGrid1DBTableView1->SetDataSource(DataSource1.get());

    PopupMenu1 = new vcl::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3));
    N1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("N1"), QString(), QKeySequence());
    N1->setSeparator(true);
    OK1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = lookup::ItemMenu(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new vcl::PopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->SetControl(Word_Search);
    Localizar1 = lookup::ItemMenu(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->Popup(mapToGlobal(at)); });
    cxGrid1DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1DBTableView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->Popup(cxGrid1DBTableView1->viewport()->mapToGlobal(at));
    });
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->Popup(Word_Search->mapToGlobal(at)); });

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnCloseQuery = [this](QObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    Pesquisar1->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
    Word_Search->OnChange = [this](QObject* sender) { Word_SearchChange(sender); };
    chkAtivos->OnClick = [this](QObject* sender) { chkAtivosClick(sender); };
    chkInativos->OnClick = [this](QObject* sender) { chkInativosClick(sender); };
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    OK1->OnClick = [this](QObject* sender) { OK1Click(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
    Cancela1->OnClick = [this](QObject* sender) { Cancela1Click(sender); };
    cxGrid1DBTableView1->OnDblClick = [this](QObject* sender) { cxGrid1DBTableView1DblClick(sender); };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](QObject* sender, cx::CustomDrawCell& cell) {
        cxGrid1DBTableView1CustomDrawCell(sender, cell);
    };
    b_SelecionarTodos->OnClick = [this](QObject* sender) { b_SelecionarTodosClick(sender); };
    cxGrid1DBTableView1->horizontalHeader()->setSectionsClickable(true);
    connect(cxGrid1DBTableView1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        application().Dispatch(cxGrid1DBTableView1, [this, column] { cxGrid1DBTableView1TitleClick(cxGrid1DBTableView1, column); });
    });
    b_DesmarcarTodos->OnClick = [this](QObject* sender) { b_DesmarcarTodosClick(sender); };
    b_InverterSelecao->OnClick = [this](QObject* sender) { b_InverterSelecaoClick(sender); };

    pnlAtivo->hide();
    pnlMultiplasSelecao->hide();
    ajusta();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    // The view outlives this body and the members; it must see no source before the source goes.
    cxGrid1DBTableView1->SetDataSource(nullptr);
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> resultado;
    try {
        const auto fecha = qScopeGuard([this] { Query->Close(); });
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multipla = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multipla);
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        ajusta();
        std::vector<vcl::GridColumn> colunas = colunasVazias();
        colunas[kColunaAtivo].fieldName = p.nomeCampoAtivo;

        ordem_.clear();
        cxGrid1DBTableView1->horizontalHeader()->setSortIndicatorShown(false);
        MontaSql();
        Query->Open();
        // A new use from another window: the value of the last one would filter this statement.
        Word_Search->clear();
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);

        const QStringList campos = Query->FieldNames();
        int entradaAtivo = -1;
        int entradaMarca = -1;
        for (int campo = 0; campo < int(campos.size()); ++campo) {
            const QString nome = campos[campo].toUpper();
            if (nome == p.nomeCampoAtivo)
                entradaAtivo = campo;
            if (multipla && nome == kSel)
                entradaMarca = campo;
            const int coluna = multipla ? campo : campo + 1;
            if (coluna >= kColunas)
                throw rtl::Exception(QStringLiteral("The statement has more fields than the grid has columns"));
            colunas[size_t(coluna)].fieldName = campos[campo];
            // Numbers stand against the right edge, as in every grid of the program.
            const db::FieldType tipo = Query->Fields(campo).DataType();
            colunas[size_t(coluna)].rightAligned = tipo == db::FieldType::Integer || tipo == db::FieldType::Float;
        }
        QStringList entradas = campos;
        if (entradaAtivo >= 0)
            entradas.removeAt(entradaAtivo);
        const int primeiraOculta = multipla ? int(entradas.size()) : int(entradas.size()) + 1;
        if (multipla)
            colunas[kColunaMarca].title = QStringLiteral("");
        cxGrid1DBTableView1->SetColumns(colunas);
        cxGrid1DBTableView1->SetColumnVisible(kColunaMarca, multipla);
        for (int coluna = 1; coluna < kColunaAtivo; ++coluna)
            cxGrid1DBTableView1->SetColumnVisible(coluna, coluna < primeiraOculta);
        if (entradas.size() > 3) {
            cxGrid1DBTableView1->SetColumnAutoWidth(false);
            cxGrid1DBTableView1->ApplyBestFit();
        } else {
            cxGrid1DBTableView1->SetColumnAutoWidth(true);
        }
        if (entradaMarca >= 0)
            entradas.removeAt(entradaAtivo >= 0 && entradaAtivo < entradaMarca ? entradaMarca - 1 : entradaMarca);
        ComboBox1->SetItems(entradas);
        ComboBox1->SetItemIndex(p.DefaultField.toInt() - 1);
        ComboBox2->SetItemIndex(p.DefaultOperator.toInt() - 1);
        Tag = 1;

        if (ShowModal() == vcl::mrOk) {
            resultado.emplace();
            if (multipla) {
                const int campo = p.ResultField.toInt();
                Query->First();
                if (Query->RecordCount() == 1) {
                    resultado->append(rtl::VarToStr(Query->Fields(campo).AsVariant()));
                } else {
                    db::Field& marca = Query->FieldByName(kSel);
                    for (; !Query->Eof(); Query->Next())
                        if (marca.AsInteger() == 1)
                            resultado->append(rtl::VarToStr(Query->Fields(campo).AsVariant()));
                }
            } else {
                resultado->append(rtl::VarToStr(Query->Fields(p.ResultField.toInt() - 1).AsVariant()));
            }
            LimpaParametros();
        }
    } catch (...) {
        LimpaParametros();
    }
    return resultado;
}

void TF_PesquisaGlobal5Report::MontaSql()
{
    db::StatementText& texto = Query->SQL();
    texto.Clear();
    texto.Add(QStringLiteral("SELECT T.*  FROM ("));
    texto.Add(parametrosPesquisa.Sql);
    texto.Add(QStringLiteral(") T "));
    texto.Add(lookup::kMarcaWhere);
    texto.Add(lookup::kMarcaOrderBy);
}

void TF_PesquisaGlobal5Report::FormCreate(QObject*)
{
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::FormShow(QObject*)
{
    if (Tag == 1) {
        SetActiveControl(Word_Search);
        Word_Search->selectAll();
    } else {
        SetActiveControl(cxGrid1DBTableView1);
    }
    // Set by code: their click handlers, which search, do not run.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*, bool&)
{
    if (ModalResult() != vcl::mrOk)
        LimpaParametros();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*)
{
    if (!MontaPesquisa())
        return;
    vcl::SqlWaitCursor espera;
    Query->Close();
    Query->Open();
    lookup::ConfirmaAchadoUnico(*Query, B_OK);
}

bool TF_PesquisaGlobal5Report::MontaPesquisa()
{
    const bool filtraAtivo = pnlAtivo->isVisibleTo(this);
    if (filtraAtivo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        vcl::MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                        vcl::MsgDlgType::Information, vcl::mbOK);
        return false;
    }
    // A new statement: the ticks of the rows fetched before go with them.
    MontaSql();
    vcl::SqlWaitCursor espera;
    lookup::EscreveCondicao(Query->SQL(), ComboBox1->Text(), lookup::ModoMarcado(RadioMinuscula, RadioIdentico), ComboBox2->Text(), Word_Search->text());
    if (filtraAtivo) {
        const QString campo = lookup::CampoEntreAspas(parametrosPesquisa.nomeCampoAtivo);
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            Query->SQL().Add(QStringLiteral(" AND ") + campo + QStringLiteral(" = 1 "));
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            Query->SQL().Add(QStringLiteral(" AND ") + campo + QStringLiteral(" = 0 "));
        else
            Query->SQL().Add(QString());
    }
    // After the active rows' line, which continues the condition.
    if (!ordem_.isEmpty())
        Query->SQL().Add(QStringLiteral("ORDER BY ") + lookup::CampoEntreAspas(ordem_));
    return true;
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1TitleClick(QObject*, int Column)
{
    const QString campo = cxGrid1DBTableView1->Columns(Column).fieldName;
    if (campo.isEmpty() || !Query->Active())
        return;
    // The ticks live in the fetched rows, which the new order fetches again: they follow the
    // rows' returned values.
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    const int chave = parametrosPesquisa.ResultField.toInt();
    QStringList marcadas;
    if (multipla)
        for (int linha = 1; linha <= Query->RecordCount(); ++linha) {
            Query->SetRecNo(linha);
            if (Query->FieldByName(kSel).AsInteger() == 1)
                marcadas << rtl::VarToStr(Query->Fields(chave).AsVariant());
        }
    ordem_ = campo;
    if (!MontaPesquisa())
        return;
    vcl::SqlWaitCursor espera;
    Query->Close();
    Query->Open();
    cxGrid1DBTableView1->horizontalHeader()->setSortIndicatorShown(true);
    cxGrid1DBTableView1->horizontalHeader()->setSortIndicator(Column, Qt::AscendingOrder);
    if (marcadas.isEmpty())
        return;
    Query->DisableControls();
    const auto religa = qScopeGuard([this] { Query->EnableControls(); });
    for (int linha = 1; linha <= Query->RecordCount(); ++linha) {
        Query->SetRecNo(linha);
        if (!marcadas.contains(rtl::VarToStr(Query->Fields(chave).AsVariant())))
            continue;
        Query->Edit();
        Query->FieldByName(kSel).SetAsInteger(1);
        Query->Post();
    }
    Query->First();
}

void TF_PesquisaGlobal5Report::Localizar1Click(QObject*)
{
    B_Localiza->Click();
    SetActiveControl(cxGrid1DBTableView1);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject*)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject* Sender)
{
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject* Sender)
{
    B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::B_OKClick(QObject*)
{
    SetModalResult(vcl::mrOk);
}

void TF_PesquisaGlobal5Report::OK1Click(QObject*)
{
    SetModalResult(vcl::mrOk);
}

void TF_PesquisaGlobal5Report::B_CancelaClick(QObject*)
{
    SetModalResult(vcl::mrCancel);
}

void TF_PesquisaGlobal5Report::Cancela1Click(QObject*)
{
    SetModalResult(vcl::mrCancel);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject*)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->Edit();
        Query->FieldByName(kSel).SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    Marca([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    Marca([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    Marca([](int marca) { return marca != 0 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::Marca(const std::function<int(int)>& novo)
{
    if (!Query->Active() || Query->IsEmpty())
        return;
    const db::Bookmark atual = Query->GetBookmark();
    db::Field& marca = Query->FieldByName(kSel);
    Query->DisableControls();
    const auto religa = qScopeGuard([this] { Query->EnableControls(); });
    for (int linha = 1; linha <= Query->RecordCount(); ++linha) {
        Query->SetRecNo(linha);
        Query->Edit();
        marca.SetAsInteger(novo(marca.AsInteger()));
        Query->Post();
    }
    Query->GotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(QObject*, cx::CustomDrawCell& ACanvas)
{
    if (ACanvas.Selected) {
        ACanvas.FontColor = Qt::white;
        ACanvas.BrushColor = kAzulSelecao;
    } else if (pnlAtivo->isVisibleTo(this)
               && cxGrid1DBTableView1->CellText(ACanvas.Row, kColunaAtivo) != QLatin1String("1")) {
        ACanvas.FontColor = Qt::red;
    } else {
        ACanvas.FontColor = Qt::black;
    }
    ACanvas.Canvas.fillRect(ACanvas.Bounds, ACanvas.BrushColor);
}

void TF_PesquisaGlobal5Report::resizeEvent(QResizeEvent* event)
{
    vcl::Form::resizeEvent(event);
    ajusta();
}

void TF_PesquisaGlobal5Report::ajusta()
{
    frame::AjustaBarraFerramentas(this, Panel_ToolBar, Panel_TopToolBar, ToolBar2, Bevel_Panel);
    const int top = Panel_ToolBar->geometry().bottom() + 1;
    Panel1->setGeometry(0, top, width(), 57);
    Panel3->setGeometry(width() - 87, 0, 87, 57);
    Panel4->setGeometry(0, 0, width() - 87, 57);
    Panel5->setGeometry(0, 0, Panel4->width(), 35);
    pnlAtivo->setGeometry(0, 35, Panel4->width(), 22);
    int bottom = height();
    if (pnlMultiplasSelecao->isVisibleTo(this)) {
        bottom -= 25;
        pnlMultiplasSelecao->setGeometry(0, bottom, width(), 25);
    }
    const int gridTop = top + 57;
    cxGrid1DBTableView1->setGeometry(0, gridTop, width(), std::max(0, bottom - gridTop));
}
