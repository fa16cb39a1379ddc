#include "host/MirrorWindow.h"

#include "host/EspelhoLayouts.h"
#include "host/HostSession.h"
#include "host/PluginLoader.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"

namespace host {

MirrorWindow::MirrorWindow(HostSession& session, const PluginLoader& plugin)
    : application_(QStringLiteral("zemar-host"))
{
    database_.SetDatabaseName(QStringLiteral("ZEMAR_HOST_ESPELHO"));
    database_.SetHandle(session.Handle());
    application_.OnException = [](QObject*, const rtl::Exception& error) {
        vcl::MessageDlg(error.message(), vcl::MsgDlgType::Error, vcl::mbOK);
    };
    F_Espelho_Nota_Saida = application_.CreateForm<TF_Espelho_Nota_Saida_Host>(database_.DatabaseName());
    F_Espelho_Nota_Saida->SetLayouts(layoutsDoPlugin(plugin));
    F_Espelho_Nota_Saida->Pesquisa = plugin.ex_pesquisa;
}

MirrorWindow::~MirrorWindow()
{
    // The window's queries go before the component they run on.
    delete F_Espelho_Nota_Saida;
}

}  // namespace host
