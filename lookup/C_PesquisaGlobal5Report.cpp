#include "lookup/C_PesquisaGlobal5Report.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(QStringLiteral("F_PesquisaGlobal5Report"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(526, 380);
}
