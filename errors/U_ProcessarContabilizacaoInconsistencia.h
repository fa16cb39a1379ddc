#pragma once

#include "frame/C_Form5.h"

#include <QString>

#include <memory>

namespace cx {
class GridTableView;
}

namespace db {
class DataSource;
class Query;
}

namespace report {
class BuilderReport;
class Label;
class QueryPipeline;
class Report;
}

namespace vcl {
class Application;
class SpeedButton;
}

/// The listing of the inconsistencies that the ERP's online accounting recorded when it refused
/// a posting: one grid row each, ordered by date and kind, with the row count in the footer.
/// It keeps the company and the period that head the printed list, which its print button sends
/// through the report's print dialog to a printer or a file.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    /// Hidden, with the query open on the rows recorded so far; owned by owner.
    explicit TF_ProcessarContabilizacaoInconsistencia(vcl::Application& owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    vcl::SpeedButton* B_Imprime = nullptr;
    cx::GridTableView* cxGrid1DBTableView1 = nullptr;
    const std::unique_ptr<db::Query> Q_Inconsistencia;
    const std::unique_ptr<db::DataSource> DS_Inconsistencia;
    /// The printed list, A4 portrait, over the rows of Q_Inconsistencia.
    const std::unique_ptr<report::QueryPipeline> Q_Relatorio;
    const std::unique_ptr<report::BuilderReport> Relatorio;
    report::Label* pplbEmpresa = nullptr;
    report::Label* pplbPeriodo = nullptr;

    /// Company line of the printed list.
    QString sEmpresaContabil;
    /// Period line of the printed list: the server's date, " a ", the server's date.
    QString sPeriodoContabil;

    /// Creation: the base form's, then the company and period lines.
    void FormCreate(QObject* Sender);
    /// Prints the list on the printer, after the report's print dialog.
    void B_ImprimeClick(QObject* Sender);
    /// Puts the company and period lines into the report's header.
    void RelatorioBeforePrint(report::Report& Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajustaGrade();
    void montaRelatorio();
};

/// The listing while the accounting path shows it; null otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

/// Creates the listing in owner, reads the rows the ERP has just recorded, shows it modally
/// when there is at least one and releases it afterwards, also when any of this fails.
void AbreListagemInconsistencias(vcl::Application& owner);
