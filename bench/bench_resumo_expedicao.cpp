// The shipping summary of 100 loads of the demo database printed to a PDF file, as the manifest
// window prints it after the manifest: the page made, its four queries opened for the loads
// (products with the restriction columns and product lines), every page laid out and drawn into
// the file, the page freed. The shipping stock is computed once beforehand, as the print does.
// Counters: pages, product rows, PDF bytes per page, and the process's peak resident memory.
#include "manifest/U_Relatorio_Resumo_Expedicao.h"

#include "data/Recursos.h"
#include "db/Query.h"
#include "report/DeviceOutput.h"
#include "rtl/DateTime.h"
#include "vcl/GlobalPrinter.h"

#include "DemoSession.h"
#include "OffscreenMain.h"
#include "PeakMemory.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kCargas = 100;

// The plug-in's application over a scale-5 demo database (company 1 has about 130 loads), and
// the 100 loads of company 1 with the most item rows, joined by "," as the manifest window joins
// the loads the clerk selected.
struct Fixture {
    DemoSession session{5, QDate(2026, 12, 15)};
    QString cargas;

    Fixture()
    {
        db::Query estoque(QStringLiteral("Data_Base"));
        estoque.SQL().SetText(TextoSQL(QStringLiteral("manifest/sql/CalculaEstoqueEmbarque.sql")));
        estoque.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetAsFloat(1);
        estoque.ParamByName(QStringLiteral("P_DATA_INICIAL")).SetAsDateTime(rtl::EncodeDate(2026, 11, 3));
        estoque.ParamByName(QStringLiteral("P_DATA_FINAL")).SetAsDateTime(rtl::EncodeDate(2026, 12, 18));
        estoque.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).SetAsFloat(0);
        estoque.ParamByName(QStringLiteral("P_SEQUENCIAL_PRODUTO")).SetAsFloat(0);
        estoque.ExecSQL();

        db::Query maiores(QStringLiteral("Data_Base"));
        maiores.SQL().SetText(QStringLiteral(
            "SELECT P.SEQUENCIAL_ROMANEIO, COUNT(*) ITENS"
            "  FROM ZEMAR_VEN.PEDIDO P, ZEMAR_VEN.ITEM_PEDIDO I"
            " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.CODIGO_EMPRESA = 1"
            "   AND P.SEQUENCIAL_ROMANEIO IS NOT NULL"
            " GROUP BY P.SEQUENCIAL_ROMANEIO ORDER BY ITENS DESC, P.SEQUENCIAL_ROMANEIO"));
        QStringList numeros;
        for (maiores.Open(); !maiores.Eof() && numeros.size() < kCargas; maiores.Next())
            numeros << maiores.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsString();
        if (numeros.size() < kCargas)
            throw std::runtime_error("the demo database has fewer than 100 loads of company 1");
        cargas = numeros.join(u',');
    }
};

void BM_SummaryOf100LoadsToPdf(benchmark::State& state)
{
    Fixture fixture;
    const QString path = fixture.session.dir.filePath(QStringLiteral("resumo.pdf"));
    vcl::Printer().SetOutputFile(path);
    report::DeviceOutcome outcome;
    int produtos = 0;
    for (auto _ : state) {
        TF_Relatorio_Resumo_Expedicao resumo(*fixture.session.app);
        resumo.Prepara(fixture.cargas, true);
        produtos = resumo.Q_ProdutoCaixa.RecordCount() + resumo.Q_ProdutoPeca.RecordCount();
        outcome = resumo.Print();
    }
    if (qEnvironmentVariableIsSet("ZEMAR_BENCH_KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("ZEMAR_BENCH_KEEP_PDF"));
    state.counters["pages"] = outcome.sheets;
    state.counters["product_rows"] = produtos;
    state.counters["loads"] = double(fixture.cargas.count(u',') + 1);
    state.counters["pdf_bytes/page"] = double(QFileInfo(path).size()) / std::max(outcome.sheets, 1);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_SummaryOf100LoadsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
