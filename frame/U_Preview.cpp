#include "frame/U_Preview.h"

#include "contract/NomesDoPlugin.h"
#include "frame/BarraFerramentas.h"
#include "report/BuilderReport.h"
#include "report/Viewer.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/NumEdit.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QScreen>
#include <QKeySequence>
#include <QScopeGuard>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QStringList kZooms = {
    QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
    QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
    QStringLiteral("150%"),
};

vcl::SpeedButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& hint, int left,
                        int top, int width, int height)
{
    auto* button = new vcl::SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setGeometry(left, top, width, height);
    // The keys belong to the page field; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

vcl::Label* rotulo(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new vcl::Label(parent);
    label->setObjectName(QLatin1String(name));
    label->SetCaption(caption);
    return label;
}

vcl::Panel* painel(QWidget* parent, const char* name, int width, int height)
{
    auto* panel = new vcl::Panel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedSize(width, height);
    return panel;
}

vcl::MenuItem* item(vcl::PopupMenu* menu, const char* name, const QString& caption, const QKeySequence& key)
{
    auto* entry = new vcl::MenuItem(caption);
    entry->setObjectName(QLatin1String(name));
    entry->SetShortCut(key);
    menu->Add(entry);
    return entry;
}

void separador(vcl::PopupMenu* menu, const char* name)
{
    auto* entry = new vcl::MenuItem;
    entry->setObjectName(QLatin1String(name));
    entry->setSeparator(true);
    menu->Add(entry);
}

}  // namespace

TF_Preview::TF_Preview(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(nomes::F_Preview);
    setWindowTitle(QStringLiteral("Visualização"));
    setFont(frame::FonteFormulario());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);

    ToolBar1 = new vcl::ToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->SetButtonSize(QSize(87, 50));
    B_Sair = new vcl::SpeedButton;
    B_Sair->setObjectName(nomes::B_Sair);
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    frame::AdicionaBotao(ToolBar1, B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), 65);
    B_Sair->setFixedSize(65, 50);
    B_Imprime = new vcl::SpeedButton;
    B_Imprime->setObjectName(nomes::B_Imprime);
    B_Imprime->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    frame::AdicionaBotao(ToolBar1, B_Imprime, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"), 65);
    B_Imprime->setFixedSize(65, 50);
    for (vcl::SpeedButton* button : {B_Sair, B_Imprime})
        button->setFocusPolicy(Qt::NoFocus);
    ToolBar1->AddSeparator(8);

    Panel4 = painel(this, "Panel4", 543, 50);
    Panel4->SetBevel(false);
    Panel2 = painel(Panel4, "Panel2", 155, 49);
    Panel2->setFrameShadow(QFrame::Sunken);
    Label2 = rotulo(Panel2, "Label2", QStringLiteral("Paginação"));
    Label2->setGeometry(4, 2, 147, 14);
    SpeedButton3 = botao(Panel2, "SpeedButton3", QStringLiteral("|<"), QStringLiteral("Primeira página"), 7, 18, 25, 25);
    SpeedButton4 = botao(Panel2, "SpeedButton4", QStringLiteral("<"), QStringLiteral("Página anterior"), 34, 18, 25, 25);
    NumEdit1 = new vcl::NumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setGeometry(61, 18, 34, 24);
    QFont fonte = NumEdit1->font();
    fonte.setBold(true);
    fonte.setPointSize(10);
    NumEdit1->setFont(fonte);
    NumEdit1->SetValue(1);
    SpeedButton5 = botao(Panel2, "SpeedButton5", QStringLiteral(">"), QStringLiteral("Próxima página"), 98, 18, 25, 25);
    SpeedButton6 = botao(Panel2, "SpeedButton6", QStringLiteral(">|"), QStringLiteral("Última página"), 125, 18, 25, 25);
    Panel3 = painel(Panel4, "Panel3", 138, 49);
    Panel3->setFrameShadow(QFrame::Sunken);
    Panel3->move(160, 0);
    Label3 = rotulo(Panel3, "Label3", QStringLiteral("Zoom"));
    Label3->setGeometry(7, 2, 124, 14);
    UlmarComboBox1 = new vcl::ComboBox(Panel3);
    UlmarComboBox1->setObjectName(QStringLiteral("UlmarComboBox1"));
    UlmarComboBox1->setToolTip(QStringLiteral("Zoom"));
    UlmarComboBox1->SetItems(kZooms);
    UlmarComboBox1->setGeometry(7, 18, 124, 24);
    // The groups sit beside the bar, not in it: a bar hides what it cannot fit, the page field
    // and its focus with it, while the window is still being laid out. The bar is as wide as its
    // two buttons and divider with the style's margins, or "Imprime" goes behind the arrow.
    ToolBar1->setFixedWidth(ToolBar1->sizeHint().width());
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    barra->addWidget(ToolBar1);
    barra->addWidget(Panel4);
    barra->addStretch();

    ppViewer1 = new report::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    Panel1 = new vcl::Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status = rotulo(Panel1, "L_Status", QStringLiteral("..."));
    QFont negrito = L_Status->font();
    negrito.setBold(true);
    L_Status->setFont(negrito);
    L_Status->setGeometry(4, 0, 2000, 15);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(barra);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new vcl::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = item(PopupMenu1, "Imprime1", QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    separador(PopupMenu1, "N1");
    Irparapgina1 = item(PopupMenu1, "Irparapgina1", QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = item(PopupMenu1, "Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    separador(PopupMenu1, "N3");
    Sair1 = item(PopupMenu1, "Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->Popup(mapToGlobal(pos)); });

    // The page field is the first control in tab order: it has the focus when the window opens.
    setTabOrder(NumEdit1, UlmarComboBox1);

    OnShow = [this](QObject* sender) { FormShow(sender); };
    NumEdit1->OnEnter = [this](QObject* sender) { NumEdit1Enter(sender); };
    NumEdit1->OnExit = [this](QObject* sender) { NumEdit1Exit(sender); };
    NumEdit1->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        NumEdit1KeyDown(sender, key, shift);
    };
    ppViewer1->OnPageChange = [this](QObject* sender) { ppViewer1PageChange(sender); };
    ppViewer1->OnStatusChange = [this](QObject* sender) { ppViewer1StatusChange(sender); };
    SpeedButton3->OnClick = [this](QObject* sender) { SpeedButton3Click(sender); };
    SpeedButton4->OnClick = [this](QObject* sender) { SpeedButton4Click(sender); };
    SpeedButton5->OnClick = [this](QObject* sender) { SpeedButton5Click(sender); };
    SpeedButton6->OnClick = [this](QObject* sender) { SpeedButton6Click(sender); };
    UlmarComboBox1->OnChange = [this](QObject* sender) { UlmarComboBox1Change(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    Imprime1->OnClick = [this](QObject* sender) { Imprime1Click(sender); };
    Irparapgina1->OnClick = [this](QObject* sender) { Irparapgina1Click(sender); };
    Zoom1->OnClick = [this](QObject* sender) { Zoom1Click(sender); };
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
}

void TF_Preview::Execute(report::BuilderReport& Report)
{
    ppViewer1->SetReport(&Report);
    // The report may go before the released window does.
    const auto solta = qScopeGuard([this] { ppViewer1->SetReport(nullptr); });
    // The screen's size too: a display without a window manager ignores the maximised state.
    setGeometry(screen()->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    ShowModal();
}

void TF_Preview::FormShow(QObject*)
{
    Executed = false;
    UlmarComboBox1->SetItemIndex(0);
    SetActiveControl(NumEdit1);
}

void TF_Preview::NumEdit1Enter(QObject*)
{
    if (Executed)
        return;
    // Set before the run: a report that fails is not run again by every later focus change.
    Executed = true;
    if (report::BuilderReport* report = ppViewer1->Report())
        report->PrintToDevices();
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    ppViewer1->GotoPage(int(NumEdit1->Value()));
}

void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar* vertical = ppViewer1->VertScrollBar();
    QScrollBar* horizontal = ppViewer1->HorzScrollBar();
    const int incremento = ppViewer1->LineIncrement();
    const auto fundo = [this] { return ppViewer1->VertRange() - ppViewer1->ClientHeight(); };
    const bool soCtrl = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        if (vertical->value() == 0) {
            ppViewer1->PriorPage();
            vertical->setValue(fundo());
        } else {
            vertical->setValue(vertical->value() - 10 * incremento);
        }
        break;
    case Qt::Key_PageDown:
        if (fundo() == vertical->value()) {
            ppViewer1->NextPage();
            vertical->setValue(0);
        } else {
            vertical->setValue(vertical->value() + 10 * incremento);
        }
        break;
    case Qt::Key_Home:
        if (soCtrl)
            ppViewer1->FirstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_End:
        if (soCtrl)
            ppViewer1->LastPage();
        else
            vertical->setValue(fundo());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - incremento);
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + incremento);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - incremento);
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + incremento);
        break;
    default:
        break;
    }
}

