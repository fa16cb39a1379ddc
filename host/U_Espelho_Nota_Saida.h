#pragma once

#include "frame/C_Print_Form.h"
#include "host/LayoutEspelho.h"

#include <QString>

#include <vector>

class QDateEdit;
namespace db { class DataSource; class Query; }
namespace rd { class TextPrinter; }
namespace vcl { class CheckBox; class ComboBox; class DBGrid; class Edit; class SpeedButton; }

/// The host's invoice-mirror window ("Impressão do Espelho das Notas de Saída"). The host owns
/// it; the plug-in's mirror layouts are built from this same declaration and reach the members
/// below through the pointer the host lends them. Keep the members in this order: the plug-in
/// relies on their places.
class TF_Espelho_Nota_Saida : public TF_Print_Form {
public:
    /// Hidden, owned by owner; its queries run on the database named databaseName.
    TF_Espelho_Nota_Saida(vcl::Application& owner, const QString& databaseName);
    ~TF_Espelho_Nota_Saida() override;

    /// Sales parameters of the company: parameter CODIGO_EMPRESA.
    db::Query* Q_Parametros = nullptr;
    /// The text printer of the mirrors: 72 lines of 170 columns, 6 lines and 20 characters per
    /// inch unless a layout writes its own grid.
    rd::TextPrinter* RDprint = nullptr;
    /// Invoice headers; its statement is SQLNotaBase completed by the layouts.
    db::Query* Q_Imprime_Nota = nullptr;
    /// Items of the invoice being printed; statement copied from one of the next two.
    db::Query* Q_Item_Nota = nullptr;
    /// Item statement for invoices billed from orders (ORIGEM "A"): parameter sequencial_nota_saida.
    db::Query* Q_Item_Nota_MetodoC = nullptr;
    /// Group observations of the invoice; statement copied from one of the two below.
    db::Query* Q_Observacao = nullptr;
    /// Open on the invoices under key 1: column quantidade, the marchant clients among them.
    db::Query* Q_VerificaMarchant = nullptr;
    /// Open on the invoices under key 1: column Quantidade, the distribution clients among them.
    db::Query* Q_VerificaDistribuicao = nullptr;
    /// Observation statement for marchant and distribution sales.
    db::Query* Q_ObservacaoMarchant = nullptr;
    /// Observation statement for every other sale.
    db::Query* Q_Observacao_MetodoC = nullptr;
    /// Freight-table row: parameters sequencial_nota_saida and TIPO_FRETE.
    db::Query* Q_Frete = nullptr;
    /// Weighed net weight: parameter sequencial_nota_saida.
    db::Query* Q_PesoNota = nullptr;
    /// States of the company and of the invoice: parameters codigo_empresa, sequencial_nota_saida.
    db::Query* Q_PesquisaEmpresa = nullptr;
    /// State of the invoice: parameter sequencial_nota_saida.
    db::Query* Q_Nota_Farinha = nullptr;
    /// ICMS summary of the invoice: parameter Sequencial_nota_saida.
    db::Query* Q_Resumo = nullptr;

    /// Item statement for every invoice not billed from orders.
    db::Query* Q_Item_Nota_Servico = nullptr;
    /// Open on the invoices under key 1: the freight-type code of each.
    db::Query* DadosTipoFrete = nullptr;
    /// The invoice statement up to inside its WHERE clause, so that conditions follow with AND.
    QString SQLNotaBase;
    /// Control number the Quintaro mirror prints.
    double NumeroControle = 0;

    // The host's own part of the window, below the members the plug-in reads: none of it is
    // part of the shared declaration's contract, so it may change freely.

    /// Issue dates of the invoice list, both days included; the last 30 days at first.
    QDateEdit* E_DataInicial = nullptr;
    QDateEdit* E_DataFinal = nullptr;
    /// Part of the client's trade or company name, in any case; empty lists every client.
    vcl::Edit* E_Cliente = nullptr;
    /// Lists the invoices of the filter again.
    vcl::SpeedButton* B_Pesquisa = nullptr;
    /// The session's company's issued invoices within the filter (ListaNotas.sql).
    db::Query* Q_ListaNotas = nullptr;
    db::DataSource* DS_ListaNotas = nullptr;
    /// The invoice list; the clerk selects the invoices to print with Ctrl and Shift clicks.
    vcl::DBGrid* DBGrid1 = nullptr;
    /// The layout to print in: the names of the layouts given to SetLayouts, in that order.
    vcl::ComboBox* CB_Layout = nullptr;
    /// Checked: the mirrors open in the text printer's preview instead of printing.
    vcl::CheckBox* CB_Visualiza = nullptr;

    /// The layouts offered in CB_Layout (the first one chosen).
    void SetLayouts(std::vector<LayoutEspelho> layouts);
    /// Show: the base form's rights check, then the invoice list.
    void FormShow(QObject* Sender);
    /// Lists the invoices of the session's current company that match the filter.
    void B_PesquisaClick(QObject* Sender);
    /// Prints the selected invoices in the chosen layout, previewed when CB_Visualiza is
    /// checked. Nothing selected: a message, and no layout is called.
    void B_ImprimeClick(QObject* Sender);
    /// What the host does before a layout's entry point, then the call: writes notas (internal
    /// numbers SEQUENCIAL_NOTA_SAIDA) under key 1 of ZEMAR.CLAUSULA_IN in this order, opens
    /// Q_VerificaMarchant, Q_VerificaDistribuicao, DadosTipoFrete and Q_Parametros (the
    /// session's company) on their first row, sets NumeroControle to the lowest invoice number
    /// among them, and calls layout's entry point with the address of a variable that
    /// references this window. Database errors and the entry point's errors propagate.
    void ImprimeNotas(const std::vector<qint64>& notas, const LayoutEspelho& layout);

private:
    std::vector<qint64> NotasSelecionadas();
    int EmpresaDaSessao();
    void EscreveChave1(const std::vector<qint64>& notas);
    void PosicionaTipoFrete();
    void MontaTela();

    QString NomeBanco;
    std::vector<LayoutEspelho> Layouts;
};
