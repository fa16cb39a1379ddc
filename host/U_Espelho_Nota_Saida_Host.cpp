#include "host/U_Espelho_Nota_Saida_Host.h"

#include "contract/NomesDoPlugin.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "host/DesktopFinish.h"
#include "host/HostStatements.h"
#include "host/Pesquisas.h"
#include "rdprint/TextPrinter.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Dialogs.h"
#include "vcl/EAbort.h"
#include "vcl/Edit.h"
#include "vcl/GlobalPrinter.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/PrintDialog.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString espelho(const QString& nome)
{
    return host::statement(QStringLiteral("espelho/") + nome);
}

}  // namespace

TF_Espelho_Nota_Saida_Host::TF_Espelho_Nota_Saida_Host(vcl::Application& owner, const QString& databaseName)
    : TF_Espelho_Nota_Saida(owner, databaseName), NomeBanco(databaseName)
{
    SetName(nomes::F_Espelho_Nota_Saida);
    setWindowTitle(QStringLiteral("Impressão do Espelho das Notas de Saída"));

    PrintDialog1->PageNums = true;
    RDprint->TamanhoQteLinhas = 72;
    RDprint->TamanhoQteColunas = 170;
    RDprint->TamanhoQteLPP = rd::Lpp::Seis;
    RDprint->FonteTamanhoPadrao = rd::Cpp::S20cpp;
    RDprint->Titulo = QStringLiteral("Espelho das Notas de Saída");
    Q_Parametros->SQL().SetText(espelho(QStringLiteral("Q_Parametros")));
    // The items and observations start with a statement of their own: a layout that does not
    // choose one for the invoice prints with the one the window has.
    Q_Item_Nota->SQL().SetText(espelho(QStringLiteral("Q_Item_Nota_MetodoC")));
    Q_Item_Nota_MetodoC->SQL().SetText(espelho(QStringLiteral("Q_Item_Nota_MetodoC")));
    Q_Observacao->SQL().SetText(espelho(QStringLiteral("Q_Observacao_MetodoC")));
    Q_VerificaMarchant->SQL().SetText(espelho(QStringLiteral("Q_VerificaMarchant")));
    Q_VerificaDistribuicao->SQL().SetText(espelho(QStringLiteral("Q_VerificaDistribuicao")));
    Q_ObservacaoMarchant->SQL().SetText(espelho(QStringLiteral("Q_ObservacaoMarchant")));
    Q_Observacao_MetodoC->SQL().SetText(espelho(QStringLiteral("Q_Observacao_MetodoC")));
    Q_Frete->SQL().SetText(espelho(QStringLiteral("Q_Frete")));
    Q_PesoNota->SQL().SetText(espelho(QStringLiteral("Q_PesoNota")));
    Q_PesquisaEmpresa->SQL().SetText(espelho(QStringLiteral("Q_PesquisaEmpresa")));
    Q_Nota_Farinha->SQL().SetText(espelho(QStringLiteral("Q_Nota_Farinha")));
    Q_Resumo->SQL().SetText(espelho(QStringLiteral("Q_Resumo")));
    Q_Item_Nota_Servico->SQL().SetText(espelho(QStringLiteral("Q_Item_Nota_Servico")));
    DadosTipoFrete->SQL().SetText(espelho(QStringLiteral("DadosTipoFrete")));
    SQLNotaBase = espelho(QStringLiteral("SQLNotaBase"));
    Q_Imprime_Nota->AfterScroll = [this](db::Query&) { PosicionaTipoFrete(); };
    DaComandos();
    MontaTela();
}

TF_Espelho_Nota_Saida_Host::~TF_Espelho_Nota_Saida_Host()
{
    // The grid, a child widget, outlives the members: it lets go of the data source first.
    DBGrid1->SetDataSource(nullptr);
}

