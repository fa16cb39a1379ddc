#include "lookup/C_PesquisaGlobal2.h"

#include "frame/FormPlacement.h"

#include "db/Query.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(vcl::Application& owner)
    : TF_PesquisaPorCampo(owner, QStringLiteral("F_PesquisaGlobal2"), QSize(705, 440),
                          {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                           QStringLiteral(">="), QStringLiteral("<>")},
                          QStringLiteral("&Pesquisar"))
{
    Panel1->resize(width(), 62);
    ComboBox1->setGeometry(8, 8, 145, 21);
    ComboBox2->setGeometry(158, 8, 81, 21);
    Word_Search->setGeometry(244, 8, 196, 21);
    B_Pesquisa = new vcl::SpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    B_Pesquisa->setGeometry(446, 7, 90, 23);
    RadioMaiuscula->setGeometry(8, 36, 90, 17);
    RadioMinuscula->setGeometry(104, 36, 90, 17);
    RadioIdentico->setGeometry(200, 36, 90, 17);
    // Enter anywhere in the search panel searches.
    PopupMenu2->SetControl(Panel1);
    Localizar1->SetCaption(QStringLiteral("&Localizar"));

    OnShow = [this](QObject* sender) { FormShow(sender); };
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };
    Pesquisar1->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };
    Localizar1->OnClick = [this](QObject* sender) { Localizar1Click(sender); };

    MostraPainel(true);
    CentralizaNaTela(this);
}

rtl::Variant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style)
{
    MontaSql(SQL, QString());
    Query->Open();
    if (Style == pgWordSearch) {
        B_Pesquisa->show();
        MostraPainel(true);
        PreencheCampos(DefaultField, DefaultOperator);
    } else {
        B_Pesquisa->hide();
        MostraPainel(false);
    }
    return MostraEscolha(ResultField);
}

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    if (Panel1->isVisibleTo(this))
        SetActiveControl(Word_Search);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    Pesquisa();
}

void TF_PesquisaGlobal2::Localizar1Click(QObject*)
{
    B_Pesquisa->Click();
    SetActiveControl(DBGrid1);
}
