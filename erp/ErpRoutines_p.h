#pragma once

#include "rtl/Variant.h"

namespace db::sqlite { class SqliteConnection; class RoutineContext; }

namespace erp {

// The units of registerRoutines, one per package or stand-alone routine.

/// PKG_ZEMAR (current company), SET_NLS_PARAMETERS, PERMISSAO_EMPRESA and the role ZEMAR_USER.
void registerPkgZemar(db::sqlite::SqliteConnection& connection);
/// PKG_ERRO.MENSAGEM_ERRO.
void registerPkgErro(db::sqlite::SqliteConnection& connection);
/// PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA and ZERA_INCONSISTENCIA.
void registerPkgInconsistenciaContabil(db::sqlite::SqliteConnection& connection);
/// PKG_ROMANEIO.CONCATENA_AGENTE and CONCATENA_OBSERVACAO_TODAS.
void registerPkgRomaneio(db::sqlite::SqliteConnection& connection);
/// PKG_CLIENTE.SIF_BLOQUEADO.
void registerPkgCliente(db::sqlite::SqliteConnection& connection);
/// CALCULA_ESTOQUE_EMBARQUE.
void registerCalculaEstoqueEmbarque(db::sqlite::SqliteConnection& connection);
/// PKG_LOTE_ENTRADA.PPL_CAIXA_EXPEDIDA.
void registerPkgLoteEntrada(db::sqlite::SqliteConnection& connection);

/// The session's current company as PKG_ZEMAR keeps it; Null before SET_EMPRESA.
rtl::Variant currentCompany(const db::sqlite::RoutineContext& context);

}  // namespace erp
