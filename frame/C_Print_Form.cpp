#include "frame/C_Print_Form.h"

#include "contract/NomesDoPlugin.h"
#include "data/U_Funcoes_Banco.h"
#include "frame/BarraFerramentas.h"
#include "frame/CampoSeguinte.h"
#include "frame/FormPlacement.h"
#include "vcl/Application.h"
#include "vcl/EAbort.h"
#include "vcl/GlobalPrinter.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/PrintDialog.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QKeySequence>
#include <QPalette>
#include <QScopeGuard>

namespace {

vcl::MenuItem* entrada(vcl::PopupMenu* menu, const char* name, const QString& caption, const QKeySequence& key)
{
    auto* item = new vcl::MenuItem(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->SetShortCut(key);
    menu->Add(item);
    return item;
}

}  // namespace

TF_Print_Form::TF_Print_Form(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(QStringLiteral("F_Print_Form"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(frame::FonteFormulario());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setFixedSize(467, 199);
    KeyPreview = true;

    frame::MontaBarraFerramentas(this, 87, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);

    PrintDialog1 = new vcl::PrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->PageNums = true;

    PopupMenu1 = new vcl::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Visualiza1 = entrada(PopupMenu1, "Visualiza1", QStringLiteral("&Visualiza"), QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = entrada(PopupMenu1, "Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = entrada(PopupMenu1, "N1", QString(), QKeySequence());
    N1->setSeparator(true);
    Sair1 = entrada(PopupMenu1, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->Popup(mapToGlobal(pos)); });

    B_Visualiza = new vcl::SpeedButton;
    B_Visualiza->setObjectName(nomes::B_Visualiza);
    frame::AdicionaBotao(ToolBar1, B_Visualiza, QStringLiteral("&Visualiza"),
                         QStringLiteral("Exibe o relatório no vídeo"), 80);
    B_Imprime = new vcl::SpeedButton;
    B_Imprime->setObjectName(nomes::B_Imprime);
    frame::AdicionaBotao(ToolBar1, B_Imprime, QStringLiteral("&Imprime"), QStringLiteral("Imprime o relatório"), 80);
    ToolButton7 = new QWidget(ToolBar1);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFixedWidth(8);
    ToolBar1->addWidget(ToolButton7);
    B_Sair = new vcl::SpeedButton;
    B_Sair->setObjectName(nomes::B_Sair);
    frame::AdicionaBotao(ToolBar1, B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"), 80);

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
    B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    // Esc and the menu's "Sair" take the button's path, with whatever a derived form binds to it.
    Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };
}

void TF_Print_Form::FormCreate(QObject*)
{
    vcl::Application::ProcessMessages();
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject* sender) { VisualizaProtegidoClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { ImprimeProtegidoClick(sender); };
    BotaoClicado = false;
}

void TF_Print_Form::FormShow(QObject*)
{
    B_Imprime->setEnabled(TemPermissao(QStringLiteral("print"), Name()));
    B_Visualiza->setEnabled(TemPermissao(QStringLiteral("print"), Name()));
}

void TF_Print_Form::FormKeyPress(QObject*, QChar& Key)
{
    if (frame::CampoSeguinte(ActiveControl(), Key, false))
        focusNextChild();
}

void TF_Print_Form::B_SairClick(QObject*)
{
    Close();
}

void TF_Print_Form::B_VisualizaClick(QObject*) {}

void TF_Print_Form::B_ImprimeClick(QObject*) {}

void TF_Print_Form::B_ConfiguraClick(QObject*)
{
    // A setup: the printer chosen serves the jobs to come; a file would serve no job.
    PrintDialog1->Execute();
    vcl::Printer().ForgetJobFile();
}

void TF_Print_Form::showEvent(QShowEvent* event)
{
    // Centred at the size the derived form gave itself, not at the base's design size.
    if (!centralizada_)
        CentralizaNaTela(this);
    centralizada_ = true;
    vcl::Form::showEvent(event);
}

void TF_Print_Form::resizeEvent(QResizeEvent* event)
{
    vcl::Form::resizeEvent(event);
    frame::AjustaBarraFerramentas(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
}

void TF_Print_Form::VisualizaProtegidoClick(QObject* Sender)
{
    Protegido(EventoVisualizaFilho, Sender);
}

void TF_Print_Form::ImprimeProtegidoClick(QObject* Sender)
{
    Protegido(EventoImprimeFilho, Sender);
}

void TF_Print_Form::Protegido(const vcl::TNotifyEvent& action, QObject* Sender)
{
    // The control being edited finishes its edit (its exit handling runs) before the action.
    SetActiveControl(nullptr);
    // A second click while an action runs, possibly pumping messages, is dropped without a word.
    if (BotaoClicado)
        vcl::Abort();
    BotaoClicado = true;
    const auto libera = qScopeGuard([this] {
        BotaoClicado = false;
        // A file chosen in this action's print dialog is not the target of a later one.
        vcl::Printer().ForgetJobFile();
    });
    if (action)
        action(Sender);
}
