#include "manifest/Rpt_Romaneio_Carregamento.h"

#include "manifest/U_Rel_Expedicao.h"

#include "db/Query.h"

Rpt_Romaneio_Carregamento::Rpt_Romaneio_Carregamento(TF_Rel_Expedicao& form)
    : Relatorio(*form.Q_Relatorio), form_(form)
{
    DataPipeline = &Relatorio;
}
