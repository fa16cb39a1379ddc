#pragma once

#include "mirror/U_Espelho_Nota.h"

/// The Tervina invoice mirror: one page per invoice on the grid the host's printer holds
/// (72 lines of 170 columns), item rows from line 21, text rows with their rebate, and the
/// freight sentence under the body.
class TEspelhoTervina : public TEspelhoNota {
public:
    using TEspelhoNota::TEspelhoNota;

protected:
    void ImprimeNota() override;

private:
    void ImprimeItens();
    void ImprimeLinhaTexto();
    void ImprimeFrete();
};
