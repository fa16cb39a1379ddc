#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

void AbreListagemInconsistencias()
{
    // Left empty until the listing window exists; the error dialog already calls it where the
    // listing must open, so the recording and clearing around it work today.
}
