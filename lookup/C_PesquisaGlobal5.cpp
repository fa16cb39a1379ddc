#include "lookup/C_PesquisaGlobal5.h"

#include "lookup/ControlesPesquisa.h"

#include "db/Query.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

#include "frame/BarraFerramentas.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

const QString kRowid = QStringLiteral("ROWID");

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(vcl::Application& owner)
    : TF_PesquisaPorCampo(owner, QStringLiteral("F_PesquisaGlobal5"), QSize(540, 438),
                          {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                           QStringLiteral(">="), QStringLiteral("<>")},
                          QStringLiteral("&Localizar"))
{
    ToolBar1->AddSeparator(8);
    B_Localiza = new vcl::SpeedButton;
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    frame::AdicionaBotao(ToolBar1, B_Localiza, QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"), 70);
    B_Localiza->setEnabled(false);

    Panel1->resize(width(), 57);
    ComboBox1->setGeometry(8, 16, 145, 21);
    ComboBox2->setGeometry(158, 16, 81, 21);
    Word_Search->setGeometry(244, 16, 196, 21);
    RadioMaiuscula->setGeometry(448, 3, 88, 17);
    RadioMinuscula->setGeometry(448, 20, 88, 17);
    RadioIdentico->setGeometry(448, 37, 88, 17);
    // Enter searches only from the value; from the lists or the case modes it confirms.
    PopupMenu2->SetControl(Word_Search);
    Localizar1->SetCaption(QStringLiteral("Localizar"));
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->Popup(Word_Search->mapToGlobal(at)); });

    OnShow = [this](QObject* sender) { FormShow(sender); };
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    Pesquisar1->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };
    Word_Search->OnChange = [this](QObject* sender) { Word_SearchChange(sender); };
    Query->AfterOpen = [this](db::Query& dataSet) { QueryAfterOpen(dataSet); };

    MostraPainel(true);
}

rtl::Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style, const QString& OrderField)
{
    const QString ordem = OrderField.trimmed();
    MontaSql(SQL, ordem.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + lookup::CampoEntreAspas(ordem));
    Query->Open();
    DBGrid1->SetSortField(ordem);
    if (Style == pgWordSearch) {
        B_Localiza->show();
        MostraPainel(true);
        PreencheCampos(DefaultField, DefaultOperator);
        // The default field counts ROWID among the statement's fields; the field it names stays
        // selected when another entry goes.
        const int selecionado = ComboBox1->ItemIndex();
        QStringList campos = ComboBox1->Items();
        for (int entrada = int(campos.size()) - 1; entrada >= 0; --entrada) {
            if (campos[entrada].toUpper() != kRowid)
                continue;
            campos.removeAt(entrada);
            ComboBox1->SetItems(campos);
            ComboBox1->SetItemIndex(entrada < selecionado ? selecionado - 1 : std::min(selecionado, int(campos.size()) - 1));
            break;
        }
        Tag = 1;
    } else {
        B_Localiza->hide();
        MostraPainel(false);
        Tag = 0;
    }
    return MostraEscolha(ResultField);
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    if (Tag == 1) {
        SetActiveControl(Word_Search);
        Word_Search->selectAll();
    } else {
        SetActiveControl(DBGrid1);
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    Pesquisa();
    lookup::ConfirmaAchadoUnico(*Query, B_OK);
}

void TF_PesquisaGlobal5::Localizar1Click(QObject*)
{
    B_Localiza->Click();
    SetActiveControl(DBGrid1);
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::Query&)
{
    for (int column = 0; column < DBGrid1->ColumnCount(); ++column)
        DBGrid1->setColumnHidden(column, DBGrid1->Columns(column).fieldName.toUpper() == kRowid);
    // The current cell leaves a hidden column, so the clerk sees which row Enter returns.
    DBGrid1->SetSelectedIndex(DBGrid1->SelectedIndex());
}
