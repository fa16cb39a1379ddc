#include "host/U_Espelho_Nota_Saida.h"

#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Query.h"
#include "rdprint/TextPrinter.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Dialogs.h"
#include "vcl/EAbort.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The window's statements live as resources (host/espelho), one file per query.
QString statement(const QString& name)
{
    QFile file(QStringLiteral(":/host/espelho/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Missing statement resource %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

db::Query* query(const QString& databaseName, const QString& statementName)
{
    auto* q = new db::Query(databaseName);
    if (!statementName.isEmpty())
        q->SQL().SetText(statement(statementName));
    return q;
}

}  // namespace

TF_Espelho_Nota_Saida::TF_Espelho_Nota_Saida(vcl::Application& owner, const QString& databaseName)
    : TF_Print_Form(owner), NomeBanco(databaseName)
{
    SetName(QStringLiteral("F_Espelho_Nota_Saida"));
    setWindowTitle(QStringLiteral("Impressão do Espelho das Notas de Saída"));

    Q_Parametros = query(databaseName, QStringLiteral("Q_Parametros"));
    RDprint = new rd::TextPrinter(this);
    RDprint->TamanhoQteLinhas = 72;
    RDprint->TamanhoQteColunas = 170;
    RDprint->TamanhoQteLPP = rd::Lpp::Seis;
    RDprint->FonteTamanhoPadrao = rd::Cpp::S20cpp;
    RDprint->Titulo = QStringLiteral("Espelho das Notas de Saída");
    Q_Imprime_Nota = query(databaseName, {});
    // The items and observations start with a statement of their own: a layout that does not
    // choose one for the invoice prints with the one the window has.
    Q_Item_Nota = query(databaseName, QStringLiteral("Q_Item_Nota_MetodoC"));
    Q_Item_Nota_MetodoC = query(databaseName, QStringLiteral("Q_Item_Nota_MetodoC"));
    Q_Observacao = query(databaseName, QStringLiteral("Q_Observacao_MetodoC"));
    Q_VerificaMarchant = query(databaseName, QStringLiteral("Q_VerificaMarchant"));
    Q_VerificaDistribuicao = query(databaseName, QStringLiteral("Q_VerificaDistribuicao"));
    Q_ObservacaoMarchant = query(databaseName, QStringLiteral("Q_ObservacaoMarchant"));
    Q_Observacao_MetodoC = query(databaseName, QStringLiteral("Q_Observacao_MetodoC"));
    Q_Frete = query(databaseName, QStringLiteral("Q_Frete"));
    Q_PesoNota = query(databaseName, QStringLiteral("Q_PesoNota"));
    Q_PesquisaEmpresa = query(databaseName, QStringLiteral("Q_PesquisaEmpresa"));
    Q_Nota_Farinha = query(databaseName, QStringLiteral("Q_Nota_Farinha"));
    Q_Resumo = query(databaseName, QStringLiteral("Q_Resumo"));
    Q_Item_Nota_Servico = query(databaseName, QStringLiteral("Q_Item_Nota_Servico"));
    DadosTipoFrete = query(databaseName, QStringLiteral("DadosTipoFrete"));
    SQLNotaBase = statement(QStringLiteral("SQLNotaBase"));
    Q_Imprime_Nota->AfterScroll = [this](db::Query&) { PosicionaTipoFrete(); };
    MontaTela();
}

TF_Espelho_Nota_Saida::~TF_Espelho_Nota_Saida()
{
    for (db::Query* q : {Q_Parametros, Q_Imprime_Nota, Q_Item_Nota, Q_Item_Nota_MetodoC, Q_Observacao,
                         Q_VerificaMarchant, Q_VerificaDistribuicao, Q_ObservacaoMarchant,
                         Q_Observacao_MetodoC, Q_Frete, Q_PesoNota, Q_PesquisaEmpresa, Q_Nota_Farinha,
                         Q_Resumo, Q_Item_Nota_Servico, DadosTipoFrete})
        delete q;
    // The grid lets go of its data source before the query goes.
    DBGrid1->SetDataSource(nullptr);
    delete DS_ListaNotas;
    delete Q_ListaNotas;
}

void TF_Espelho_Nota_Saida::MontaTela()
{
    setFixedSize(720, 480);
    // The mirrors have a preview switch of their own; a second preview button would only
    // repeat it.
    // A tool bar shows its widgets through actions: hiding the button itself would not do.
    for (QAction* acao : ToolBar1->actions())
        if (ToolBar1->widgetForAction(acao) == B_Visualiza)
            acao->setVisible(false);
    Visualiza1->setVisible(false);

    Q_ListaNotas = query(NomeBanco, QStringLiteral("ListaNotas"));
    DS_ListaNotas = new db::DataSource(Q_ListaNotas);

    auto* corpo = new QWidget(this);
    corpo->setGeometry(0, 40, width(), height() - 40);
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
    filtro->addWidget(rotulo(QStringLiteral("Emissão de")));
    filtro->addWidget(E_DataInicial);
    filtro->addWidget(rotulo(QStringLiteral("até")));
    filtro->addWidget(E_DataFinal);
    filtro->addWidget(rotulo(QStringLiteral("Cliente")));
    filtro->addWidget(E_Cliente, 1);
    filtro->addWidget(B_Pesquisa);
    coluna->addLayout(filtro);

    DBGrid1 = new vcl::DBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_ListaNotas);
    DBGrid1->SetColumns({{QStringLiteral("NOTA_SAIDA"), QStringLiteral("Nota"), 70},
                         {QStringLiteral("SERIE"), QStringLiteral("Série"), 45},
                         {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80},
                         {QStringLiteral("NOME_FANTAZIA"), QStringLiteral("Cliente"), 330},
                         {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor"), 100}});
    DBGrid1->SetMultiSelect(true);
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
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
}

void TF_Espelho_Nota_Saida::SetLayouts(std::vector<LayoutEspelho> layouts)
{
    Layouts = std::move(layouts);
    QStringList nomes;
    for (const LayoutEspelho& layout : Layouts)
        nomes << layout.Nome;
    CB_Layout->SetItems(nomes);
    CB_Layout->SetItemIndex(nomes.isEmpty() ? -1 : 0);
}

void TF_Espelho_Nota_Saida::FormShow(QObject* Sender)
{
    TF_Print_Form::FormShow(Sender);
    B_PesquisaClick(Sender);
}

void TF_Espelho_Nota_Saida::B_PesquisaClick(QObject*)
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

void TF_Espelho_Nota_Saida::B_ImprimeClick(QObject*)
{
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
    ImprimeNotas(notas, Layouts.at(size_t(layout)));
}

void TF_Espelho_Nota_Saida::ImprimeNotas(const std::vector<qint64>& notas, const LayoutEspelho& layout)
{
    EscreveChave1(notas);
    // The layouts read these as they find them, so they are opened on the new key list.
    for (db::Query* q : {Q_VerificaMarchant, Q_VerificaDistribuicao, DadosTipoFrete}) {
        q->Close();
        q->Open();
    }
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(EmpresaDaSessao());
    Q_Parametros->Open();

    // One control number per print run: the frame prints the invoices in invoice-number order,
    // so the first invoice of the run names it.
    db::Query menor(NomeBanco);
    menor.SQL().SetText(QStringLiteral(
        "SELECT MIN(NS.NOTA_SAIDA) NOTA FROM ZEMAR_MAT.NOTA_SAIDA NS"
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZEMAR.CLAUSULA_IN WHERE CHAVE = 1)"));
    menor.Open();
    NumeroControle = menor.FieldByName(QStringLiteral("NOTA")).IsNull() ? 0 : menor.FieldByName(QStringLiteral("NOTA")).AsFloat();

    TF_Espelho_Nota_Saida* janela = this;
    layout.Entrada(&janela);
}

// DadosTipoFrete holds a row per listed invoice; a layout reads its current row for the invoice
// it prints, so the row follows the invoice query. Both run in invoice-number order, so the row
// sought is normally the current one or just ahead.
void TF_Espelho_Nota_Saida::PosicionaTipoFrete()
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

std::vector<qint64> TF_Espelho_Nota_Saida::NotasSelecionadas()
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

int TF_Espelho_Nota_Saida::EmpresaDaSessao()
{
    db::Query empresa(NomeBanco);
    empresa.SQL().SetText(QStringLiteral("SELECT ZEMAR.PKG_ZEMAR.GET_EMPRESA EMPRESA FROM DUAL"));
    empresa.Open();
    return int(empresa.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
}

// The host writes its key list on its own database component: the library's routines for it
// run on the library's component, which is the plug-in's, not the host's. One block replaces the
// list whole or not at all, and commits once rather than once per invoice.
void TF_Espelho_Nota_Saida::EscreveChave1(const std::vector<qint64>& notas)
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
