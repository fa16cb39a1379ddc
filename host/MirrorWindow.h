#pragma once

#include "db/Database.h"
#include "vcl/Application.h"

class TF_Espelho_Nota_Saida_Host;

namespace host {

class HostSession;
class PluginLoader;

/// The host's invoice-mirror window, made as the ERP's main program makes it: on a database
/// component of the host's own over the host's session (the plug-in's "Data_Base" is the
/// plug-in's), owned by the host's application object, whose error handler shows an error that
/// escapes the window's handlers (a failing layout among them) in a message box, and offering
/// the plug-in's five layouts. The window stays hidden until shown. Destroy it before the
/// plug-in is unloaded and the session closed.
class MirrorWindow {
public:
    /// The plug-in must be loaded and the session lent to it.
    MirrorWindow(HostSession& session, const PluginLoader& plugin);
    ~MirrorWindow();
    MirrorWindow(const MirrorWindow&) = delete;
    MirrorWindow& operator=(const MirrorWindow&) = delete;

    TF_Espelho_Nota_Saida_Host* window() const { return F_Espelho_Nota_Saida; }
    /// The window's application object, whose OnException a host may point elsewhere.
    vcl::Application& application() { return application_; }

private:
    db::Database database_;
    vcl::Application application_;
    TF_Espelho_Nota_Saida_Host* F_Espelho_Nota_Saida = nullptr;
};

}  // namespace host
