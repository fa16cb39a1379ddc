#pragma once

#include <QString>

namespace host {

/// The text of one of the host's own statements, kept as a resource: name is its path under
/// host/ without the ".sql" ending ("espelho/ListaNotas"). Throws rtl::Exception when the
/// program holds no such statement.
QString statement(const QString& name);

}  // namespace host
