#include "mirror/U_Espelho_Zandorfeld.h"

#include "contract/U_Espelho_Nota_Saida.h"
#include "db/Query.h"
#include "mirror/U_Espelho_Formatos.h"

// No text rows here: a row without a product prints in the product columns like any other, and
// the billed quantity is always the net weight, whatever unit the item is billed in.
void TEspelhoZandorfeld::ImprimeItens()
{
    db::Query& itens = *Janela.Q_Item_Nota;
    for (; !itens.Eof(); itens.Next()) {
        ImprimeProduto("PESO_LIQUIDO", Formato::PesoFaturado);
        ++Linha;
        ++LinhasCorpo;
    }
}

// The body text is indented past the product codes; group observations keep the margin.
int TEspelhoZandorfeld::ColunaCorpo() const
{
    return 22;
}

void TEspelhoZandorfeld::ImprimeFimCorpo() {}
