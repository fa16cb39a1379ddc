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

namespace vcl {
class Application;
}

/// The listing of the inconsistencies that the ERP's online accounting recorded when it refused
/// a posting: one grid row each, ordered by date and kind, with the row count in the footer.
/// It keeps the company and the period that head the printed list.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    /// Hidden, with the query open on the rows recorded so far; owned by owner.
    explicit TF_ProcessarContabilizacaoInconsistencia(vcl::Application& owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    cx::GridTableView* cxGrid1DBTableView1 = nullptr;
    const std::unique_ptr<db::Query> Q_Inconsistencia;
    const std::unique_ptr<db::DataSource> DS_Inconsistencia;

    /// Company line of the printed list.
    QString sEmpresaContabil;
    /// Period line of the printed list: the server's date, " a ", the server's date.
    QString sPeriodoContabil;

    /// Creation: the base form's, then the company and period lines.
    void FormCreate(QObject* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ajustaGrade();
};

/// The listing while the accounting path shows it; null otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

/// Creates the listing in owner, reads the rows the ERP has just recorded, shows it modally
/// when there is at least one and releases it afterwards, also when any of this fails.
void AbreListagemInconsistencias(vcl::Application& owner);
