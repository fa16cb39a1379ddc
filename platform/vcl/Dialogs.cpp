#include "vcl/Dialogs.h"

#include "vcl/DialogProvider.h"

namespace vcl {

namespace {

QString captionOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return QStringLiteral("Aviso");
    case MsgDlgType::Error: return QStringLiteral("Erro");
    case MsgDlgType::Information: return QStringLiteral("Informação");
    case MsgDlgType::Confirmation: return QStringLiteral("Confirmação");
    case MsgDlgType::Custom: break;
    }
    return {};
}

MsgDlgBtn defaultButtonOf(MsgDlgButtons buttons)
{
    if (buttons & mbOK)
        return mbOK;
    if (buttons & mbYes)
        return mbYes;
    for (MsgDlgBtn b : {mbNo, mbCancel, mbAbort, mbRetry, mbIgnore})
        if (buttons & b)
            return b;
    return mbOK;
}

}  // namespace

TModalResult MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons)
{
    MessageRequest request;
    request.caption = captionOf(type);
    request.text = text;
    request.type = type;
    request.defaultButton = defaultButtonOf(buttons);
    request.buttons = buttons ? buttons : mbOK;
    return DialogProvider::instance().Message(request);
}

void ShowMessage(const QString& text)
{
    MessageDlg(text, MsgDlgType::Custom, mbOK);
}

}  // namespace vcl
