#pragma once

#include "report/BuilderReport.h"
#include "report/QueryPipeline.h"

class TF_Rel_Expedicao;

/// The graphic loading manifest of the loads the manifest window selected: it prints the rows
/// of the window's Q_Relatorio through the pipeline Relatorio.
class Rpt_Romaneio_Carregamento : public report::BuilderReport {
public:
    /// The report of form, whose options and queries it reads while it prints.
    explicit Rpt_Romaneio_Carregamento(TF_Rel_Expedicao& form);

    report::QueryPipeline Relatorio;

private:
    TF_Rel_Expedicao& form_;
};
