#include "frame/BarraFerramentas.h"

#include "fonts/Fonts.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include <QLayout>
#include <QPalette>

namespace frame {

namespace {

const QColor kAzulMarinho(0, 0, 128);

void pintaDeBranco(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

void MontaBarraFerramentas(QWidget* form, int buttonWidth, vcl::Panel*& panelToolBar, vcl::Panel*& panelTopToolBar,
                           vcl::ToolBar*& toolBar, QFrame*& bevelPanel)
{
    panelToolBar = new vcl::Panel(form);
    panelToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    panelToolBar->SetBevel(false);
    pintaDeBranco(panelToolBar);

    panelTopToolBar = new vcl::Panel(panelToolBar);
    panelTopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    panelTopToolBar->SetBevel(false);
    pintaDeBranco(panelTopToolBar);

    toolBar = new vcl::ToolBar(panelToolBar);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->SetButtonSize(QSize(buttonWidth, 26));
    // Buttons sit side by side at the positions their widths give, as on the ERP's own forms.
    toolBar->layout()->setSpacing(0);
    toolBar->setContentsMargins(0, 0, 0, 0);
    pintaDeBranco(toolBar);

    bevelPanel = new QFrame(panelToolBar);
    bevelPanel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevelPanel->setFrameShape(QFrame::HLine);
    bevelPanel->setFrameShadow(QFrame::Sunken);

    AjustaBarraFerramentas(form, panelToolBar, panelTopToolBar, toolBar, bevelPanel);
}

void AjustaBarraFerramentas(QWidget* form, vcl::Panel* panelToolBar, vcl::Panel* panelTopToolBar,
                            vcl::ToolBar* toolBar, QFrame* bevelPanel)
{
    const int largura = form->width();
    panelToolBar->setGeometry(0, 0, largura, 37);
    panelTopToolBar->setGeometry(0, 0, largura, 5);
    toolBar->setGeometry(0, 5, largura, 30);
    bevelPanel->setGeometry(0, 34, largura, 3);
}

void AdicionaBotao(vcl::ToolBar* toolBar, vcl::SpeedButton* button, const QString& caption, const QString& hint,
                   int width, int position)
{
    button->setText(caption);
    button->setToolTip(hint);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    // Navy while it can be pressed; the style's grey when disabled.
    palette.setColor(QPalette::Active, QPalette::ButtonText, kAzulMarinho);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, kAzulMarinho);
    button->setPalette(palette);
    toolBar->InsertButton(position, button);
    // The bar's size is the default; some buttons of these forms are narrower than their bar's.
    button->setFixedSize(width, 26);
}

QFont FonteFormulario()
{
    return fonts::font(QStringLiteral("MS Sans Serif"), 8);
}

}  // namespace frame
