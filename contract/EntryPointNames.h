#pragma once

// The plug-in's entry points by name (the original's eight, then the search dialogs' door), X(name) for each: the one list that the host's
// loader, the plug-in's export list and every other place that names them all expand. Kept
// apart from their declarations so that the linker's version script can be made from it too.
#define ZEMARLIB_ENTRY_POINTS(X)              \
    X(DBSync)                                 \
    X(LibExit)                                \
    X(ex_rel_expedicao)                       \
    X(ex_impressao_nota_espelho_velmora)      \
    X(ex_impressao_nota_espelho_quintaro)     \
    X(ex_impressaonotaespelhopelor)           \
    X(ex_impressao_nota_espelho_zandorfeld)   \
    X(ex_impressao_nota_espelho_tervina)      \
    X(ex_pesquisa)
