#include "errors/U_Erro.h"

#include "library/FormPlacement.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"

#include <QPalette>

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(vcl::Application& owner) : vcl::Form(owner)
{
    SetName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // Borderless: the caption exists but is never seen.
    setWindowFlag(Qt::FramelessWindowHint);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);
    resize(479, 208);
    CentralizaNaTela(this);
}

void TF_Erro::Translate(QObject* Sender, const rtl::Exception& E)
{
    vcl::ShowMessage(E.message());
}
