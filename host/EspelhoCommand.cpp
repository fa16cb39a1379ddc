#include "host/EspelhoCommand.h"

#include "host/LentSession.h"
#include "host/MirrorWindow.h"
#include "host/U_Espelho_Nota_Saida_Host.h"
#include "vcl/DialogProvider.h"

namespace host {

namespace {

int run(const Arguments& arguments)
{
    LentSession lent(SessionRequestOf(arguments));
    vcl::DialogProvider::instance().SetInteractive();
    {
        MirrorWindow mirror(lent.Session(), lent.Plugin());
        mirror.window()->ShowModal();
    }
    lent.Unload();
    return 0;
}

}  // namespace

const Command& espelhoCommand()
{
    static const Command command{QStringLiteral("espelho"),
                                 QStringLiteral("espelho --db FILE [--user NAME] [--company N] [--plugin PATH]"),
                                 SessionOptions(), 0, 0, Display::Needed, run};
    return command;
}

}  // namespace host
