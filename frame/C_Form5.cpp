#include "frame/C_Form5.h"

#include "frame/BarraFerramentas.h"
#include "frame/CampoSeguinte.h"
#include "vcl/Application.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QKeySequence>
#include <QPalette>

TF_Single_Form5::TF_Single_Form5(vcl::Application& owner) : TF_Global_Form5(owner)
{
    SetName(QStringLiteral("F_Single_Form5"));
    // A sizeable border with the system menu and the minimise button.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(398, 210);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
    KeyPreview = true;

    B_Sair = new vcl::SpeedButton;
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    // Laid out for a glyph above the caption.
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // First position: before the separator the frame put on the bar.
    frame::AdicionaBotao(ToolBar1, B_Sair, QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"), 65, 0);

    PopupMenu3 = new vcl::PopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new vcl::MenuItem(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->SetShortCut(QKeySequence(Qt::Key_Escape));
    PopupMenu3->Add(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu3->Popup(mapToGlobal(pos)); });

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
}

void TF_Single_Form5::FormCreate(QObject*)
{
    vcl::Application::ProcessMessages();
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    B_Sair->Click();
}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key)
{
    if (frame::CampoSeguinte(ActiveControl(), Key, true))
        focusNextChild();
}
