#include "host/PesquisaCommand.h"

#include "host/Console.h"
#include "host/LentSession.h"
#include "host/Pesquisas.h"
#include "vcl/DialogProvider.h"

namespace host {

namespace {

int run(const Arguments& arguments)
{
    std::optional<PedidoPesquisa> pedido = pesquisaDemo(arguments.Value(QStringLiteral("dialog")));
    if (!pedido)
        throw UsageError{QStringLiteral("--dialog takes 1, 2, 5 or 5r, not \"%1\"").arg(arguments.Value(QStringLiteral("dialog")))};
    LentSession lent(SessionRequestOf(arguments));
    vcl::DialogProvider::instance().SetInteractive();
    lent.Plugin().ex_pesquisa(&*pedido);
    lent.Unload();
    if (!pedido->Confirmado)
        return 3;
    for (const QString& valor : pedido->Valores)
        writeOut(valor + QLatin1Char('\n'));
    return 0;
}

}  // namespace

const Command& pesquisaCommand()
{
    static const Command command{
        QStringLiteral("pesquisa"),
        QStringLiteral("pesquisa --db FILE --dialog 1|2|5|5r [--user NAME] [--company N] [--plugin PATH]"),
        [] {
            std::vector<Option> options = SessionOptions();
            options.push_back({QStringLiteral("dialog"), QStringLiteral("1|2|5|5r")});
            return options;
        }(),
        0, 0, Display::Needed, run};
    return command;
}

}  // namespace host
