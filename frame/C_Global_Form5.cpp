#include "frame/C_Global_Form5.h"

#include "frame/BarraFerramentas.h"
#include "frame/FormPlacement.h"
#include "vcl/Panel.h"
#include "vcl/ToolBar.h"

#include <QPalette>
#include <QResizeEvent>

TF_Global_Form5::TF_Global_Form5(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setFont(frame::FonteFormulario());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    // A single border: the window keeps its size.
    setFixedSize(398, 210);

    frame::MontaBarraFerramentas(this, 70, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    Panel_Separator_1 = new vcl::Panel(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->SetBevel(false);
    Panel_Separator_1->setFixedWidth(1);
    Panel_Separator_1->setAutoFillBackground(true);
    ToolBar1->addWidget(Panel_Separator_1);
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    // Centred at the size the derived form gave itself, not at the base's design size.
    if (!centralizada_)
        CentralizaNaTela(this);
    centralizada_ = true;
    vcl::Form::showEvent(event);
}

void TF_Global_Form5::resizeEvent(QResizeEvent* event)
{
    vcl::Form::resizeEvent(event);
    frame::AjustaBarraFerramentas(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
}