// The window's commands: the tool bar's buttons and the same actions on the keyboard.
void TF_Espelho_Nota_Saida_Host::DaComandos()
{
    ToolBar1 = new vcl::ToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->SetButtonSize(QSize(80, 26));
    const auto botao = [this](const char* nome, const QString& texto, const QString& dica, const char* glifo) {
        auto* b = new vcl::SpeedButton;
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        b->setIcon(host::themeGlyph(QString::fromLatin1(glifo)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        ToolBar1->AddButton(b);
        // The bar's width at least, and as wide as glyph and caption need in the desktop's font.
        b->setFixedWidth(std::max(b->width(), b->sizeHint().width()));
        return b;
    };
    B_Imprime = botao("B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprime as notas selecionadas"), "document-print");
    ToolBar1->AddSeparator(8);
    B_Sair = botao("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"), "application-exit");

    PopupMenu1 = new vcl::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto entrada = [this](const char* nome, const QString& texto, const QKeySequence& tecla) {
        auto* item = new vcl::MenuItem(texto);
        item->setObjectName(QString::fromLatin1(nome));
        item->SetShortCut(tecla);
        PopupMenu1->Add(item);
        return item;
    };
    Imprime1 = entrada("Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Sair1 = entrada("Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->Popup(mapToGlobal(pos)); });

    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    Imprime1->OnClick = [this](QObject*) { B_Imprime->Click(); };
    Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };
}

