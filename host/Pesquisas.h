#pragma once

#include "contract/PedidoPesquisa.h"

#include <QString>

#include <optional>

namespace host {

/// The search a person can try from the host, by the name the command line gives it: "1" clients
/// in the search over a whole statement, "2" products in the field search, "5" loads with their
/// ROWID in its variant 5, "5r" product lines ticked in the report filter (with their active
/// flag). None for another name.
std::optional<PedidoPesquisa> pesquisaDemo(const QString& dialogo);

/// The invoice-mirror window's client search: variant 5 over the clients, sorted by trade name,
/// returning the trade name.
PedidoPesquisa pesquisaClienteEspelho();

}  // namespace host
