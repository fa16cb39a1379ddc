#pragma once

#include "db/Query.h"
#include "report/BuilderReport.h"
#include "report/QueryPipeline.h"

namespace report {
class Calc;
class CheckBox;
class DBText;
class Image;
class Label;
class Memo;
class Region;
class Shape;
class SubReport;
}  // namespace report

class TF_Rel_Expedicao;

/// The graphic loading manifest ("Expedição - Romaneio"): per load, loading place and packing type
/// the orders in loading sequence with their items, then the product summary of the packing type
/// and, for companies of country 5860, the slaughter lots of the load. It reads the manifest form's
/// query Q_Relatorio and options; the form owns it and previews it.
class Rpt_Romaneio_Carregamento : public report::BuilderReport {
public:
    explicit Rpt_Romaneio_Carregamento(TF_Rel_Expedicao& form);
    ~Rpt_Romaneio_Carregamento() override;

    // The summary queries, reopened at every packing type; the dot-matrix manifest uses the first.
    db::Query Q_ResumoLocalEmbarque;
    db::Query Q_ResumoDataProducao;
    db::Query Q_ResumoAbate;

    report::QueryPipeline Relatorio;
    report::QueryPipeline ResumoLocalEmbarque;
    report::QueryPipeline ppBDEResumoDataProducao;
    report::QueryPipeline ppResumoAbate;

    report::Band* ppHeaderBand1 = nullptr;
    report::Band* ppDetailBand1 = nullptr;
    report::Band* ppFooterBand1 = nullptr;
    report::Group* ppGroup2 = nullptr;  // load
    report::Group* ppGroup1 = nullptr;  // loading place
    report::Group* ppGroup7 = nullptr;  // packing type
    report::Group* ppGroup8 = nullptr;  // order

    // Page header.
    report::Image* ppImage1 = nullptr;
    report::Label* ppLabel16 = nullptr;
    report::Label* rLbData = nullptr;
    report::CheckBox* rchkNaoExpedidos = nullptr;
    report::CheckBox* rchkExpedidos = nullptr;
    report::CheckBox* rcbxResumoLinha = nullptr;
    report::CheckBox* rchkOrdenarResumo = nullptr;
    report::CheckBox* rchkPreferenciasLinha = nullptr;
    report::CheckBox* rchkObsPedido = nullptr;
    // Detail and page footer.
    report::Shape* sDescricao = nullptr;
    report::DBText* dbDescricaoProduto = nullptr;
    report::DBText* dbDias = nullptr;
    report::Memo* dbSIF = nullptr;
    report::Label* ppUser = nullptr;
    // Load footer.
    report::SubReport* SRResumoAbate = nullptr;
    report::Label* lbnDiasMaximo = nullptr;
    // Loading-place header.
    report::Label* ppLabel7 = nullptr;
    report::Region* ppRegion2 = nullptr;
    report::Label* ppLabel18 = nullptr;
    report::Label* ppLabel20 = nullptr;
    report::Label* ppLabel26 = nullptr;
    report::DBText* ppDBText24 = nullptr;
    report::DBText* ppDBText25 = nullptr;
    report::DBText* ppDBText26 = nullptr;
    report::Shape* sCabecalho = nullptr;
    report::Label* lbDias = nullptr;
    report::Label* lbSIF = nullptr;
    // Packing-type footer.
    report::SubReport* ppSRResumoRomaneioExpedido = nullptr;
    report::SubReport* ppSRResumoRomaneio = nullptr;
    // Order header.
    report::DBText* ppDBText11 = nullptr;
    report::Label* ppLblNota = nullptr;
    report::DBText* ppEdtNota = nullptr;
    report::Memo* ppOBSPedido = nullptr;
    report::Label* pplblPedidoOBS = nullptr;

    // The loading-place summary (ppSRResumoRomaneioExpedido).
    report::Band* ppSummaryBand1 = nullptr;
    report::Label* ppLabel27 = nullptr;
    report::Label* ppLabel28 = nullptr;
    report::Label* ppLabel29 = nullptr;
    report::DBText* ppDBText27 = nullptr;
    report::DBText* ppDBText28 = nullptr;
    report::DBText* ppDBText29 = nullptr;
    report::Region* ppObservacaoResumoLocal = nullptr;
    report::Memo* ppDBMemo1 = nullptr;
    // The production-date summary (ppSRResumoRomaneio).
    report::Label* ppLblDataProducao = nullptr;
    report::Label* ppLblDataValidade = nullptr;
    report::DBText* ppDBTextDataProducao = nullptr;
    report::DBText* ppDBTextDataValidade = nullptr;
    report::Band* ppSummaryBand2 = nullptr;
    report::Label* ppLabel90 = nullptr;
    report::Label* ppLabel34 = nullptr;
    report::Label* ppLabel35 = nullptr;
    report::DBText* ppDBText90 = nullptr;
    report::DBText* ppDBText34 = nullptr;
    report::DBText* ppDBText35 = nullptr;
    report::Region* ppObservacaoResumoData = nullptr;
    report::Memo* ppDBMemo2 = nullptr;

    void ppRpt_Romaneio_CarregamentoBeforePrint(report::Report& Sender, bool& PrintReport);
    void ppHeaderBand1BeforePrint(report::Band& Sender);
    void ppGroupHeaderBand1BeforePrint(report::Band& Sender);
    void ppGroupHeaderBand8BeforePrint(report::Band& Sender);
    void ppDBText11Print(report::Component& Sender);
    void ppGroupFooterBand7BeforePrint(report::Band& Sender);
    void ppGroupFooterBand2BeforePrint(report::Band& Sender);
    /// The summary bands of both product summaries.
    void ppSummaryBand1BeforePrint(report::Band& Sender);

private:
    void montaCabecalhoPagina();
    void montaDetalhe();
    void montaRodapePagina();
    void montaCarga();
    void montaLocalEmbarque();
    void montaTipoEmbalagem();
    void montaPedido();
    void montaResumoLocalEmbarque(report::SubReport& resumo);
    void montaResumoDataProducao(report::SubReport& resumo);
    void montaResumoAbate(report::SubReport& resumo);
    void ligaEventos();

    void carregaLogotipo();
    void contaPEPSEPedidoExpedido();
    void mostraObservacaoPedido();

    TF_Rel_Expedicao& form_;
};
