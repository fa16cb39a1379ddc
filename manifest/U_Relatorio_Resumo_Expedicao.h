#pragma once

#include "frame/U_Relatorio_Default.h"

#include "db/Query.h"
#include "report/QueryPipeline.h"

#include <QString>

namespace report {
class Band;
class Label;
class Line;
class Memo;
class SubDetail;
}  // namespace report

/// The shipping summary ("Resumo por Produto") of several loads taken together: units and
/// kilograms per product, boxes and pieces apart, beside those under the clients' restrictions,
/// then the products' grand total; optionally the same totals per product line with their grand
/// total. The manifest window makes it for one print, prepares it with the loads it printed,
/// previews or prints it and frees it.
class TF_Relatorio_Resumo_Expedicao : public TF_Relatorio_Default {
public:
    /// owner: the application the preview window opens in.
    explicit TF_Relatorio_Resumo_Expedicao(vcl::Application& owner);
    ~TF_Relatorio_Resumo_Expedicao() override;

    /// Boxes and pieces per product, with the restriction columns and the totals over all rows.
    db::Query Q_ProdutoCaixa;
    db::Query Q_ProdutoPeca;
    /// Boxes and pieces per product line, with the totals over all rows.
    db::Query Q_LinhaCaixa;
    db::Query Q_LinhaPeca;

    report::Band* QRBand8 = nullptr;  ///< title
    report::Band* QRBand6 = nullptr;  ///< detail: prints once and carries the four sections
    report::Band* GroupHeaderBand1 = nullptr;
    report::SubDetail* QRSubDetail2 = nullptr;  ///< boxes by product
    report::Band* QRBand1 = nullptr;
    report::Band* QRBand5 = nullptr;
    report::SubDetail* QRSubDetail3 = nullptr;  ///< pieces by product
    report::Band* QRBand3 = nullptr;
    report::Band* QRChildBand2 = nullptr;  ///< products grand total
    report::Band* GroupHeaderBand2 = nullptr;
    report::SubDetail* QRSubDetail1 = nullptr;  ///< boxes by product line
    report::Band* QRBand10 = nullptr;
    report::Band* GroupHeaderBand3 = nullptr;
    report::SubDetail* QRSubDetail4 = nullptr;  ///< pieces by product line
    report::Band* QRBand9 = nullptr;
    report::Band* QRChildBand1 = nullptr;  ///< lines grand total

    report::Label* QRLabel3 = nullptr;
    report::Memo* QRMemo1 = nullptr;
    report::Label* QRLabel13 = nullptr;
    report::Label* QRLabel14 = nullptr;
    report::Label* QRLabel16 = nullptr;
    report::Label* QRLabel30 = nullptr;
    report::Line* QRShape6 = nullptr;
    report::Label* QR_QuantidadeGeral = nullptr;
    report::Label* QR_PesoGeral = nullptr;
    report::Label* QR_QuantidadeGeralRestricao = nullptr;
    report::Label* QR_PesoGeralRestricao = nullptr;
    report::Label* QR_QuantidadeGeral2 = nullptr;
    report::Label* QR_PesoGeral2 = nullptr;

    /// Opens the product queries for the loads clausula_in lists (numbers joined by ","), and
    /// the line queries too when resumoLinha; each grand total follows the last section of its
    /// kind that has rows. Throws rtl::Exception, before any statement runs, when clausula_in is
    /// not such a list; database errors come through.
    void Prepara(const QString& clausula_in, bool resumoLinha);

    /// Lists the loads in the title, once per page object.
    void QRBand8BeforePrint(report::Band& Sender);
    /// Reopens the product queries for their sections and shrinks the boxes header to a strip
    /// when there are no boxes.
    void QRBand6AfterPrint(report::Band& Sender, bool BandPrinted);
    /// Quantities and weights of boxes and pieces added, with and without restrictions.
    void QRChildBand2BeforePrint(report::Band& Sender);
    /// Quantities and weights of the lines' boxes and pieces added.
    void QRChildBand1BeforePrint(report::Band& Sender);

private:
    void montaTitulo();
    void montaProdutoCaixa();
    void montaProdutoPeca();
    void montaTotalProdutos();
    void montaLinhaCaixa();
    void montaLinhaPeca();
    void montaTotalLinhas();
    /// The filter of the loads that replaces the marker line of the statements.
    QString filtro() const;
    /// Closes query, sets it to its design text with the loads written in, opens it.
    void abre(db::Query& query);

    /// The loads of the last preparation, as the title lists them.
    QString clausula_in_;

    report::QueryPipeline ProdutoCaixa;
    report::QueryPipeline ProdutoPeca;
    report::QueryPipeline LinhaCaixa;
    report::QueryPipeline LinhaPeca;
};

/// The summary page while the manifest window prints it; empty otherwise.
extern TF_Relatorio_Resumo_Expedicao* F_Relatorio_Resumo_Expedicao;
