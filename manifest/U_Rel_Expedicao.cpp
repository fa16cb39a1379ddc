#include "manifest/U_Rel_Expedicao.h"

#include "manifest/Rpt_Romaneio_Carregamento.h"

#include "contract/NomesDoPlugin.h"
#include "data/Recursos.h"
#include "data/U_Funcoes_Banco.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/BarraFerramentas.h"
#include "frame/U_Preview.h"
#include "rdprint/TextPrinter.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/ControlProperties.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateEdit.h"
#include "vcl/Dialogs.h"
#include "vcl/EAbort.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PrintDialog.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScopeGuard>

TF_Rel_Expedicao* F_Rel_Expedicao = nullptr;

namespace {

// Height of the tool-bar strip of the base form, and of the filter panel under it.
constexpr int kBarra = 37;
constexpr int kFiltros = 124;

// The lines of the load list's text that the refresh rewrites.
const QString kLinhaLacre = QStringLiteral("AND R.NUMERO_LACRE IS NULL");
const QString kMarcadorFiltro = QStringLiteral("/*FILTRO*/");
// "Não Expedidos": orders all shipped or none shipped, and no lot read yet.
const QString kFiltroNaoExpedidos = QStringLiteral(
    " WHERE ((V.PEDIDOS = V.EXPEDIDOS AND V.TEM_ITEM_LOTE = 0) OR (V.EXPEDIDOS = 0 AND V.TEM_ITEM_LOTE = 0))");

// Loads, loading places and packing types follow each other as the report's groups break.
const QStringList kOrdemRelatorio = {
    QStringLiteral("Order By Sequencial_Romaneio, "), QStringLiteral("         local_embarque, "),
    QStringLiteral("         tipo_embalagem, "),       QStringLiteral("         ordem_carregamento,"),
    QStringLiteral("         sequencial_pedido "),
};

vcl::Label* rotulo(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = new vcl::Label(parent);
    label->setObjectName(QLatin1String(name));
    label->SetCaption(caption);
    label->move(left, top);
    label->adjustSize();
    return label;
}

vcl::CheckBox* caixa(QWidget* parent, QLatin1StringView name, const QString& caption, int left, int top)
{
    auto* box = new vcl::CheckBox(parent);
    box->setObjectName(name);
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
    SetName(nomes::F_Rel_Expedicao);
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
    b_seleciona->setObjectName(nomes::b_seleciona);
    // Alt+S belongs to "&Sair", as on every window of the program: two buttons with one letter
    // would only pass the focus between them.
    frame::AdicionaBotao(ToolBar1, b_seleciona, QStringLiteral("Selecionar &tudo"), QStringLiteral("Selecionar Tudo"), 110, 2);
    SpeedButton1 = new vcl::SpeedButton;
    SpeedButton1->setObjectName(nomes::SpeedButton1);
    frame::AdicionaBotao(ToolBar1, SpeedButton1, QStringLiteral("&Matricial"), QStringLiteral("Matricial"), 80, 3);
    RDprint1 = new rd::TextPrinter(this);
    RDprint1->setObjectName(nomes::RDprint1);
    RDprint1->Impressora = rd::PrinterFamily::Epson;
    RDprint1->Acentuacao = rd::Accents::Transliterate;
    RDprint1->OpcoesPreview.Preview = false;
    RDprint1->MostrarProgresso = true;

    montaFiltros();
    montaGrade();
    // Narrower, the filters would be cut: the window keeps them whole, and a few rows of loads.
    setMinimumSize(Panel1->childrenRect().right() + 12, kBarra + kFiltros + 120);

    OnShow = [this](QObject* sender) { FormShow(sender); };
    combo_empresas->OnClick = [this](QObject* sender) { combo_empresasClick(sender); };
    b_executa->OnClick = [this](QObject* sender) { b_executaClick(sender); };
    UlmarDateTimeEdit1->OnExit = [this](QObject* sender) { dataSaiu(sender); };
    UlmarDateTimeEdit2->OnExit = [this](QObject* sender) { dataSaiu(sender); };
    CheckBox1->OnClick = [this](QObject* sender) { b_executaClick(sender); };
    CheckBox2->OnClick = [this](QObject* sender) { b_executaClick(sender); };
    DBGrid1->OnDrawColumnCell = [this](QObject* sender, QPainter& canvas, const QRect& rect, int row, int column,
                                       bool selected) { DBGrid1DrawColumnCell(sender, canvas, rect, row, column, selected); };
    b_seleciona->OnClick = [this](QObject* sender) { b_selecionaClick(sender); };
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    B_Visualiza->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    // The menu's keys take the buttons' path, click guard included; a button disabled for want
    // of the right to print stays out of reach of its key too.
    Visualiza1->OnClick = [this](QObject*) { if (B_Visualiza->isEnabled()) B_Visualiza->Click(); };
    Imprime1->OnClick = [this](QObject*) { if (B_Imprime->isEnabled()) B_Imprime->Click(); };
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
    combo_empresas->setObjectName(nomes::combo_empresas);
    combo_empresas->setGeometry(60, 11, 420, 21);
    combo_empresas->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo_empresas->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    combo_empresas->SetListSource(DS_Empresa.get());
    Label1->setBuddy(combo_empresas);

    Label2 = rotulo(Panel1, "Label2", QStringLiteral("Data"), 12, 43);
    UlmarDateTimeEdit1 = new vcl::DateEdit(Panel1);
    UlmarDateTimeEdit1->setObjectName(nomes::UlmarDateTimeEdit1);
    UlmarDateTimeEdit1->setGeometry(60, 39, 100, 21);
    Label3 = rotulo(Panel1, "Label3", QStringLiteral("a"), 166, 43);
    UlmarDateTimeEdit2 = new vcl::DateEdit(Panel1);
    UlmarDateTimeEdit2->setObjectName(nomes::UlmarDateTimeEdit2);
    UlmarDateTimeEdit2->setGeometry(180, 39, 100, 21);
    b_executa = new vcl::SpeedButton(Panel1);
    b_executa->setObjectName(nomes::b_executa);
    b_executa->setText(QStringLiteral("↻"));
    b_executa->setToolTip(QStringLiteral("Atualizar a lista"));
    b_executa->setGeometry(286, 39, 21, 21);

    CheckBox1 = caixa(Panel1, nomes::CheckBox1, QStringLiteral("Não Expedidos"), 330, 41);
    negrito(CheckBox1);
    CheckBox1->adjustSize();
    CheckBox1->setChecked(true);
    CheckBox2 = caixa(Panel1, nomes::CheckBox2, QStringLiteral("Expedidos"), 460, 41);
    negrito(CheckBox2);
    CheckBox2->adjustSize();
    QPalette vermelho = CheckBox2->palette();
    vermelho.setColor(QPalette::WindowText, QColor(255, 0, 0));
    CheckBox2->setPalette(vermelho);

    cbxResumoLinha = caixa(Panel1, nomes::cbxResumoLinha, QStringLiteral("Imprimir Resumo por Linha de Produto"), 12, 70);
    chkOrdenarResumo = caixa(Panel1, nomes::chkOrdenarResumo, QStringLiteral("Ordenar Resumo por Código Produto"), 330, 70);
    chkPreferenciasLinha =
        caixa(Panel1, nomes::chkPreferenciasLinha, QStringLiteral("Imprimir Preferências de Linha de Produto"), 12, 96);
    CHK_ImprimirPorPedido =
        caixa(Panel1, nomes::CHK_ImprimirPorPedido, QStringLiteral("Imprimir Observações por Pedido"), 330, 96);
}

void TF_Rel_Expedicao::montaGrade()
{
    DBGrid1 = new vcl::DBGrid(this);
    DBGrid1->setObjectName(nomes::DBGrid1);
    DBGrid1->SetMultiSelect(true);
    DBGrid1->DefaultDrawing = false;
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

void TF_Rel_Expedicao::FormShow(QObject* Sender)
{
    TF_Print_Form::FormShow(Sender);
    // The dot-matrix manifest prints too: the same right as the other two print buttons.
    SpeedButton1->setEnabled(B_Imprime->isEnabled());
    Q_Empresa->Open();
    combo_empresas->SetKeyValue(EmpresaAtual());
    combo_empresasClick(combo_empresas);
    UlmarDateTimeEdit1->SetDate(rtl::Date());
    UlmarDateTimeEdit2->SetDate(rtl::Date());
    // The texts come from the design, not from the queries: a window shown again would
    // otherwise start from the filter of its last refresh.
    sql_original = ::TextoSQL(QStringLiteral("manifest/sql/Q_Romaneio.sql"));
    b_executaClick(b_executa);
    TextoSQL = ::TextoSQL(QStringLiteral("manifest/sql/Q_Relatorio.sql"));
    chkPreferenciasLinha->setVisible(linhasComPreferencias());
}

bool TF_Rel_Expedicao::linhasComPreferencias()
{
    db::Query contagem(QStringLiteral("Data_Base"));
    contagem.SQL().SetText(::TextoSQL(QStringLiteral("manifest/sql/LinhasPreferencia.sql")));
    contagem.Open();
    return contagem.FieldByName(QStringLiteral("CONT")).AsFloat() > 0;
}

void TF_Rel_Expedicao::combo_empresasClick(QObject*)
{
    Q_Romaneio->Close();
    defineParametros();
    // With neither shipping box ticked the list stays empty, as the refresh leaves it.
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked())
        return;
    Q_Romaneio->Open();
}

void TF_Rel_Expedicao::defineParametros()
{
    // No company chosen (the session's is not the user's) lists nothing rather than failing.
    const rtl::Variant empresa = combo_empresas->KeyValue();
    Q_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(empresa.isNull() ? empresa : rtl::Variant(empresa.toDouble()));
    Q_Romaneio->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(UlmarDateTimeEdit1->Date());
    Q_Romaneio->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(UlmarDateTimeEdit2->Date());
}

void TF_Rel_Expedicao::b_executaClick(QObject*)
{
    SetActiveControl(nullptr);
    datasListadas = {UlmarDateTimeEdit1->Date(), UlmarDateTimeEdit2->Date()};
    vcl::SetTabStop(*DBGrid1, UlmarDateTimeEdit1->Date() <= UlmarDateTimeEdit2->Date());
    Q_Romaneio->Close();
    Q_Romaneio->SQL().SetText(sql_original);
    defineParametros();
    const bool naoExpedidos = CheckBox1->isChecked();
    const bool expedidos = CheckBox2->isChecked();
    if (naoExpedidos && !expedidos)
        SubstituiNoSQL(*Q_Romaneio, kMarcadorFiltro, kFiltroNaoExpedidos);
    else if (expedidos && !naoExpedidos)
        SubstituiNoSQL(*Q_Romaneio, kLinhaLacre, QStringLiteral("AND R.NUMERO_LACRE IS NOT NULL"));
    else if (expedidos && naoExpedidos)
        SubstituiNoSQL(*Q_Romaneio, kLinhaLacre, QStringLiteral("-- ") + kLinhaLacre);
    else
        return;
    Q_Romaneio->Open();
}

void TF_Rel_Expedicao::dataSaiu(QObject* Sender)
{
    // Before the window's first listing the dates are still being set up.
    if (sql_original.isEmpty() || datasListadas == std::pair(UlmarDateTimeEdit1->Date(), UlmarDateTimeEdit2->Date()))
        return;
    QPointer<QWidget> foco = QApplication::focusWidget();
    b_executaClick(Sender);
    if (foco)
        foco->setFocus(Qt::TabFocusReason);
}

void TF_Rel_Expedicao::DBGrid1DrawColumnCell(QObject*, QPainter& Canvas, const QRect& Rect, int Row, int Column,
                                             bool Selected)
{
    const bool celulaAtual = Row == Q_Romaneio->RecNo() - 1 && Column == DBGrid1->SelectedIndex();
    const bool destacada = Selected || (celulaAtual && DBGrid1->hasFocus());
    QColor cor = DBGrid1->palette().color(QPalette::Text);
    if (destacada)
        cor = Qt::white;
    else if (!Q_Romaneio->FieldByName(QStringLiteral("NUMERO_LACRE")).AsStringAt(Row).isEmpty())
        cor = QColor(255, 0, 0);
    else if (Q_Romaneio->FieldByName(QStringLiteral("EXPEDIDOS")).AsStringAt(Row) == QLatin1String("0")
             && Q_Romaneio->FieldByName(QStringLiteral("TEM_ITEM_LOTE")).AsStringAt(Row) == QLatin1String("0"))
        cor = Qt::black;
    DBGrid1->DefaultDrawColumnCell(Canvas, Rect, Row, Column, destacada, cor);
}

void TF_Rel_Expedicao::b_selecionaClick(QObject*)
{
    // A list left closed by the shipping boxes has nothing to select.
    if (!Q_Romaneio->Active())
        return;
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next())
        DBGrid1->SetCurrentRowSelected(true);
}

