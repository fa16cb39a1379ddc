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
