#pragma once

#include "mirror/U_Espelho_Tervina.h"

/// The Zandorfeld invoice mirror: the Tervina form and page grid with a simpler body: every
/// item row prints as a product row with its net weight as billed quantity, the body text is
/// indented to column 22, and neither a blank line nor the freight sentence closes the body.
class TEspelhoZandorfeld : public TEspelhoTervina {
public:
    using TEspelhoTervina::TEspelhoTervina;

protected:
    void ImprimeItens() override;
    int ColunaCorpo() const override;
    void ImprimeFimCorpo() override;
};
