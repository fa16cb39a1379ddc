#pragma once

#include <QString>

/// The text of one of the library's statements, kept once as a resource of its room: Caminho is
/// the file's path from the repository's root ("data/sql/TemPermissao.sql"), which is also its
/// resource path, so that the tests read the same file. A name that is no resource raises
/// rtl::Exception naming it.
QString TextoSQL(const QString& Caminho);
