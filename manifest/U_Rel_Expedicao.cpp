#include "manifest/U_Rel_Expedicao.h"

TF_Rel_Expedicao* F_Rel_Expedicao = nullptr;

TF_Rel_Expedicao::TF_Rel_Expedicao(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(QStringLiteral("F_Rel_Expedicao"));
    setWindowTitle(QStringLiteral("Romaneio para Carregamento"));
    resize(966, 488);
}
