#include "host/PesquisaCommand.h"

#include "host/Console.h"
#include "host/HostSession.h"
#include "host/Pesquisas.h"
#include "host/PluginLoader.h"
#include "host/SessionOptions.h"
#include "rtl/Exception.h"
#include "vcl/DialogProvider.h"

#include <QCommandLineParser>

namespace host {

QString pesquisaUsage()
{
    return QStringLiteral("pesquisa --db FILE --dialog 1|2|5|5r [--user NAME] [--company N] [--plugin PATH]");
}

int runPesquisaCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const SessionOptions sessionOptions;
    sessionOptions.AddTo(parser);
    const QCommandLineOption dialogOption(QStringLiteral("dialog"), QString(), QStringLiteral("1|2|5|5r"));
    parser.addOption(dialogOption);
    const bool parsed = parser.parse(QStringList{QStringLiteral("zemar-host")} + arguments);
    bool companyOk = false;
    const int company = sessionOptions.Company(parser).toInt(&companyOk);
    std::optional<PedidoPesquisa> pedido;
    if (parsed && sessionOptions.HasDatabase(parser) && parser.positionalArguments().isEmpty() && companyOk)
        pedido = pesquisaDemo(parser.value(dialogOption));
    if (!pedido) {
        writeErr((parsed ? QString() : parser.errorText() + QLatin1Char('\n')) + QStringLiteral("usage: zemar-host ")
                 + pesquisaUsage() + QLatin1Char('\n'));
        return 2;
    }
    const QString file = sessionOptions.Database(parser);
    if (!DatabaseFound(file))
        return 1;

    try {
        HostSession session(file, sessionOptions.User(parser), company);
        PluginLoader plugin;
        plugin.Load(sessionOptions.PluginPath(parser));
        session.Lend(plugin, std::nullopt);
        vcl::DialogProvider::instance().SetInteractive();
        plugin.ex_pesquisa(&*pedido);
        plugin.Unload();
    } catch (const rtl::Exception& e) {
        writeErr(e.message() + QLatin1Char('\n'));
        return 1;
    }
    if (!pedido->Confirmado)
        return 3;
    for (const QString& valor : pedido->Valores)
        writeOut(valor + QLatin1Char('\n'));
    return 0;
}

}  // namespace host
