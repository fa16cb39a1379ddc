// The three summaries printed inside the manifest: products of a loading place, products by
// production date, slaughter lots of the load.
#include "manifest/Rpt_Romaneio_Carregamento.h"

#include "manifest/Rpt_Romaneio_Componentes.h"

#include "report/Calc.h"
#include "report/DBText.h"
#include "report/Label.h"
#include "report/Memo.h"
#include "report/Region.h"
#include "report/SubReport.h"

using namespace rpt_romaneio;
using report::Alignment;
using report::Line;

// The summary bands are designed 92.08 mm tall but print as tall as their totals and remarks:
// kept whole, their empty space pushed the load's footer and a last line of remarks onto pages
// of their own.

namespace {

// The part after the semicolon formats negative values. Quantities show up to two decimals and
// only when needed, so 12.5 stays 12.5 and 12 stays 12.
const char* const kFormatoQuantidade = "#,0.##;-#,0.##";
// Weights show three decimals in every case, so 12.5 prints as 12.500 with the decimals lined up
// in a right-aligned column.
const char* const kFormatoPeso = "#,0.000;-#,0.000";

// The band at the head of a group, or at its foot, named and sized.
report::Band& banda(report::Band& band, const char* nome, double altura)
{
    // A group already has its header and footer, so they are only renamed and resized here;
    // titles, details and summaries get name and height when they are added.
    band.Name = QLatin1String(nome);
    band.Height = altura;
    return band;
}

}  // namespace

