#include "frame/U_Relatorio_Default.h"

#include "frame/FiguraDeProjeto.h"

#include "data/U_Funcoes_Banco.h"
#include "report/Image.h"
#include "report/Label.h"
#include "report/Line.h"
#include "report/SystemVariable.h"

#include <QImage>

TF_Relatorio_Default::TF_Relatorio_Default(vcl::Application& owner) : report::QuickRep(&owner)
{
    setPage(210, 297, 10, 10, 10, 10);
    Font = report::FontStyle{QStringLiteral("Arial"), 10};
    PrintFirstPageHeader = true;
    PrintLastPageFooter = true;
    PrintIfEmpty = false;
    Copies = 1;

    QRBand2 = &addBand(BandType::rbPageHeader, QStringLiteral("QRBand2"), 14.8);
    QRBand4 = &addBand(BandType::rbPageFooter, QStringLiteral("QRBand4"), 9.0);

    QRImage1 = &QRBand2->add<report::Image>(QStringLiteral("QRImage1"), report::RectMm{0.5, 0.5, 38.6, 12.4});
    QRImage1->Stretch = true;
    QRImage1->setPicture(FiguraDeProjeto(146, 47));

    QRLabel1 = &addText<report::Label>(*QRBand2, QStringLiteral("QRLabel1"), 0, 5.3, 60, 5.8);
    QRLabel1->Caption = QStringLiteral("Título do Relatório");
    QRLabel1->Font = report::FontStyle{QStringLiteral("Tahoma"), 14};
    QRLabel1->TextAlignment = report::Alignment::Right;
    QRLabel1->AlignToBand = true;
    QRLabel1->AutoSize = true;

    QRShape1 = &QRBand2->add<report::Line>(QStringLiteral("QRShape1"), report::RectMm{0, 13.0, 190, 0.3});
    QRShape2 = &QRBand4->add<report::Line>(QStringLiteral("QRShape2"), report::RectMm{0, 0, 190, 0.3});

    const auto rotulo = [this](const char* nome, double left, const QString& texto) {
        report::Label& label = addText<report::Label>(*QRBand4, QLatin1String(nome), left, 1.1, 30, 4.2);
        label.Caption = texto;
        label.AutoSize = true;
        return &label;
    };
    QRLabel4 = rotulo("QRLabel4", 0.5, QStringLiteral("ZEMAR - Sistemas Corporativos"));
    QRLabel5 = rotulo("QRLabel5", 112.4, QStringLiteral("Emissão:"));
    QRSysData1 = &addText<report::SystemVariable>(*QRBand4, QStringLiteral("QRSysData1"), 128.1, 1.1, 31.8, 4.2);
    QRSysData1->VarType = report::SystemVariable::Kind::PrintDateTime;
    QRSysData1->AutoSize = true;
    QRLabel6 = rotulo("QRLabel6", 167.2, QStringLiteral("Página:"));
    QRSysData2 = &addText<report::SystemVariable>(*QRBand4, QStringLiteral("QRSysData2"), 0, 1.1, 7.9, 4.2);
    QRSysData2->VarType = report::SystemVariable::Kind::PageNumber;
    QRSysData2->TextAlignment = report::Alignment::Right;
    QRSysData2->AlignToBand = true;

    BeforePrint = [this](report::Report& sender, bool& print) { F_Relatorio_DefaultBeforePrint(sender, print); };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(report::Report&, bool&)
{
    CarregaLogotipo();
}

void TF_Relatorio_Default::CarregaLogotipo()
{
    // A derived report switches the logo off by disabling the image.
    if (!QRImage1->Enabled)
        return;
    // Once per report object, however often it prints; a failed attempt counts too.
    if (QRImage1->Tag != 0)
        return;
    QRImage1->Tag = 1;
    try {
        const std::unique_ptr<QImage> logo = LogotipoEmpresa();
        QRImage1->setPicture(logo ? *logo : QImage());
    } catch (...) {
        // A missing or unreadable logo never stops a report: the header prints without it.
    }
}
