#include "lookup/C_PesquisaGlobal.h"

#include "fonts/Fonts.h"
#include "frame/FormPlacement.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(fonts::font(QStringLiteral("MS Sans Serif"), 8));
    resize(426, 336);
    CentralizaNaTela(this);
}
