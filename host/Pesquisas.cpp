#include "host/Pesquisas.h"

#include "host/HostStatements.h"

namespace host {

// The statements name their columns as the clerk reads them: the dialogs show the names as the
// grid's titles.
std::optional<PedidoPesquisa> pesquisaDemo(const QString& dialogo)
{
    PedidoPesquisa pedido;
    if (dialogo == QLatin1String("1")) {
        pedido.dialogo = PedidoPesquisa::Dialogo::PesquisaGlobal;
        pedido.Sql = statement(QStringLiteral("pesquisa/Clientes"));
    } else if (dialogo == QLatin1String("2")) {
        pedido.dialogo = PedidoPesquisa::Dialogo::PesquisaGlobal2;
        pedido.Sql = statement(QStringLiteral("pesquisa/Produtos"));
    } else if (dialogo == QLatin1String("5")) {
        // The load's ROWID comes back; the grid never shows it.
        pedido.dialogo = PedidoPesquisa::Dialogo::PesquisaGlobal5;
        pedido.Sql = statement(QStringLiteral("pesquisa/Cargas"));
        pedido.DefaultField = 2;
        pedido.DefaultOperator = 4;
        pedido.OrderField = QStringLiteral("Romaneio");
    } else if (dialogo == QLatin1String("5r")) {
        pedido.dialogo = PedidoPesquisa::Dialogo::PesquisaGlobal5Report;
        pedido.Sql = statement(QStringLiteral("pesquisa/Linhas"));
        pedido.DefaultField = 2;
        pedido.DefaultOperator = 3;
        pedido.MultiplaSelecao = true;
    } else {
        return std::nullopt;
    }
    return pedido;
}

PedidoPesquisa pesquisaClienteEspelho()
{
    PedidoPesquisa pedido;
    pedido.dialogo = PedidoPesquisa::Dialogo::PesquisaGlobal5;
    pedido.Sql = statement(QStringLiteral("pesquisa/ClientesDoEspelho"));
    pedido.ResultField = 2;
    pedido.DefaultField = 2;
    pedido.DefaultOperator = 3;
    pedido.OrderField = QStringLiteral("Nome Fantasia");
    return pedido;
}

}  // namespace host
