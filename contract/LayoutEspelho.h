#pragma once

#include <QString>

#include <functional>

class TF_Espelho_Nota_Saida;

/// An invoice-mirror layout as the host offers it: the name its users choose it by and the
/// plug-in's entry point that prints it through the window whose variable's address it gets.
struct LayoutEspelho {
    QString Nome;
    std::function<void(TF_Espelho_Nota_Saida**)> Entrada;
};

// The plug-in's five mirror layouts in the order the host offers them, L(name, entry point)
// for each.
#define ZEMARLIB_LAYOUTS_ESPELHO(L)                          \
    L(Tervina, ex_impressao_nota_espelho_tervina)            \
    L(Zandorfeld, ex_impressao_nota_espelho_zandorfeld)      \
    L(Pelor, ex_impressaonotaespelhopelor)                   \
    L(Velmora, ex_impressao_nota_espelho_velmora)            \
    L(Quintaro, ex_impressao_nota_espelho_quintaro)
