// A plug-in that lacks LibExit: the loader must refuse it by name.
#define ZEMARLIB_BUILDING
#include "contract/ZemarLibExports.h"

void DBSync(void*, db::DatabaseHandle*, void*) {}
void ex_rel_expedicao(void*, bool) {}
void ex_impressao_nota_espelho_velmora(TF_Espelho_Nota_Saida**) {}
void ex_impressao_nota_espelho_quintaro(TF_Espelho_Nota_Saida**) {}
void ex_impressaonotaespelhopelor(TF_Espelho_Nota_Saida**) {}
void ex_impressao_nota_espelho_zandorfeld(TF_Espelho_Nota_Saida**) {}
void ex_impressao_nota_espelho_tervina(TF_Espelho_Nota_Saida**) {}