void TF_Espelho_Nota_Saida_Host::MontaTela()
{
    // A window that grows shows more invoices; it opens at its design size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    Q_ListaNotas = std::make_unique<db::Query>(NomeBanco);
    Q_ListaNotas->SQL().SetText(espelho(QStringLiteral("ListaNotas")));
    DS_ListaNotas = std::make_unique<db::DataSource>(Q_ListaNotas.get());
    auto* corpo = new QWidget(this);
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);
    janela->addWidget(ToolBar1);
    janela->addWidget(corpo, 1);
    auto* coluna = new QVBoxLayout(corpo);

    auto* filtro = new QHBoxLayout;
    const auto rotulo = [](const QString& texto) {
        auto* label = new vcl::Label;
        label->SetCaption(texto);
        return label;
    };
    const auto data = [](const char* nome, const QDate& dia) {
        auto* edit = new QDateEdit(dia);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edit->setCalendarPopup(true);
        return edit;
    };
    const QDate hoje = QDate::currentDate();
    E_DataInicial = data("E_DataInicial", hoje.addDays(-30));
    E_DataFinal = data("E_DataFinal", hoje);
    E_Cliente = new vcl::Edit;
    E_Cliente->setObjectName(QStringLiteral("E_Cliente"));
    B_Pesquisa = new vcl::SpeedButton;
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisa"));
    B_Pesquisa->setToolTip(QStringLiteral("Lista as notas do período e do cliente"));
    B_Pesquisa->setIcon(host::themeGlyph(QStringLiteral("system-search")));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    filtro->addWidget(rotulo(QStringLiteral("Emissão de")));
    filtro->addWidget(E_DataInicial);
    filtro->addWidget(rotulo(QStringLiteral("até")));
    filtro->addWidget(E_DataFinal);
    filtro->addWidget(rotulo(QStringLiteral("Cliente")));
    filtro->addWidget(E_Cliente, 1);
    B_PesquisaCliente = new vcl::SpeedButton;
    B_PesquisaCliente->setObjectName(QStringLiteral("B_PesquisaCliente"));
    B_PesquisaCliente->setText(QStringLiteral("..."));
    B_PesquisaCliente->setToolTip(QStringLiteral("Pesquisa o cliente (F3)"));
    filtro->addWidget(B_PesquisaCliente);
    PesquisaCliente1 = new vcl::MenuItem(QStringLiteral("Pesquisa &cliente"));
    PesquisaCliente1->setObjectName(QStringLiteral("PesquisaCliente1"));
    PesquisaCliente1->SetShortCut(QKeySequence(Qt::Key_F3));
    PopupMenu1->Add(PesquisaCliente1);
    filtro->addWidget(B_Pesquisa);
    coluna->addLayout(filtro);

    DBGrid1 = new vcl::DBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_ListaNotas.get());
    DBGrid1->SetColumns({{QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota"), 70},
                         {QStringLiteral("SERIE"), QStringLiteral("Série"), 45},
                         {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80},
                         {QStringLiteral("NOME_FANTAZIA"), QStringLiteral("Cliente"), 330},
                         {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor"), 100, false, true, QStringLiteral("#,##0.00")}});
    DBGrid1->SetMultiSelect(true);
    // Tab leaves the list: moving its current cell would change the invoices selected.
    DBGrid1->setTabKeyNavigation(false);
    coluna->addWidget(DBGrid1, 1);

    auto* opcoes = new QHBoxLayout;
    CB_Layout = new vcl::ComboBox;
    CB_Layout->setObjectName(QStringLiteral("CB_Layout"));
    CB_Visualiza = new vcl::CheckBox;
    CB_Visualiza->setObjectName(QStringLiteral("CB_Visualiza"));
    CB_Visualiza->setText(QStringLiteral("&Visualizar antes de imprimir"));
    opcoes->addWidget(rotulo(QStringLiteral("Layout")));
    opcoes->addWidget(CB_Layout);
    opcoes->addSpacing(20);
    opcoes->addWidget(CB_Visualiza);
    opcoes->addStretch(1);
    coluna->addLayout(opcoes);

    OnShow = [this](QObject* sender) { FormShow(sender); };
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };
    B_PesquisaCliente->OnClick = [this](QObject* sender) { B_PesquisaClienteClick(sender); };
    PesquisaCliente1->OnClick = [this](QObject*) { B_PesquisaCliente->Click(); };
    // Enter in the client filter lists again, as the button does; its errors go where every
    // handler's go.
    connect(E_Cliente, &QLineEdit::returnPressed, this,
            [this] { application().Dispatch(B_Pesquisa, B_Pesquisa->OnClick); });
    resize(720, 480);
    // The dates start on the last 30 days: the client is what the clerk types first.
    E_Cliente->setFocus();
}

void TF_Espelho_Nota_Saida_Host::SetLayouts(std::vector<LayoutEspelho> layouts)
{
    Layouts = std::move(layouts);
    QStringList nomes;
    for (const LayoutEspelho& layout : Layouts)
        nomes << layout.Nome;
    CB_Layout->SetItems(nomes);
    CB_Layout->SetItemIndex(nomes.isEmpty() ? -1 : 0);
}

void TF_Espelho_Nota_Saida_Host::FormShow(QObject* Sender)
{
    const bool pode = PodeImprimir();
    B_Imprime->setEnabled(pode);
    Imprime1->setEnabled(pode);
    B_PesquisaClick(Sender);
}

bool TF_Espelho_Nota_Saida_Host::PodeImprimir()
{
    db::Query permissao(NomeBanco);
    permissao.SQL().SetText(espelho(QStringLiteral("PermissaoImprimir")));
    permissao.ParamByName(QStringLiteral("FORMULARIO")).SetAsString(Name());
    permissao.Open();
    return permissao.FieldByName(QStringLiteral("CONT")).AsInteger() > 0;
}

void TF_Espelho_Nota_Saida_Host::B_SairClick(QObject*)
{
    Close();
}

void TF_Espelho_Nota_Saida_Host::B_PesquisaClick(QObject*)
{
    Q_ListaNotas->Close();
    Q_ListaNotas->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(EmpresaDaSessao());
    Q_ListaNotas->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(rtl::fromQDate(E_DataInicial->date()));
    Q_ListaNotas->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(rtl::fromQDate(E_DataFinal->date()));
    db::Param& cliente = Q_ListaNotas->ParamByName(QStringLiteral("CLIENTE"));
    const QString nome = E_Cliente->text().trimmed();
    if (nome.isEmpty())
        cliente.Clear();
    else
        cliente.SetAsString(nome);
    Q_ListaNotas->Open();
}

void TF_Espelho_Nota_Saida_Host::B_PesquisaClienteClick(QObject* Sender)
{
    if (!Pesquisa)
        return;
    PedidoPesquisa pedido = host::pesquisaClienteEspelho();
    Pesquisa(&pedido);
    if (!pedido.Confirmado || pedido.Valores.isEmpty())
        return;
    E_Cliente->setText(pedido.Valores.first());
    B_PesquisaClick(Sender);
}

void TF_Espelho_Nota_Saida_Host::B_ImprimeClick(QObject*)
{
    // A preview runs its own message loop, in which the print command could come again.
    if (Imprimindo)
        vcl::Abort();
    const std::vector<qint64> notas = NotasSelecionadas();
    if (notas.empty()) {
        vcl::MessageDlg(QStringLiteral("Selecione as notas a imprimir."), vcl::MsgDlgType::Warning, vcl::mbOK);
        vcl::Abort();
    }
    const int layout = CB_Layout->ItemIndex();
    if (layout < 0) {
        vcl::MessageDlg(QStringLiteral("Escolha o layout do espelho."), vcl::MsgDlgType::Warning, vcl::mbOK);
        vcl::Abort();
    }
    RDprint->OpcoesPreview.Preview = CB_Visualiza->isChecked();
    Imprimindo = true;
    const auto fim = qScopeGuard([this] {
        Imprimindo = false;
        // A file chosen in this print's dialog is not the target of a later one.
        vcl::Printer().ForgetJobFile();
    });
    ImprimeNotas(notas, Layouts.at(size_t(layout)));
}

void TF_Espelho_Nota_Saida_Host::ImprimeNotas(const std::vector<qint64>& notas, const LayoutEspelho& layout)
{
    EscreveChave1(notas);
    // The layouts read these as they find them, so they are opened on the new key list.
    for (db::Query* q : {Q_VerificaMarchant.get(), Q_VerificaDistribuicao.get(), DadosTipoFrete.get()}) {
        q->Close();
        q->Open();
    }
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(EmpresaDaSessao());
    Q_Parametros->Open();

    // One control number per print run: the frame prints the invoices in invoice-number order,
    // so the first invoice of the run names it.
    db::Query menor(NomeBanco);
    menor.SQL().SetText(espelho(QStringLiteral("MenorNota")));
    menor.Open();
    NumeroControle = menor.FieldByName(QStringLiteral("NOTA")).IsNull() ? 0 : menor.FieldByName(QStringLiteral("NOTA")).AsFloat();

    TF_Espelho_Nota_Saida* janela = this;
    layout.Entrada(&janela);
}

// DadosTipoFrete holds a row per listed invoice; a layout reads its current row for the invoice
// it prints, so the row follows the invoice query. Both run in invoice-number order, so the row
// sought is normally the current one or just ahead.
void TF_Espelho_Nota_Saida_Host::PosicionaTipoFrete()
{
    if (!DadosTipoFrete->Active() || DadosTipoFrete->IsEmpty() || Q_Imprime_Nota->IsEmpty())
        return;
    const double nota = Q_Imprime_Nota->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat();
    db::Field& sequencial = DadosTipoFrete->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    for (; !DadosTipoFrete->Eof(); DadosTipoFrete->Next())
        if (sequencial.AsFloat() == nota)
            return;
    for (DadosTipoFrete->First(); !DadosTipoFrete->Eof(); DadosTipoFrete->Next())
        if (sequencial.AsFloat() == nota)
            return;
    DadosTipoFrete->First();
}

std::vector<qint64> TF_Espelho_Nota_Saida_Host::NotasSelecionadas()
{
    std::vector<qint64> notas;
    const std::vector<db::Bookmark> linhas = DBGrid1->SelectedRows();
    if (linhas.empty())
        return notas;
    // Visiting the rows moves the query under the grid, which keeps the clerk's selection;
    // DisableControls would make the grid reload on the way back and drop it.
    const db::Bookmark atual = Q_ListaNotas->GetBookmark();
    for (const db::Bookmark& linha : linhas) {
        Q_ListaNotas->GotoBookmark(linha);
        notas.push_back(Q_ListaNotas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsInteger());
    }
    Q_ListaNotas->GotoBookmark(atual);
    return notas;
}

int TF_Espelho_Nota_Saida_Host::EmpresaDaSessao()
{
    db::Query empresa(NomeBanco);
    empresa.SQL().SetText(espelho(QStringLiteral("EmpresaDaSessao")));
    empresa.Open();
    return int(empresa.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

// The host writes its key list on its own database component: the library's routines for it
// run on the library's component, which is the plug-in's, not the host's. One block replaces the
// list whole or not at all, and commits once rather than once per invoice.
void TF_Espelho_Nota_Saida_Host::EscreveChave1(const std::vector<qint64>& notas)
{
    QStringList texto{QStringLiteral("BEGIN"), QStringLiteral("  DELETE ZEMAR.CLAUSULA_IN WHERE CHAVE = 1;")};
    for (size_t i = 1; i <= notas.size(); ++i)
        texto << QStringLiteral("  INSERT INTO ZEMAR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :NOTA%1);").arg(i);
    texto << QStringLiteral("END;");
    db::Query escreve(NomeBanco);
    escreve.SQL().SetText(texto.join(u'\n'));
    for (size_t i = 1; i <= notas.size(); ++i)
        escreve.ParamByName(QStringLiteral("NOTA%1").arg(i)).SetAsInteger(notas[i - 1]);
    escreve.ExecSQL();
}