void TF_Preview::ppViewer1PageChange(QObject*)
{
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    L_Status->SetCaption(ppViewer1->Status());
}

void TF_Preview::SpeedButton3Click(QObject*)
{
    ppViewer1->FirstPage();
}

void TF_Preview::SpeedButton4Click(QObject*)
{
    ppViewer1->PriorPage();
}

void TF_Preview::SpeedButton5Click(QObject*)
{
    ppViewer1->NextPage();
}

void TF_Preview::SpeedButton6Click(QObject*)
{
    ppViewer1->LastPage();
}

void TF_Preview::UlmarComboBox1Change(QObject*)
{
    const QString escolha = UlmarComboBox1->Text();
    const int indice = int(kZooms.indexOf(escolha));
    static const int percentuais[] = {0, 0, 100, 10, 25, 50, 75, 100, 150};
    if (indice == 0)
        ppViewer1->SetZoomSetting(report::Viewer::ZoomSetting::PageWidth);
    else if (indice == 1)
        ppViewer1->SetZoomSetting(report::Viewer::ZoomSetting::WholePage);
    else if (indice > 1)
        ppViewer1->SetZoomPercentage(percentuais[indice]);
    SetActiveControl(NumEdit1);
}

void TF_Preview::B_ImprimeClick(QObject*)
{
    ppViewer1->Print();
}

void TF_Preview::B_SairClick(QObject*)
{
    Close();
}

void TF_Preview::Imprime1Click(QObject*)
{
    B_Imprime->Click();
}

void TF_Preview::Irparapgina1Click(QObject*)
{
    SetActiveControl(NumEdit1);
}

void TF_Preview::Zoom1Click(QObject*)
{
    SetActiveControl(UlmarComboBox1);
}

void TF_Preview::Sair1Click(QObject*)
{
    B_Sair->Click();
}
