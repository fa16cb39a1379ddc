#include "lookup/C_PesquisaGlobal2.h"

#include "frame/FormPlacement.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(705, 440);
    CentralizaNaTela(this);
}
