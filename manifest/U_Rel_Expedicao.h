#pragma once

#include "frame/C_Print_Form.h"
#include "rtl/DateTime.h"
#include "vcl/GlobalPrinter.h"

#include <QString>

#include <memory>
#include <utility>

class QPainter;
class QRect;

class Rpt_Romaneio_Carregamento;

namespace db {
class DataSource;
class Query;
}

namespace rd {
class TextPrinter;
}

namespace vcl {
class CheckBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class Label;
class Panel;
class SpeedButton;
}

/// The loading-manifest window ("Romaneio para Carregamento"): the clerk picks a company, a date
/// range and whether sealed ("Expedidos") or unsealed ("Não Expedidos") loads are listed,
/// selects loads in the grid and previews or prints their manifest. The report reads the
/// options and the texts of the company and the dates from the controls below.
class TF_Rel_Expedicao : public TF_Print_Form {
public:
    /// Hidden, with the window's controls, queries and handlers; owned by owner.
    explicit TF_Rel_Expedicao(vcl::Application& owner);
    ~TF_Rel_Expedicao() override;

    vcl::Panel* Panel1 = nullptr;
    vcl::Label* Label1 = nullptr;
    vcl::DBLookupComboBox* combo_empresas = nullptr;
    vcl::Label* Label2 = nullptr;
    vcl::DateEdit* UlmarDateTimeEdit1 = nullptr;
    vcl::Label* Label3 = nullptr;
    vcl::DateEdit* UlmarDateTimeEdit2 = nullptr;
    vcl::SpeedButton* b_executa = nullptr;
    vcl::CheckBox* CheckBox1 = nullptr;
    vcl::CheckBox* CheckBox2 = nullptr;
    vcl::CheckBox* cbxResumoLinha = nullptr;
    vcl::CheckBox* chkOrdenarResumo = nullptr;
    vcl::CheckBox* chkPreferenciasLinha = nullptr;
    vcl::CheckBox* CHK_ImprimirPorPedido = nullptr;
    vcl::DBGrid* DBGrid1 = nullptr;
    vcl::SpeedButton* b_seleciona = nullptr;
    vcl::SpeedButton* SpeedButton1 = nullptr;
    /// The dot-matrix printer of the "&Matricial" manifest: Epson, accents transliterated,
    /// no preview (Fechar prints to the chosen printer or file).
    rd::TextPrinter* RDprint1 = nullptr;

    /// The companies the database user may see: CODIGO_EMPRESA and the text "( 1) NAME".
    const std::unique_ptr<db::Query> Q_Empresa;
    const std::unique_ptr<db::DataSource> DS_Empresa;
    /// The load list of the grid; parameters CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL.
    const std::unique_ptr<db::Query> Q_Romaneio;
    const std::unique_ptr<db::DataSource> DS_Romaneio;
    /// The manifest: one row per order item of the loads listed under key 0 of the scratch table.
    const std::unique_ptr<db::Query> Q_Relatorio;
    const std::unique_ptr<Rpt_Romaneio_Carregamento> ppRpt_Romaneio_Carregamento;

    /// The numbers of the loads of the last print, in grid order, joined by ",".
    QString clausula_in;
    /// Set and read by the manifest report while it prints.
    double habilitaPEPS = 0;
    double pedidoExpedido = 0;

    /// Show: lists the user's companies on the session's current one, sets both dates to today,
    /// lists the day's loads and shows the preference option only when some product line has a
    /// loading place or PEPS.
    void FormShow(QObject* Sender);
    /// Lists the loads of the chosen company with the filter of the last refresh.
    void combo_empresasClick(QObject* Sender);
    /// Lists the loads again from the design text, filtered by the two shipping boxes; with
    /// neither ticked the list stays closed.
    void b_executaClick(QObject* Sender);
    /// Selected rows in white, sealed loads in red, loads with nothing shipped in black.
    void DBGrid1DrawColumnCell(QObject* Sender, QPainter& Canvas, const QRect& Rect, int Row, int Column, bool Selected);
    /// Selects every row of the list.
    void b_selecionaClick(QObject* Sender);
    /// Both buttons: writes the selected loads to clausula_in and key 0 of the scratch table,
    /// computes the shipping stock, opens the manifest and previews it. B_Imprime asks for the
    /// printer first. With two or more loads the shipping summary follows.
    void B_ImprimeClick(QObject* Sender);
    /// "&Matricial": the manifest of the selected loads in text mode, 80 columns by 66 lines on
    /// continuous forms, through RDprint1 and without a print dialog; every load of the manifest
    /// once, in its order, each loading place with its summary, one footer per page.
    void SpeedButton1Click(QObject* Sender);
    /// Destroys every stock preview window of report pages (class "TQRStandardPreview") of the
    /// window's application, the last first.
    void QRDestroi();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The design text of Q_Romaneio, taken when the window is shown.
    QString sql_original;
    /// The design text of Q_Relatorio, taken when the window is shown.
    QString TextoSQL;
    /// The dates of the last refresh.
    std::pair<rtl::TDateTime, rtl::TDateTime> datasListadas{-1, -1};

    void montaFiltros();
    void montaGrade();
    void posiciona();
    void defineParametros();
    /// A date left with another value than the list was made for lists again, as the refresh
    /// button does; the focus stays where the clerk moved it.
    void dataSaiu(QObject* Sender);
    bool linhasComPreferencias();
    /// Clears the last selection; without a selected row, says so and aborts.
    void exigeSelecao();
    void coletaSelecao();
    void calculaEstoque();
    void abreRelatorio();
    /// The manifest's design text with the order of loads, loading places, packing types,
    /// loading positions and orders; closed.
    void ordenaRelatorio();
    /// An open manifest without rows: says so, closes it and aborts.
    void exigeRelatorio();
    void visualiza();
    /// With two or more loads selected, the shipping summary of clausula_in: previewed for
    /// B_Visualiza, otherwise printed on impressora (the print dialog's choice) in its copies.
    void imprimeResumo(QObject* Sender, const vcl::GlobalPrinter& impressora);
};

/// The window ex_rel_expedicao made last (it sets it each time); the library frees a modal one
/// after use, a modeless one stays open and is the user's to close.
extern TF_Rel_Expedicao* F_Rel_Expedicao;
