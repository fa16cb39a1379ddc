#include "library/U_Espelho_Layouts.h"

#include "mirror/U_Espelho_Pelor.h"
#include "mirror/U_Espelho_Quintaro.h"
#include "mirror/U_Espelho_Tervina.h"
#include "mirror/U_Espelho_Velmora.h"
#include "mirror/U_Espelho_Zandorfeld.h"

void ImprimeEspelhoVelmora(TF_Espelho_Nota_Saida** Janela)
{
    TEspelhoVelmora(**Janela).Imprime();
}

void ImprimeEspelhoQuintaro(TF_Espelho_Nota_Saida** Janela)
{
    TEspelhoQuintaro(**Janela).Imprime();
}

void ImprimeEspelhoPelor(TF_Espelho_Nota_Saida** Janela)
{
    TEspelhoPelor(**Janela).Imprime();
}

void ImprimeEspelhoZandorfeld(TF_Espelho_Nota_Saida** Janela)
{
    TEspelhoZandorfeld(**Janela).Imprime();
}

void ImprimeEspelhoTervina(TF_Espelho_Nota_Saida** Janela)
{
    TEspelhoTervina(**Janela).Imprime();
}
