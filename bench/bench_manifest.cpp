// The loading manifest of 100 loads of the demo database (a few thousand item rows) printed to
// a PDF file: the manifest query opened as the print opens it, every page laid out with its
// product and slaughter summaries, and drawn into the file. Aim: under 2 s and 200 MB peak.
// Counters: pages, item rows, PDF bytes per page, and the process's peak resident memory.
#include "manifest/Rpt_Romaneio_Carregamento.h"
#include "manifest/U_Rel_Expedicao.h"

#include "data/Recursos.h"
#include "db/Query.h"
#include "db/sqlite/SqliteConnection.h"
#include "report/Layout.h"
#include "report/Renderers.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateEdit.h"
#include "rtl/DateTime.h"

#include "DemoSession.h"
#include "OffscreenMain.h"
#include "PeakMemory.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kCargas = 100;

// The plug-in's application and manifest window over a scale-1 demo database, with the 100
// loads that have the most item rows written under key 0 of the scratch table, as the window
// writes the loads the clerk selected.
struct Fixture {
    DemoSession session{1, QDate(2026, 12, 15)};
    std::unique_ptr<TF_Rel_Expedicao> form;

    Fixture()
    {
        session.handle->sqlite()->executeRaw(QStringLiteral(
            "DELETE FROM ZEMAR__CLAUSULA_IN WHERE CHAVE = 0;"
            "INSERT INTO ZEMAR__CLAUSULA_IN (CHAVE, NUMERO)"
            " SELECT 0, P.SEQUENCIAL_ROMANEIO FROM ZEMAR_VEN__PEDIDO P"
            "   JOIN ZEMAR_VEN__ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
            "  WHERE P.SEQUENCIAL_ROMANEIO IS NOT NULL AND P.CODIGO_REPRESENTANTE IS NOT NULL"
            "  GROUP BY P.SEQUENCIAL_ROMANEIO ORDER BY COUNT(*) DESC, P.SEQUENCIAL_ROMANEIO LIMIT %1;")
                                         .arg(kCargas));
        form = std::make_unique<TF_Rel_Expedicao>(*session.app);
        form->Q_Empresa->Open();
        form->combo_empresas->SetKeyValue(1);
        form->UlmarDateTimeEdit1->SetDate(rtl::EncodeDate(2026, 11, 3));
        form->UlmarDateTimeEdit2->SetDate(rtl::EncodeDate(2026, 12, 18));
    }

    // The manifest query as the print opens it: the design text with the print's order.
    void abreRelatorio()
    {
        db::Query& q = *form->Q_Relatorio;
        q.Close();
        q.SQL().SetText(TextoSQL(QStringLiteral("manifest/sql/Q_Relatorio.sql")) + QStringLiteral(
                            "\nOrder By Sequencial_Romaneio, \n         local_embarque, \n         tipo_embalagem, \n"
                            "         ordem_carregamento,\n         sequencial_pedido "));
        q.Open();
    }
};

void BM_ManifestOf100LoadsToPdf(benchmark::State& state)
{
    Fixture fixture;
    Rpt_Romaneio_Carregamento& relatorio = *fixture.form->ppRpt_Romaneio_Carregamento;
    const QString path = fixture.session.dir.filePath(QStringLiteral("manifesto.pdf"));
    report::PdfOutput output;
    int rows = 0;
    for (auto _ : state) {
        fixture.abreRelatorio();
        rows = fixture.form->Q_Relatorio->RecordCount();
        report::Layout layout(relatorio, relatorio.Metrics(), 46371);
        output = report::writePdf(path, layout, relatorio.Metrics());
    }
    if (qEnvironmentVariableIsSet("ZEMAR_BENCH_KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("ZEMAR_BENCH_KEEP_PDF"));
    state.counters["pages"] = output.pages;
    state.counters["item_rows"] = rows;
    state.counters["pdf_bytes/page"] = double(output.bytes) / std::max(output.pages, 1);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_ManifestOf100LoadsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
