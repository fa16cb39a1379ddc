#pragma once

#include "lookup/CondicaoPesquisa.h"
#include "lookup/pgStyle.h"

#include "vcl/Form.h"

#include "rtl/Variant.h"

#include <QStringList>

#include <memory>

class QFrame;

namespace db {
class DataSource;
class Query;
}

namespace vcl {
class ComboBox;
class DBGrid;
class Edit;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class SpeedButton;
class ToolBar;
}

/// What the two field-search dialogs share: the caller's statement wrapped in an outer select with
/// the two marker lines, a search panel (field, comparison, case mode, value) whose search writes
/// its condition between the markers, a title click that writes the order clause after them, and
/// the confirmation that returns a field of the row under the cursor. The dialogs lay the controls
/// out and add their search button.
class TF_PesquisaPorCampo : public vcl::Form {
public:
    ~TF_PesquisaPorCampo() override;

    vcl::Panel* Panel_ToolBar = nullptr;
    vcl::Panel* Panel_TopToolBar = nullptr;
    vcl::ToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    vcl::SpeedButton* B_OK = nullptr;
    vcl::SpeedButton* B_Cancela = nullptr;
    vcl::Panel* Panel1 = nullptr;
    vcl::ComboBox* ComboBox1 = nullptr;
    vcl::ComboBox* ComboBox2 = nullptr;
    vcl::Edit* Word_Search = nullptr;
    vcl::RadioButton* RadioMaiuscula = nullptr;
    vcl::RadioButton* RadioMinuscula = nullptr;
    vcl::RadioButton* RadioIdentico = nullptr;
    vcl::DBGrid* DBGrid1 = nullptr;
    vcl::PopupMenu* PopupMenu1 = nullptr;
    vcl::MenuItem* Pesquisar1 = nullptr;
    vcl::MenuItem* N1 = nullptr;
    vcl::MenuItem* OK1 = nullptr;
    vcl::MenuItem* Cancela1 = nullptr;
    vcl::PopupMenu* PopupMenu2 = nullptr;
    vcl::MenuItem* Localizar1 = nullptr;
    const std::unique_ptr<db::Query> Query;
    const std::unique_ptr<db::DataSource> DataSource1;

    void B_OKClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void Cancela1Click(QObject* Sender);
    /// Orders by the clicked column, ascending, replacing any earlier order clause.
    void DBGrid1TitleClick(QObject* Sender, int Column);

protected:
    /// The window's shared controls on a form of the given size; comparacoes fill ComboBox2,
    /// pesquisar is the caption of Pesquisar1.
    TF_PesquisaPorCampo(vcl::Application& owner, const QString& name, QSize size, const QStringList& comparacoes,
                        const QString& pesquisar);

    void resizeEvent(QResizeEvent* event) override;

    /// Closes Query and gives it the caller's statement inside the marker lines, followed by
    /// ordemInicial when that is not empty, and empties the value and the sort arrow; Open
    /// follows.
    void MontaSql(const QString& sql, const QString& ordemInicial);
    /// The field names in ComboBox1, with positions defaultField and defaultOperator (1-based)
    /// selected in the two lists.
    void PreencheCampos(int defaultField, int defaultOperator);
    /// Shows or hides the search panel.
    void MostraPainel(bool visible);
    /// The search: the condition of the panel's settings written between the markers and Query
    /// opened again, under the SQL-wait cursor.
    void Pesquisa();
    /// Shows the dialog modally; confirmed: field resultField (1-based) of the row under the
    /// cursor, otherwise Null. Closes Query in both cases.
    rtl::Variant MostraEscolha(int resultField);

private:
    void ajusta();
};
