#pragma once

// The plug-in's entry points as the host calls them: one declaration for both sides, so the
// host's function-pointer types and the plug-in's definitions cannot drift apart.

#include "contract/EntryPointNames.h"

namespace db { class DatabaseHandle; }
class TF_Espelho_Nota_Saida;
struct PedidoPesquisa;

// The original host passed the first three arguments in EAX, EDX and ECX; a 32-bit x86 build
// must keep that convention, while on x86-64 the ordinary C convention already passes them in
// registers in the same order.
#if defined(__i386__)
#define ZEMAR_CALL __attribute__((regparm(3)))
#else
#define ZEMAR_CALL
#endif

#if defined(ZEMARLIB_BUILDING)
#define ZEMARLIB_EXPORT __attribute__((visibility("default")))
#else
#define ZEMARLIB_EXPORT
#endif

extern "C" {

/// Makes the library's windows ready, installs its error handler and adopts the host's open
/// database handle with the "*BDE*" rows of zemar.zemar_session. The first and third arguments
/// are never read. A refused handle or a failing query throws to the caller.
ZEMARLIB_EXPORT void ZEMAR_CALL DBSync(void* unused1, db::DatabaseHandle* handle, void* unused3);

/// Frees the library's singletons and shuts its component pack down; the host's last call
/// before it unloads the plug-in.
ZEMARLIB_EXPORT void ZEMAR_CALL LibExit();

/// Opens the loading-manifest window: modally after the server-clock check (more than 3 hours
/// apart shows a warning instead), or modeless, returning with the window open.
ZEMARLIB_EXPORT void ZEMAR_CALL ex_rel_expedicao(void* unused1, bool Modal);

/// Print the invoices listed under key 1 of ZEMAR.CLAUSULA_IN in one customer's mirror layout,
/// through the host's invoice-mirror window whose variable's address is given.
ZEMARLIB_EXPORT void ZEMAR_CALL ex_impressao_nota_espelho_velmora(TF_Espelho_Nota_Saida** window);
ZEMARLIB_EXPORT void ZEMAR_CALL ex_impressao_nota_espelho_quintaro(TF_Espelho_Nota_Saida** window);
ZEMARLIB_EXPORT void ZEMAR_CALL ex_impressaonotaespelhopelor(TF_Espelho_Nota_Saida** window);
ZEMARLIB_EXPORT void ZEMAR_CALL ex_impressao_nota_espelho_zandorfeld(TF_Espelho_Nota_Saida** window);
ZEMARLIB_EXPORT void ZEMAR_CALL ex_impressao_nota_espelho_tervina(TF_Espelho_Nota_Saida** window);

/// Opens the library's search dialog that pedido names, modally, with pedido's statement and
/// settings, and fills in whether the user confirmed and the value(s) chosen. The host's forms
/// reach the library's dialogs only through this. A database error of the first opening of a
/// field search propagates.
ZEMARLIB_EXPORT void ZEMAR_CALL ex_pesquisa(PedidoPesquisa* pedido);

}  // extern "C"
