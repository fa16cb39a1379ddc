#pragma once

#include "vcl/ModalResult.h"

#include <QString>

namespace vcl {

/// The icon and caption of a message box.
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

/// The buttons a message box offers, combined with |.
enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using MsgDlgButtons = unsigned;

/// Shows text through the dialog provider with the type's Portuguese caption ("Aviso", "Erro",
/// "Informação", "Confirmação"; none for Custom) and returns the result of the button pressed
/// (mrOk for mbOK, mrYes for mbYes...). The default button, the answer of an unattended run,
/// is OK when offered, else Yes, else the first offered in the order above. No buttons: OK.
TModalResult MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons);

/// MessageDlg(text, MsgDlgType::Custom, mbOK).
void ShowMessage(const QString& text);

}  // namespace vcl