// Lays out the sub-report on ResumoLocalEmbarque: title, one group per TIPO_RESUMO with headings
// and totals, a line per product, and a summary with grand totals, shipping references and
// remarks. Components stored in members can be reached after the layout is built; the rest are
// fixed here.
void Rpt_Romaneio_Carregamento::montaResumoLocalEmbarque(report::SubReport& resumo)
{
    report::ReportBody& r = resumo.Report();
    r.DataPipeline = &ResumoLocalEmbarque;

    report::Band& titulo = r.addTitle(QStringLiteral("ppTitleBand1"), 8.73);
    rotulo(titulo, "ppLabel17", "Resumo por Produto - Tipo Embalagem", {120.92, 3.97, 75.99, 4.76}, tahoma(11, true));
    linha(titulo, "ppLine11", {0, 8.47, 197.3, 0.27}, Line::Position::Bottom);

    // The group breaks when TIPO_RESUMO changes from one row to the next, so the query must
    // deliver the rows of a kind together; otherwise its heading and totals would print more than
    // once.
    report::Group& tipo = r.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("TIPO_RESUMO"));
    report::Band& cabecalho = banda(tipo.Header(), "ppGroupHeaderBand3", 14.02);
    campo(cabecalho, "ppDBText6", ResumoLocalEmbarque, "TIPO_RESUMO", {2.38, 4.5, 17.2, 4.23}, arial(10, true));
    linha(cabecalho, "ppLine13", {0, 8.73, 197.3, 0.27}, Line::Position::Bottom, 0.125);
    // Headings of right-aligned columns end where their fields end: here 6.88 + 11.64 = 18.52 mm,
    // the right edge of the product code below. Move a heading and its field together.
    rotulo(cabecalho, "ppLabel21", "Produto", {6.88, 9.26, 11.64, 4.23}, arial(10), Alignment::Right);
    rotulo(cabecalho, "ppLabel22", "Descrição", {19.84, 9.26, 15.35, 4.23}, arial(10));
    rotulo(cabecalho, "ppLabel23", "Total (Unidades)", {134.94, 9.26, 24.87, 4.23}, arial(10), Alignment::Right);
    rotulo(cabecalho, "ppLabel24", "Total (Quilos)", {177.01, 9.26, 20.37, 4.23}, arial(10), Alignment::Right);
    linha(cabecalho, "ppLine8", {0, 13.76, 197.3, 0.27}, Line::Position::Bottom);

    report::Band& detalhe = r.addDetail(QStringLiteral("ppDetailBand3"), 4.76);
    detalhe.Stretch = true;
    campo(detalhe, "ppDBText18", ResumoLocalEmbarque, "CODIGO_PRODUTO", {0, 0, 18.52, 3.7}, arial(9), Alignment::Right);
    campo(detalhe, "ppDBText19", ResumoLocalEmbarque, "DESCRICAO_PRODUTO", {19.84, 0, 106.89, 3.7}, arial(9));
    campo(detalhe, "ppDBText20", ResumoLocalEmbarque, "QUANTIDADE", {128.32, 0, 31.48, 3.7}, arial(9),
          Alignment::Right, kFormatoQuantidade);
    campo(detalhe, "ppDBText21", ResumoLocalEmbarque, "PESO", {161.13, 0, 36.25, 3.7}, arial(9), Alignment::Right,
          kFormatoPeso);

    // The kind's totals come computed by the query, on every row of the kind.
    report::Band& rodape = banda(tipo.Footer(), "ppGroupFooterBand3", 4.23);
    linha(rodape, "ppLine9", {128.06, 0, 31.75, 0.27}, Line::Position::Top);
    linha(rodape, "ppLine10", {160.6, 0, 36.78, 0.53}, Line::Position::Top);
    rotulo(rodape, "ppLabel25", "Total:", {117.21, 0.53, 8.73, 3.7}, arial(9, true), Alignment::Right);
    // A plain field is enough, with no reset group. The production-date summary differs: its query
    // columns are added up in the report by soma.
    campo(rodape, "ppDBText22", ResumoLocalEmbarque, "QUANTIDADE_ACUMULADA", {128.32, 0.53, 31.48, 3.7}, arial(9),
          Alignment::Right, kFormatoQuantidade);
    campo(rodape, "ppDBText23", ResumoLocalEmbarque, "PESO_ACUMULADO", {160.87, 0.53, 36.51, 3.7}, arial(9),
          Alignment::Right, kFormatoPeso);

    report::Band& s = r.addSummary(QStringLiteral("ppSummaryBand1"), 92.08);
    ppSummaryBand1 = &s;
    s.Stretch = true;
    // The lowest component ends at 9.53 + 6.35 = 15.88 mm before any stretching, so shrinking can
    // give back about 76 of the 92.08 mm.
    s.ShrinkToContent = true;
    linha(s, "ppLine14", {0, 0, 197.3, 0.27}, Line::Position::Top);
    rotulo(s, "ppLabel32", "Total - Tipo Embalagem:", {2.91, 0.53, 38.1, 3.88}, tahoma(9, true));
    // With no reset group the sum covers all kinds in this sub-report. It must add QUANTIDADE, not
    // QUANTIDADE_ACUMULADA: two rows of 10 and 15 both carry 25 as their accumulated value, and
    // adding those would give 50 instead of 25.
    soma(s, "ppDBCalc1", "QUANTIDADE", {119.33, 0.53, 40.48, 3.7}, tahoma(9, true), kFormatoQuantidade);
    soma(s, "ppDBCalc2", "PESO", {160.87, 0.53, 36.51, 3.7}, tahoma(9, true), kFormatoPeso);
    // Invoice, sales order and container come from Relatorio, the main report's pipeline, not from
    // this summary's, so they show the row the main report stands on when the band prints. Each
    // label and its field are kept as a pair, so that they can be changed together.
    ppLabel27 = &rotulo(s, "ppLabel27", "Invoice:", {3.63, 5.56, 11.98, 3.81}, arial(9, true), Alignment::Right);
    ppDBText27 = &campo(s, "ppDBText27", Relatorio, "NUMERO_INVOICE", {16.93, 5.56, 31.48, 3.7}, arial(9));
    ppLabel28 = &rotulo(s, "ppLabel28", "Ordem Venda:", {73.8, 5.56, 21.72, 3.81}, arial(9, true), Alignment::Right);
    ppDBText28 = &campo(s, "ppDBText28", Relatorio, "ID_ORDEM_VENDA", {96.84, 5.56, 29.9, 3.7}, arial(9));
    ppLabel29 = &rotulo(s, "ppLabel29", "Container:", {147.37, 5.56, 15.88, 3.81}, arial(9, true), Alignment::Right);
    ppDBText29 = &campo(s, "ppDBText29", Relatorio, "NUMERO_CONTAINER", {164.57, 5.56, 29.37, 3.7}, arial(9));
    ppObservacaoResumoLocal = &regiao(s, "ppObservacaoResumoLocal", {0, 9.53, 197.3, 6.35});
    // The memo goes into the region's own list, so the region has to be created first. Its top of
    // 10.58 mm fits the region, which spans 9.53 to 15.88 mm, only when measured from the band
    // like the region itself; keep both in those coordinates when moving them. Both stretch, so
    // long remarks enlarge the region too.
    ppDBMemo1 = &memo(*ppObservacaoResumoLocal, "ppDBMemo1", ResumoLocalEmbarque, "OBSERVACAO",
                      {2.91, 10.58, 191.56, 4.23}, arial(9));
}

