#include "lookup/C_PesquisaGlobal.h"

#include "frame/FormPlacement.h"

#include <QFont>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resize(426, 336);
    CentralizaNaTela(this);
}
