#pragma once

namespace db::sqlite { class SqliteConnection; }

namespace erp {

/// Registers every stored routine of the ERP stand-in on the connection (packages PKG_ZEMAR,
/// PKG_ERRO, PKG_INCONSISTENCIA_CONTABIL, PKG_ROMANEIO, PKG_CLIENTE, PKG_LOTE_ENTRADA, the
/// procedures SET_NLS_PARAMETERS and CALCULA_ESTOQUE_EMBARQUE, the function PERMISSAO_EMPRESA)
/// and defines the role ZEMAR_USER. The role's password is read now from the setting
/// SENHA_ROLE_ZEMAR_USER of ZEMAR.PARAMETRO_BANCO: on a database without that setting (or
/// without the schema yet) the role stays undefined and SET ROLE fails; call again after
/// installing the schema. Registering twice replaces the routines; the session's state stays.
/// The connection also gets its own copies of the tables that are global temporary tables on
/// the ERP's server (the session rows, the key lists, the shipping work tables).
void registerRoutines(db::sqlite::SqliteConnection& connection);

}  // namespace erp
