#pragma once

#include <QString>

namespace db {
class StatementText;
}

namespace lookup {

/// The comment line after which the searches write their condition.
inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
/// The comment line after which the title sorts write their order clause.
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

/// How the search compares the field with the value: both raised, both lowered, or as typed.
enum class ModoCaixa { Maiusculas, Minusculas, Identico };

/// A field name as a statement may carry it: in double quotes, every double quote in it doubled,
/// so that no name can end the identifier.
QString CampoEntreAspas(const QString& campo);

/// The comparison of the search for operador ("Contendo", "Iniciado", "Finalizado", or one of
/// "=", "<", "<=", ">", ">=", "<>") and valor, ending in one blank. The value, trimmed, is written
/// as a quoted literal with its single quotes doubled; in the three LIKE forms a percent sign or
/// an underscore of the value stands for itself (escaped, with an ESCAPE clause).
QString Predicado(const QString& operador, const QString& valor);

/// Replaces the condition between the two marker lines of sql by "WHERE " + the compared column
/// + " " + Predicado: the column is campo quoted, inside Upper( ) or Lower( ) by modo, and the
/// value raised or lowered alike. Lines outside the markers are kept.
void EscreveCondicao(db::StatementText& sql, const QString& campo, ModoCaixa modo, const QString& operador,
                     const QString& valor);

/// Replaces everything from the last order marker line on by that marker and "ORDER BY " + campo
/// quoted.
void EscreveOrdem(db::StatementText& sql, const QString& campo);

}  // namespace lookup
