// The manifest window's shipping summary, printed after the manifest when several loads are
// selected.
#include "manifest/U_Rel_Expedicao.h"

#include "manifest/U_Relatorio_Resumo_Expedicao.h"

#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Form.h"
#include "vcl/PrintDialog.h"
#include "vcl/SpeedButton.h"

#include <QScopeGuard>

#include <utility>

void TF_Rel_Expedicao::imprimeResumo(QObject* Sender, const vcl::GlobalPrinter& impressora)
{
    if (DBGrid1->SelectedRows().size() < 2)
        return;
    // Whatever happens, no page and no preview of it outlive the action, and the reference
    // never points at a page that is gone.
    const auto libera = qScopeGuard([this] {
        delete std::exchange(F_Relatorio_Resumo_Expedicao, nullptr);
        QRDestroi();
    });
    if (!F_Relatorio_Resumo_Expedicao)
        F_Relatorio_Resumo_Expedicao = new TF_Relatorio_Resumo_Expedicao(application());
    TF_Relatorio_Resumo_Expedicao& resumo = *F_Relatorio_Resumo_Expedicao;
    resumo.Prepara(clausula_in, cbxResumoLinha->isChecked());
    if (Sender == B_Visualiza) {
        resumo.Preview();
        return;
    }
    vcl::Printer() = impressora;
    resumo.Copies = PrintDialog1->Copies;
    resumo.Print();
}

void TF_Rel_Expedicao::QRDestroi()
{
    vcl::Application& app = application();
    for (int i = app.FormCount() - 1; i >= 0; --i)
        if (app.Forms(i)->ClassName() == QLatin1String("TQRStandardPreview"))
            delete app.Forms(i);
}