void TF_Rel_Expedicao::B_ImprimeClick(QObject* Sender)
{
    exigeSelecao();
    if (Sender != B_Visualiza && !PrintDialog1->Execute())
        return;
    // The manifest's preview may print elsewhere; the summary goes where the dialog said.
    const vcl::GlobalPrinter impressora = vcl::Printer();
    coletaSelecao();
    abreRelatorio();
    visualiza();
    imprimeResumo(Sender, impressora);
}

void TF_Rel_Expedicao::exigeSelecao()
{
    clausula_in.clear();
    LimpaClausulaIn(0);
    if (DBGrid1->SelectedRows().empty()) {
        vcl::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !"), vcl::MsgDlgType::Information,
                        vcl::mbOK);
        SetActiveControl(DBGrid1);
        vcl::Abort();
    }
}

void TF_Rel_Expedicao::coletaSelecao()
{
    db::Query& lista = *Q_Romaneio;
    const db::Query::Event aposRolar = lista.AfterScroll;
    lista.AfterScroll = nullptr;
    lista.DisableControls();
    const auto restaura = qScopeGuard([&] {
        lista.EnableControls();
        lista.AfterScroll = aposRolar;
    });
    QStringList romaneios;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        if (!DBGrid1->CurrentRowSelected())
            continue;
        const db::Field& romaneio = lista.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"));
        romaneios << romaneio.AsString();
        InsereClausulaIn(0, rtl::Variant(romaneio.AsFloat()));
    }
    clausula_in = romaneios.join(u',');
    lista.First();
}