// Lays out the sub-report on ppBDEResumoDataProducao. Three groups are nested from the outside in:
// conservation type, kind, product; the detail then prints the product's rows with their dates.
// The rows must arrive sorted in that same order, because a change in an outer group also closes
// the groups inside it.
void Rpt_Romaneio_Carregamento::montaResumoDataProducao(report::SubReport& resumo)
{
    report::ReportBody& r = resumo.Report();
    r.DataPipeline = &ppBDEResumoDataProducao;
    report::Pipeline& dados = ppBDEResumoDataProducao;

    report::Band& titulo = r.addTitle(QStringLiteral("ppTitleBand2"), 8.73);
    rotulo(titulo, "ppLabel13", "Resumo por Produto - Tipo Embalagem", {121.18, 3.97, 75.99, 4.76}, tahoma(11, true));
    linha(titulo, "ppLine3", {0, 8.47, 197.3, 0.27}, Line::Position::Bottom);

    report::Group& conservacao = r.addGroup(QStringLiteral("ppGroup6"), QStringLiteral("DESCRICAO_TIPO_CONSERVACAO"));
    // Asks for a conservation type to be kept on one page rather than split between two.
    conservacao.KeepTogether = true;
    report::Band& cabecalhoConservacao = banda(conservacao.Header(), "ppGroupHeaderBand6", 6.08);
    rotulo(cabecalhoConservacao, "ppLabel31", "Tipo Conservação:", {0, 1.85, 31.75, 4.19}, arial(10, true),
           Alignment::Right);
    campo(cabecalhoConservacao, "ppDBText33", dados, "DESCRICAO_TIPO_CONSERVACAO", {33.34, 1.85, 65.62, 4.23},
          arial(10, true));
    // The footer has no height and no components, so this group prints only its heading; its
    // totals appear in the inner groups and the summary.
    banda(conservacao.Footer(), "ppGroupFooterBand6", 0);

    report::Group& tipo = r.addGroup(QStringLiteral("ppGroup4"), QStringLiteral("TIPO_RESUMO"));
    report::Band& cabecalhoTipo = banda(tipo.Header(), "ppGroupHeaderBand4", 9.26);
    campo(cabecalhoTipo, "ppDBText36", dados, "TIPO_RESUMO", {2.12, 0.79, 17.2, 4.23}, arial(10, true));
    linha(cabecalhoTipo, "ppLine16", {0, 5.03, 197.3, 0.27}, Line::Position::Bottom, 0.125);
    rotulo(cabecalhoTipo, "ppLabel37", "Produto", {3.44, 5.03, 11.64, 4.23}, arial(10), Alignment::Right);
    rotulo(cabecalhoTipo, "ppLabel36", "Descrição", {16.67, 5.03, 15.35, 4.23}, arial(10));
    rotulo(cabecalhoTipo, "ppLabel38", "Quantidade (Un)", {123.3, 5.03, 25.93, 4.23}, arial(10), Alignment::Right);
    // The production and validity titles share one column, ending at 177.00 and 177.02 mm, so
    // showing both would print one over the other. The pointers are kept so that the visible one
    // can be chosen once the layout exists.
    ppLblDataProducao = &rotulo(cabecalhoTipo, "ppLblDataProducao", "Data Produção", {153.72, 5.03, 23.28, 4.23},
                                arial(10), Alignment::Right);
    ppLblDataValidade = &rotulo(cabecalhoTipo, "ppLblDataValidade", "Data Validade", {155.05, 5.03, 21.97, 4.02},
                                arial(10), Alignment::Right);
    rotulo(cabecalhoTipo, "ppLabel39", "Total (Kg)", {182.03, 5.03, 15.35, 4.23}, arial(10), Alignment::Right);
    linha(cabecalhoTipo, "ppLine4", {0, 9, 197.38, 0.27}, Line::Position::Bottom, 0.125);

    report::Group& produto = r.addGroup(QStringLiteral("ppGroup5"), QStringLiteral("CODIGO_PRODUTO"));
    // A product gets no heading of its own; the group exists for the footer totals and as the
    // point where their sums restart.
    banda(produto.Header(), "ppGroupHeaderBand5", 0);

    report::Band& detalhe = r.addDetail(QStringLiteral("ppDetailBand2"), 3.7);
    detalhe.Stretch = true;
    campo(detalhe, "ppDBText32", dados, "CODIGO_PRODUTO", {0, 0, 15.08, 3.7}, arial(9), Alignment::Right);
    campo(detalhe, "ppDBText31", dados, "DESCRICAO_PRODUTO", {16.67, 0, 105.83, 3.7}, arial(9));
    campo(detalhe, "ppDBText14", dados, "TOTAL_CAIXAS", {130.18, 0, 19.05, 3.7}, arial(9), Alignment::Right,
          kFormatoQuantidade);
    // The two date fields overlap just as their titles do, so a field and its title must be shown
    // or hidden together. In the format, mm stands for the month.
    ppDBTextDataValidade = &campo(detalhe, "ppDBTextDataValidade", dados, "DATA_VALIDADE", {154.78, 0, 21.96, 3.7},
                                  arial(9), Alignment::Right, "dd/mm/yyyy");
    ppDBTextDataProducao = &campo(detalhe, "ppDBTextDataProducao", dados, "DATA_PRODUCAO", {155.05, 0, 21.96, 3.7},
                                  arial(9), Alignment::Right, "dd/mm/yyyy");
    campo(detalhe, "ppDBText30", dados, "PESO_DATA_PRODUCAO", {178.33, 0, 19.05, 3.7}, arial(9), Alignment::Right,
          kFormatoPeso);

    report::Band& rodapeProduto = banda(produto.Footer(), "ppGroupFooterBand5", 5.56);
    linha(rodapeProduto, "ppLine20", {107.42, 0, 89.96, 0.27}, Line::Position::Top);
    rotulo(rodapeProduto, "ppLabel40", "Total:", {107.42, 0.53, 8.73, 3.7}, arial(9, true), Alignment::Right);
    // Restarts at each product: rows of 10 and 15 boxes print 25, and the next product begins
    // again from zero.
    soma(rodapeProduto, "ppDBCalc5", "TOTAL_CAIXAS", {130.18, 0.53, 19.05, 3.7}, arial(9, true), kFormatoQuantidade,
         &produto);
    soma(rodapeProduto, "ppDBCalc6", "PESO_DATA_PRODUCAO", {178.33, 0.53, 19.05, 3.7}, arial(9, true), kFormatoPeso,
         &produto);

    report::Band& rodapeTipo = banda(tipo.Footer(), "ppGroupFooterBand4", 7.94);
    linha(rodapeTipo, "ppLine17", {107.42, 1.06, 89.96, 0.27}, Line::Position::Top);
    // Despite the caption, this is the total of one kind within its conservation type; the total
    // over everything is in the summary band.
    rotulo(rodapeTipo, "ppLabel42", "Total Geral:", {107.42, 1.59, 17.73, 3.7}, arial(9, true), Alignment::Right);
    // Same column as the product total but reset by the outer group, so products totalling 25 and
    // 5 print 30 here.
    soma(rodapeTipo, "ppDBCalc7", "TOTAL_CAIXAS", {130.18, 1.59, 19.05, 3.7}, arial(9, true), kFormatoQuantidade, &tipo);
    soma(rodapeTipo, "ppDBCalc8", "PESO_DATA_PRODUCAO", {178.33, 1.59, 19.05, 3.7}, arial(9, true), kFormatoPeso,
         &tipo);
    // The rule closes the band exactly: 7.67 + 0.27 = 7.94 mm, the band's height. A change to one
    // needs a change to the other.
    linha(rodapeTipo, "ppLine19", {0, 7.67, 197.3, 0.27}, Line::Position::Bottom);

    report::Band& s = r.addSummary(QStringLiteral("ppSummaryBand2"), 92.08);
    ppSummaryBand2 = &s;
    s.Stretch = true;
    // Here the region ends at 9.26 + 7.14 = 16.4 mm, so again most of the designed height can be
    // given up.
    s.ShrinkToContent = true;
    rotulo(s, "ppLabel30", "Total - Tipo Embalagem:", {2.12, 0, 38.1, 3.88}, tahoma(9, true));
    // No reset group is passed, so the totals run over all conservation types, kinds and products
    // of the sub-report.
    soma(s, "ppDBCalc3", "TOTAL_CAIXAS", {124.35, 0, 24.87, 3.7}, tahoma(9, true), kFormatoQuantidade);
    soma(s, "ppDBCalc4", "PESO_DATA_PRODUCAO", {174.89, 0, 22.49, 3.7}, tahoma(9, true), kFormatoPeso);
    // These repeat the references of the loading-place summary with components of their own, again
    // read from Relatorio. A change to one set, such as hiding it, does not reach the other.
    ppLabel90 = &rotulo(s, "ppLabel90", "Invoice:", {3.63, 5.56, 11.98, 3.81}, arial(9, true), Alignment::Right);
    ppDBText90 = &campo(s, "ppDBText90", Relatorio, "NUMERO_INVOICE", {16.93, 5.56, 31.48, 3.7}, arial(9));
    ppLabel34 = &rotulo(s, "ppLabel34", "Ordem Venda:", {73.8, 5.56, 21.72, 3.81}, arial(9, true), Alignment::Right);
    ppDBText34 = &campo(s, "ppDBText34", Relatorio, "ID_ORDEM_VENDA", {96.84, 5.56, 29.9, 3.7}, arial(9));
    ppLabel35 = &rotulo(s, "ppLabel35", "Container:", {147.37, 5.56, 15.88, 3.81}, arial(9, true), Alignment::Right);
    ppDBText35 = &campo(s, "ppDBText35", Relatorio, "NUMERO_CONTAINER", {164.57, 5.56, 29.37, 3.7}, arial(9));
    ppObservacaoResumoData = &regiao(s, "ppObservacaoResumoData", {0, 9.26, 197.3, 7.14});
    // As in the other summary, the memo belongs to the region but is placed from the top of the
    // band: 10.58 to 15.08 mm, inside the region's 9.26 to 16.4 mm. The remarks come from this
    // summary's own pipeline.
    ppDBMemo2 = &memo(*ppObservacaoResumoData, "ppDBMemo2", dados, "OBSERVACAO", {2.65, 10.58, 191.56, 4.5}, arial(9));
}

