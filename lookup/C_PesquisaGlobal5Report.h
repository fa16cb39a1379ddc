#pragma once

#include "lookup/CondicaoPesquisa.h"
#include "lookup/TParametrosPesquisa.h"

#include "vcl/Form.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFrame;

namespace cx {
class GridTableView;
struct CustomDrawCell;
}

namespace db {
class DataSource;
class Query;
}

namespace vcl {
class CheckBox;
class ComboBox;
class Edit;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class SpeedButton;
class ToolBar;
}

/// The search dialog of the report filters: the user searches like in variant 5 of the field
/// search (one hit confirms), may filter active and inactive rows when the statement has an
/// active flag (inactive rows shown in red), and in multi-selection mode ticks any number of rows.
/// The caller fills parametrosPesquisa and calls Open, which returns the chosen keys; the
/// parameters are reset after every use. Ticks are edits of the fetched rows only.
class TF_PesquisaGlobal5Report : public vcl::Form {
public:
    /// Hidden, with the window's controls and handlers bound; owned by owner.
    explicit TF_PesquisaGlobal5Report(vcl::Application& owner);
    ~TF_PesquisaGlobal5Report() override;

    vcl::Panel* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    vcl::Panel* Panel_TopToolBar = nullptr;
    vcl::ToolBar* ToolBar2 = nullptr;
    vcl::SpeedButton* B_OK = nullptr;
    vcl::SpeedButton* B_Cancela = nullptr;
    vcl::Panel* Panel2 = nullptr;
    vcl::SpeedButton* B_Localiza = nullptr;
    vcl::Panel* Panel1 = nullptr;
    vcl::Panel* Panel3 = nullptr;
    vcl::RadioButton* RadioMaiuscula = nullptr;
    vcl::RadioButton* RadioMinuscula = nullptr;
    vcl::RadioButton* RadioIdentico = nullptr;
    vcl::Panel* Panel4 = nullptr;
    vcl::Panel* Panel5 = nullptr;
    vcl::ComboBox* ComboBox1 = nullptr;
    vcl::ComboBox* ComboBox2 = nullptr;
    vcl::Edit* Word_Search = nullptr;
    vcl::Panel* pnlAtivo = nullptr;
    vcl::CheckBox* chkAtivos = nullptr;
    vcl::CheckBox* chkInativos = nullptr;
    vcl::Panel* pnlMultiplasSelecao = nullptr;
    vcl::SpeedButton* b_SelecionarTodos = nullptr;
    vcl::SpeedButton* b_DesmarcarTodos = nullptr;
    vcl::SpeedButton* b_InverterSelecao = nullptr;
    /// The view of the grid; its column 0 is grdColunSelecionado, 1 to 9 the data columns,
    /// 10 grdAtivo.
    cx::GridTableView* cxGrid1DBTableView1 = nullptr;
    vcl::PopupMenu* PopupMenu1 = nullptr;
    vcl::MenuItem* Pesquisar1 = nullptr;
    vcl::MenuItem* N1 = nullptr;
    vcl::MenuItem* OK1 = nullptr;
    vcl::MenuItem* Cancela1 = nullptr;
    vcl::PopupMenu* PopupMenu2 = nullptr;
    vcl::MenuItem* Localizar1 = nullptr;
    const std::unique_ptr<db::Query> Query;
    const std::unique_ptr<db::DataSource> DataSource1;

    /// The parameters of the next Open.
    TParametrosPesquisa parametrosPesquisa;

    /// Shows the dialog modally on parametrosPesquisa. Confirmed: the returned field's values as
    /// texts (Null as ""): of every ticked row in row order in multi-selection mode (of the only
    /// row when there is one), of the row under the cursor otherwise. Cancelled or closed: none.
    /// A failure is swallowed without a message and gives what was gathered until then (none
    /// before the dialog was shown). The parameters are reset in every case.
    std::optional<QStringList> Open();

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    /// The search; see the class. Exactly one row found confirms, two or more leave the cursor on
    /// the first row and end in a silent abort.
    void B_LocalizaClick(QObject* Sender);
    /// Searches, then moves the focus to the grid.
    void Localizar1Click(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void chkAtivosClick(QObject* Sender);
    void chkInativosClick(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    /// Ticks the current row in multi-selection mode, then confirms; nothing on an empty result.
    void cxGrid1DBTableView1DblClick(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    /// The rows sorted by the clicked column, ascending, the ticked rows still ticked.
    void cxGrid1DBTableView1TitleClick(QObject* Sender, int Column);
    /// The current row white on dark blue; other rows red when inactive, black otherwise.
    void cxGrid1DBTableView1CustomDrawCell(QObject* Sender, cx::CustomDrawCell& ACanvas);

    /// Resets parametrosPesquisa.
    void LimpaParametros();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The caller's statement inside the outer select and the marker lines.
    void MontaSql();
    // The search's statement: MontaSql, the panel's condition, the active rows, the order of
    // the last title click. False, after saying why, when no situation is ticked.
    bool MontaPesquisa();
    // Sets SEL of every row to what novo makes of it, keeping the current row.
    void Marca(const std::function<int(int)>& novo);
    void ajusta();

    // The field of the last title click of this use; empty for the statement's own order.
    QString ordem_;
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
