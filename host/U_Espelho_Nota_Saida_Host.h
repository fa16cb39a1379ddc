#pragma once

#include "contract/LayoutEspelho.h"
#include "contract/PedidoPesquisa.h"
#include "contract/U_Espelho_Nota_Saida.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDateEdit;
namespace db { class DataSource; class Query; }
namespace vcl {
class CheckBox;
class ComboBox;
class DBGrid;
class Edit;
class MenuItem;
class PopupMenu;
class SpeedButton;
class ToolBar;
}

/// The host's invoice-mirror window ("Impressão do Espelho das Notas de Saída"): the shared
/// window with the statements of the host's queries, and the host's own part, free to change:
/// the invoice list with its filter, the layout choice, the preview switch and the tool bar
/// ("&Imprime", Ctrl+P; "&Sair", Esc). Printing follows the user's right to print on the window.
class TF_Espelho_Nota_Saida_Host : public TF_Espelho_Nota_Saida {
public:
    /// Hidden, owned by owner; its queries run on the database named databaseName.
    TF_Espelho_Nota_Saida_Host(vcl::Application& owner, const QString& databaseName);
    ~TF_Espelho_Nota_Saida_Host() override;

    vcl::ToolBar* ToolBar1 = nullptr;
    vcl::SpeedButton* B_Imprime = nullptr;
    vcl::SpeedButton* B_Sair = nullptr;
    vcl::PopupMenu* PopupMenu1 = nullptr;
    vcl::MenuItem* Imprime1 = nullptr;
    vcl::MenuItem* Sair1 = nullptr;
    /// Issue dates of the invoice list, both days included; the last 30 days at first.
    QDateEdit* E_DataInicial = nullptr;
    QDateEdit* E_DataFinal = nullptr;
    /// Part of the client's trade or company name, in any case; empty lists every client. It
    /// has the focus when the window opens.
    /// Enter lists the invoices again.
    vcl::Edit* E_Cliente = nullptr;
    /// Lists the invoices of the filter again.
    vcl::SpeedButton* B_Pesquisa = nullptr;
    /// Beside the client filter, and F3: picks the client in the plug-in's search dialog.
    vcl::SpeedButton* B_PesquisaCliente = nullptr;
    vcl::MenuItem* PesquisaCliente1 = nullptr;
    /// How the window reaches the plug-in's search dialogs (its ex_pesquisa); empty: no search.
    std::function<void(PedidoPesquisa*)> Pesquisa;
    /// The session's company's issued invoices within the filter (ListaNotas.sql).
    std::unique_ptr<db::Query> Q_ListaNotas;
    std::unique_ptr<db::DataSource> DS_ListaNotas;
    /// The invoice list; the clerk selects the invoices to print with Ctrl and Shift clicks.
    vcl::DBGrid* DBGrid1 = nullptr;
    /// The layout to print in: the names of the layouts given to SetLayouts, in that order.
    vcl::ComboBox* CB_Layout = nullptr;
    /// Checked: the mirrors open in the text printer's preview instead of printing.
    vcl::CheckBox* CB_Visualiza = nullptr;

    /// The layouts offered in CB_Layout (the first one chosen).
    void SetLayouts(std::vector<LayoutEspelho> layouts);
    /// Show: B_Imprime follows the user's right to print on this window, then the invoice list.
    void FormShow(QObject* Sender);
    /// Lists the invoices of the session's current company that match the filter.
    void B_PesquisaClick(QObject* Sender);
    /// Opens the client search (variant 5 over the clients); a chosen client's trade name
    /// becomes the filter and the invoices are listed again. Cancelled: nothing changes.
    void B_PesquisaClienteClick(QObject* Sender);
    /// Prints the selected invoices in the chosen layout, previewed when CB_Visualiza is
    /// checked. Nothing selected: a message, and no layout is called. A click while a print
    /// still runs (its preview is open) is refused silently.
    void B_ImprimeClick(QObject* Sender);
    /// Closes the window.
    void B_SairClick(QObject* Sender);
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
    bool PodeImprimir();
    void EscreveChave1(const std::vector<qint64>& notas);
    void PosicionaTipoFrete();
    void DaComandos();
    void MontaTela();

    QString NomeBanco;
    std::vector<LayoutEspelho> Layouts;
    bool Imprimindo = false;
};
