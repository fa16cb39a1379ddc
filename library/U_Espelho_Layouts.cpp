#include "library/U_Espelho_Layouts.h"

#include "mirror/U_Espelho_Tervina.h"

// Placeholders until their layouts exist: printing nothing is what the layouts do with an
// empty key list, so a host that calls them early sees no output rather than a failure.
void ImprimeEspelhoVelmora(TF_Espelho_Nota_Saida**) {}
void ImprimeEspelhoQuintaro(TF_Espelho_Nota_Saida**) {}
void ImprimeEspelhoPelor(TF_Espelho_Nota_Saida**) {}
void ImprimeEspelhoZandorfeld(TF_Espelho_Nota_Saida**) {}

void ImprimeEspelhoTervina(TF_Espelho_Nota_Saida** Janela)
{
    TEspelhoTervina(**Janela).Imprime();
}
