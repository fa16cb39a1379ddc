#pragma once

#include "vcl/Form.h"

#include "rtl/Variant.h"

#include <memory>
#include <vector>

class QFrame;

namespace db {
class DataSource;
class Query;
}

namespace vcl {
class DBGrid;
class Edit;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class SpeedButton;
class ToolBar;
}

/// The search dialog over a statement the caller supplies whole: the statement compares a column
/// by LIKE with the string parameter "WordSearch", which the dialog fills with an upper-case
/// pattern from the typed word and the chosen mode (contains, starts with, ends with). A click
/// on a column title sorts by that column, ascending, then descending on the next click.
///
/// The caller fills Query's statement, sets ResultField and WordSearch, and calls Open.
class TF_PesquisaGlobal : public vcl::Form {
public:
    /// Hidden, with the window's controls and handlers bound; owned by owner.
    explicit TF_PesquisaGlobal(vcl::Application& owner);
    ~TF_PesquisaGlobal() override;

    vcl::Panel* Panel_ToolBar = nullptr;
    vcl::Panel* Panel_TopToolBar = nullptr;
    vcl::ToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    vcl::SpeedButton* B_OK = nullptr;
    vcl::SpeedButton* B_Cancela = nullptr;
    vcl::Panel* Panel1 = nullptr;
    vcl::Label* Label1 = nullptr;
    vcl::RadioButton* RadioButton1 = nullptr;
    vcl::RadioButton* RadioButton2 = nullptr;
    vcl::RadioButton* RadioButton3 = nullptr;
    vcl::Edit* Word_Search = nullptr;
    vcl::SpeedButton* B_Pesquisa = nullptr;
    vcl::DBGrid* DBGrid1 = nullptr;
    vcl::PopupMenu* PopupMenu1 = nullptr;
    vcl::MenuItem* Pesquisar1 = nullptr;
    vcl::MenuItem* N1 = nullptr;
    vcl::MenuItem* OK1 = nullptr;
    vcl::MenuItem* Cancela1 = nullptr;
    vcl::PopupMenu* PopupMenu2 = nullptr;
    vcl::MenuItem* Pesquisar2 = nullptr;
    const std::unique_ptr<db::Query> Query;
    const std::unique_ptr<db::DataSource> DataSource1;

    /// Every field value of the row chosen in the last confirmed Open, in field order.
    std::vector<rtl::Variant> Results;
    /// 1-based position of the field whose value Open returns.
    int ResultField = 1;
    /// True: the search panel is shown and the parameter "WordSearch" is filled from it.
    bool WordSearch = true;

    /// Shows the dialog modally. Confirmed: fills Results with the chosen row's values and
    /// returns field ResultField of it; cancelled or closed: Null, Results as they were. Closes
    /// Query in both cases.
    rtl::Variant Open();
    /// Position index (1-based) of Results; Null outside them.
    rtl::Variant GetResults(int index) const;

    void FormShow(QObject* Sender);
    /// Fills "WordSearch" from the mode and the typed word and reopens Query.
    void B_PesquisaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    /// Searches, then moves the focus to the grid.
    void Pesquisar2Click(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    /// Sorts by the clicked column (OrdenaPorColuna).
    void DBGrid1TitleClick(QObject* Sender, int Column);

    /// Rewrites Query's statement to order by column of grid: ascending, or descending when
    /// this routine sorted that column ascending last. A statement that then fails is shown as
    /// "Erro no filtro!", put back as it was, reopened, and the click ends in a silent abort.
    void OrdenaPorColuna(vcl::DBGrid* grid, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pattern of the typed word for the checked mode.
    QString Padrao() const;
    void ajusta();
};

/// The library-wide instance, made at load and freed by LibExit; empty otherwise.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