void TF_Rel_Expedicao::ordenaRelatorio()
{
    Q_Relatorio->Close();
    Q_Relatorio->SQL().SetText(TextoSQL);
    for (const QString& linha : kOrdemRelatorio)
        Q_Relatorio->SQL().Add(linha);
}

void TF_Rel_Expedicao::abreRelatorio()
{
    ordenaRelatorio();
    calculaEstoque();
    Q_Relatorio->Open();
    exigeRelatorio();
    // Only the first row is looked at: a later item of a product without net weight still prints.
    if (Q_Relatorio->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).AsString() == QLatin1String("P")
        && Q_Relatorio->FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat() == 0
        && Q_Relatorio->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() == 0) {
        vcl::MessageDlg(QStringLiteral("O Peso Líquido do Produto \"") + Q_Relatorio->FieldByName(QStringLiteral("descricao_produto")).AsString()
                            + QStringLiteral("\" está zerado! Por favor, verifique no Cadastro! "),
                        vcl::MsgDlgType::Information, vcl::mbOK);
        vcl::Abort();
    }
}

void TF_Rel_Expedicao::exigeRelatorio()
{
    if (Q_Relatorio->IsEmpty()) {
        vcl::MessageDlg(QStringLiteral("Não há pedidos a serem impressos para o(s) romaneio(s) selecionado(s) ou os mesmos "
                                       "não estão aprovados."),
                        vcl::MsgDlgType::Information, vcl::mbOK);
        Q_Relatorio->Close();
        vcl::Abort();
    }
}

void TF_Rel_Expedicao::calculaEstoque()
{
    db::Query estoque(QStringLiteral("Data_Base"));
    estoque.SQL().SetText(::TextoSQL(QStringLiteral("manifest/sql/CalculaEstoqueEmbarque.sql")));
    estoque.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetAsFloat(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
    estoque.ParamByName(QStringLiteral("P_DATA_INICIAL")).SetAsDateTime(UlmarDateTimeEdit1->Date());
    estoque.ParamByName(QStringLiteral("P_DATA_FINAL")).SetAsDateTime(UlmarDateTimeEdit2->Date());
    estoque.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).SetAsFloat(0);
    estoque.ParamByName(QStringLiteral("P_SEQUENCIAL_PRODUTO")).SetAsFloat(0);
    estoque.ExecSQL();
}

void TF_Rel_Expedicao::visualiza()
{
    ppRpt_Romaneio_Carregamento->DeviceType = QStringLiteral("Screen");
    TF_Preview* preview = application().CreateForm<TF_Preview>();
    const auto libera = qScopeGuard([preview] { delete preview; });
    preview->Execute(*ppRpt_Romaneio_Carregamento);
}
