#pragma once

#include "mirror/U_Espelho_Zandorfeld.h"

/// The Pelor invoice mirror: the Zandorfeld body on a taller page of its own (100 lines of 165
/// columns at 8 lines per inch), which it leaves on the host's printer. The form carries the
/// company's name, so only the invoice number is printed above the client.
class TEspelhoPelor : public TEspelhoZandorfeld {
public:
    explicit TEspelhoPelor(TF_Espelho_Nota_Saida& Janela);

protected:
    void AjustaPagina() override;
    void ImprimeCabecalho() override;
};