// Lays out a plain list on ppResumoAbate, without groups or sums and with no component kept in a
// member, so the whole look of this sub-report is settled here. Its fixed texts are mostly
// Spanish, unlike those of the other two summaries.
void Rpt_Romaneio_Carregamento::montaResumoAbate(report::SubReport& resumo)
{
    report::ReportBody& r = resumo.Report();
    r.DataPipeline = &ppResumoAbate;

    // The column headings sit in the title band, so they print once at the start of the list, not
    // once per group as in the other summaries.
    report::Band& titulo = r.addTitle(QStringLiteral("ppTitleBand3"), 6.08);
    rotulo(titulo, "ppLabel53", "Fecha Prod.", {1.59, 0.79, 21.96, 4.5}, arial(10, true));
    rotulo(titulo, "ppLabel54", "Lote", {28.31, 0.79, 7.41, 4.5}, arial(10, true));
    rotulo(titulo, "ppLabel55", "Fecha Faena", {39.95, 0.79, 21.96, 4.5}, arial(10, true));
    rotulo(titulo, "ppLabel56", "Origem", {66.41, 0.79, 12.7, 4.5}, arial(10, true));
    linha(titulo, "ppLine21", {0, 5.29, 118.8, 0.79}, Line::Position::Top);

    report::Band& detalhe = r.addDetail(QStringLiteral("ppDetailBand4"), 3.97);
    campo(detalhe, "ppDBText57", ppResumoAbate, "DATA_PRODUCAO", {1.59, 0.27, 18.79, 3.44}, arial(9));
    // The lot number ends at 26.19 + 9.53 = 35.72 mm, under the end of its heading at 28.31 + 7.41
    // = 35.72 mm.
    campo(detalhe, "ppDBText58", ppResumoAbate, "NUMERO_LOTE", {26.19, 0.27, 9.53, 3.44}, arial(9), Alignment::Right);
    campo(detalhe, "ppDBText59", ppResumoAbate, "DATA_ABATE", {39.95, 0.27, 21.96, 3.44}, arial(9));
    campo(detalhe, "ppDBText60", ppResumoAbate, "ORIGEM", {66.41, 0.27, 52.65, 3.44}, arial(9));

    report::Band& s = r.addSummary(QStringLiteral("ppSummaryBand3"), 6.88);
    rotulo(s, "ppLabel57", "Fecha vencimiento desde:.", {1.59, 1.32, 39.16, 4.23}, arial(9));
    // Both validity limits are plain fields: nothing here works out a minimum or maximum, so the
    // query must already supply them on the row that is current when the summary prints.
    campo(s, "ppDBText61", ppResumoAbate, "menor_data_validade", {41.54, 1.32, 20.64, 4.23}, arial(9));
    rotulo(s, "ppLabel58", "hasta:", {63.77, 1.32, 9.53, 4.23}, arial(9));
    campo(s, "ppDBText62", ppResumoAbate, "maior_data_validade", {73.82, 1.32, 20.9, 4.23}, arial(9));
}
