/*
 * Lays out and fills a printed summary of quantities and weights for a list of loads, by product
 * and, on request, by product line, with boxes and pieces in separate sections. The constructor
 * builds the bands once, from tables that monta turns into components, and ties each section to
 * its own query. Prepara has to run before the report is previewed or printed: it checks the list,
 * writes it into the statements, opens the queries and picks the band under which each grand total
 * goes. During printing the band handlers read the open queries to fill in the load list and the
 * grand totals and to adapt the box heading.
 */
#include "manifest/U_Relatorio_Resumo_Expedicao.h"

#include "data/Recursos.h"
#include "data/U_Funcoes_Banco.h"
#include "report/DBText.h"
#include "report/Image.h"
#include "report/Label.h"
#include "report/Line.h"
#include "report/Memo.h"
#include "report/SubDetail.h"
#include "rtl/Exception.h"
#include "rtl/FormatFloat.h"

#include <QImage>
#include <QRegularExpression>

#include <initializer_list>

// Null whenever no summary is in use. TF_Rel_Expedicao::imprimeResumo creates the report, deletes
// it on leaving and puts null back here, so the pointer must not be kept beyond that call.
TF_Relatorio_Resumo_Expedicao* F_Relatorio_Resumo_Expedicao = nullptr;

namespace {

using report::Alignment;

const QString kBanco = QStringLiteral("Data_Base");
// The place in a statement where abre puts the load filter. Being an SQL comment, it leaves the
// statement valid if nothing replaces it, but then the rows are not limited to the chosen loads.
const QString kMarcador = QStringLiteral("/*FILTRO*/");

// The design text of the query of that name.
QString desenho(const db::Query& query)
{
    // The file is found by the query's Name, so the name has to be set before this is called:
    // Q_LinhaPeca reads manifest/sql/Q_LinhaPeca.sql. Renaming a query means renaming its file
    // too.
    return TextoSQL(QStringLiteral("manifest/sql/") + query.Name + QStringLiteral(".sql"));
}

// The fonts of this report's layout tables. A new entry also needs its case in estilo, or its text
// gets a default FontStyle.
enum class Fonte { Arial8, Arial8Negrito, Arial10Negrito, Tahoma14 };

report::FontStyle estilo(Fonte fonte)
{
    switch (fonte) {
    case Fonte::Arial8: return {QStringLiteral("Arial"), 8};
    case Fonte::Arial8Negrito: return {QStringLiteral("Arial"), 8, true};
    case Fonte::Arial10Negrito: return {QStringLiteral("Arial"), 10, true};
    case Fonte::Tahoma14: return {QStringLiteral("Tahoma"), 14};
    }
    // Reached only by a value without a case above; it keeps the function from ending without a
    // result.
    return {};
}

// One row of a band's layout: what prints, where (millimetres from the band's top left corner)
// and how. Lines run across the middle of their box.
struct Peca {
    // monta tests for Linha and Rotulo and takes whatever is left as a Campo, so a further kind
    // needs a branch of its own there.
    enum Tipo { Rotulo, Campo, Linha };
    Tipo tipo;
    const char* nome;
    const char* conteudo;  // a label's caption, a field's column
    // Left, top, width and height, in that order. The rules across the page use {-0.8, y, 190.8,
    // 0.3}: they start 0.8 mm left of the band and end at 190.0 mm.
    report::RectMm caixa;
    Fonte fonte = Fonte::Arial8;
    Alignment alinhamento = Alignment::Left;
    bool autoSize = false;
    // Only fields use it. The members are filled by position, so a row that gives a mask must also
    // spell out the alignment and autoSize before it; that is why the weight fields read "D,
    // false, kPeso". Rows that stop earlier take the defaults: Arial 8, left, fixed size, no mask.
    const char* mascara = "";
};

constexpr auto E = Alignment::Left;
constexpr auto C = Alignment::Center;
constexpr auto D = Alignment::Right;
constexpr bool kAuto = true;
// Three decimals with grouped thousands: 1550.75 comes out as 1,550.750 where the comma is the
// thousands separator. The weight fields and the grand totals share it, so that detail, subtotal
// and total look alike.
constexpr const char* kPeso = ",0.000";

// The components of pecas in band, fields reading dados.
void monta(report::Band& band, report::Pipeline* dados, std::initializer_list<Peca> pecas)
{
    // Works through the rows in order. Lines are finished at once, as they have no text; labels
    // and fields differ in their content and then share the font, alignment and size settings.
    // dados may be null when the list holds no field, as the heading and grand total bands do.
    for (const Peca& p : pecas) {
        const QString nome = QLatin1String(p.nome);
        if (p.tipo == Peca::Linha) {
            band.add<report::Line>(nome, p.caixa).LinePosition = report::Line::Position::HorizontalMiddle;
            continue;
        }
        report::TextComponent* texto = nullptr;
        if (p.tipo == Peca::Rotulo) {
            auto& label = band.add<report::Label>(nome, p.caixa);
            // Captions hold accented letters, which take two bytes each in UTF-8; read as Latin-1,
            // the "ç" of "Descrição" would print as two characters. Names, columns and masks are
            // plain ASCII, so Latin-1 is enough for them.
            label.Caption = QString::fromUtf8(p.conteudo);
            texto = &label;
        } else {
            auto& field = band.add<report::DBText>(nome, p.caixa);
            field.DataPipeline = dados;
            field.DataField = QLatin1String(p.conteudo);
            field.DisplayFormat = QLatin1String(p.mascara);
            texto = &field;
        }
        // Both branches have set texto by now, so it is not null here.
        texto->Font = estilo(p.fonte);
        texto->TextAlignment = p.alinhamento;
        texto->AutoSize = p.autoSize;
    }
}

// Finds a component that monta has just placed, so that the report can keep a typed pointer to it.
// The result is null if no component has that name, or if the first one with it is not a T. The
// callers store the pointer as it comes and the print handlers use it directly, so a name changed
// in a layout table must be changed in its lookup as well.
template <typename T>
T* componente(const report::Band& band, const char* nome)
{
    for (const auto& c : band.components())
        if (c->Name == QLatin1String(nome))
            return dynamic_cast<T*>(c.get());
    return nullptr;
}

// The total column of query's rows (every row carries it), 0 when it has none.
double acumulado(db::Query& query, const char* coluna)
{
    // The product-line queries stay closed when that part is not asked for, and a section may have
    // no rows. Either case counts as 0, so a grand total can add both sections without asking
    // which of them printed: 120 boxes and no pieces give 120 + 0.
    if (!query.Active() || query.IsEmpty())
        return 0;
    return query.FieldByName(QLatin1String(coluna)).AsFloat();
}

}  // namespace

TF_Relatorio_Resumo_Expedicao::TF_Relatorio_Resumo_Expedicao(vcl::Application& owner)
    : TF_Relatorio_Default(owner),
      Q_ProdutoCaixa(kBanco),
      Q_ProdutoPeca(kBanco),
      Q_LinhaCaixa(kBanco),
      Q_LinhaPeca(kBanco),
      ProdutoCaixa(Q_ProdutoCaixa),
      ProdutoPeca(Q_ProdutoPeca),
      LinhaCaixa(Q_LinhaCaixa),
      LinhaPeca(Q_LinhaPeca)
{
    Q_ProdutoCaixa.Name = QStringLiteral("Q_ProdutoCaixa");
    Q_ProdutoPeca.Name = QStringLiteral("Q_ProdutoPeca");
    Q_LinhaCaixa.Name = QStringLiteral("Q_LinhaCaixa");
    Q_LinhaPeca.Name = QStringLiteral("Q_LinhaPeca");
    // Needs the names set just above, because desenho derives the file from them. The text goes in
    // with the marker still in place; abre loads it afresh before putting in the filter.
    for (db::Query* query : {&Q_ProdutoCaixa, &Q_ProdutoPeca, &Q_LinhaCaixa, &Q_LinhaPeca})
        query->SQL().SetText(desenho(*query));

    ReportTitle = QStringLiteral("Resumo por Produto");
    QRLabel1->Caption = QStringLiteral("Resumo por Produto");
    // 144.2 + 45.8 = 190.0 mm, the right end of the rules across the page, so a change to one of
    // the two values calls for a change to the other.
    QRLabel1->Left = 144.2;
    QRLabel1->Width = 45.8;
    QRLabel4->Caption = QStringLiteral("Brevanto - Sistemas Corporativos");
    QRLabel4->Width = 51.6;
    // The default page loads the logo at print time; until then nothing shows.
    QRImage1->setPicture(QImage());

    montaTitulo();
    // The detail prints once, whatever the row counts: the sections hang on it, each with its
    // own query, so the page has no master data of its own.
    QRBand6 = &addBand(BandType::rbDetail, QStringLiteral("QRBand6"), 0.8);
    // The order of these calls matters. The sections are attached to QRBand6, which must exist
    // first, and each total band is attached to a footer made by the call before it: QRBand3 for
    // the products, QRBand9 for the product lines.
    montaProdutoCaixa();
    montaProdutoPeca();
    montaTotalProdutos();
    montaLinhaCaixa();
    montaLinhaPeca();
    montaTotalLinhas();

    // The handlers can be attached only now that the build methods have set the band pointers.
    QRBand8->BeforePrint = [this](report::Band& band) { QRBand8BeforePrint(band); };
    QRBand6->AfterPrint = [this](report::Band& band, bool printed) { QRBand6AfterPrint(band, printed); };
    QRChildBand2->BeforePrint = [this](report::Band& band) { QRChildBand2BeforePrint(band); };
    QRChildBand1->BeforePrint = [this](report::Band& band) { QRChildBand1BeforePrint(band); };
}

TF_Relatorio_Resumo_Expedicao::~TF_Relatorio_Resumo_Expedicao() = default;

void TF_Relatorio_Resumo_Expedicao::montaTitulo()
{
    QRBand8 = &addBand(BandType::rbTitle, QStringLiteral("QRBand8"), 5.8);
    monta(*QRBand8, nullptr, {{Peca::Rotulo, "QRLabel3", "Romaneio (s)", {2.4, 0.5, 22.2, 4.5}, Fonte::Arial10Negrito, E, kAuto}});
    QRLabel3 = componente<report::Label>(*QRBand8, "QRLabel3");
    QRMemo1 = &QRBand8->add<report::Memo>(QStringLiteral("QRMemo1"), {25.9, 0.8, 154.5, 4.0});
    QRMemo1->Font = estilo(Fonte::Arial8);
    // Many loads take more than the one line designed: every one of them is listed.
    QRMemo1->Stretch = true;
    // The band has to grow together with the memo: at its designed 5.8 mm it has room for little
    // more than the memo's first 4.0 mm.
    QRBand8->Stretch = true;
}

void TF_Relatorio_Resumo_Expedicao::montaProdutoCaixa()
{
    QRSubDetail2 = &addSubDetail(QStringLiteral("QRSubDetail2"), 3.2, QRBand6);
    QRSubDetail2->DataPipeline = &ProdutoCaixa;
    GroupHeaderBand1 = &QRSubDetail2->addHeader(QStringLiteral("GroupHeaderBand1"), 20.9);
    // The two upper captions span the column pairs below them: TOTAL runs from 79.1 to 132.8 mm,
    // where the weight column ends (112.2 + 20.6), and TOTAL RESTRIÇÕES from 135.7 to 189.4 mm.
    // Moving a column means moving its caption, its field in the detail and its total in the
    // footer.
    monta(*GroupHeaderBand1, nullptr,
          {
              {Peca::Rotulo, "QRLabel29", "Caixa", {2.4, 3.2, 10.1, 4.5}, Fonte::Arial10Negrito, E, kAuto},
              {Peca::Linha, "QRShape6", "", {-0.8, 7.9, 190.8, 0.3}},
              {Peca::Rotulo, "QRLabel23", "TOTAL", {79.1, 11.1, 53.7, 4.0}, Fonte::Arial8, C},
              {Peca::Rotulo, "QRLabel25", "TOTAL RESTRIÇÕES", {135.7, 11.1, 53.7, 4.0}, Fonte::Arial8, C},
              {Peca::Rotulo, "QRLabel13", "Produto", {2.4, 15.9, 10.1, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Rotulo, "QRLabel16", "Descrição", {13.5, 15.9, 13.2, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Rotulo, "QRLabel14", "Unidades", {79.1, 15.9, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QRLabel30", "Peso", {112.2, 15.9, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QRLabel32", "Unidades", {135.7, 15.9, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QRLabel34", "Peso", {168.8, 15.9, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Linha, "QRShape5", "", {-0.8, 20.1, 190.8, 0.3}},
          });
    // Kept because QRBand6AfterPrint switches these five on or off, depending on whether there are
    // boxes.
    QRLabel13 = componente<report::Label>(*GroupHeaderBand1, "QRLabel13");
    QRLabel14 = componente<report::Label>(*GroupHeaderBand1, "QRLabel14");
    QRLabel16 = componente<report::Label>(*GroupHeaderBand1, "QRLabel16");
    QRLabel30 = componente<report::Label>(*GroupHeaderBand1, "QRLabel30");
    QRShape6 = componente<report::Line>(*GroupHeaderBand1, "QRShape6");

    monta(QRSubDetail2->Detail(), &ProdutoCaixa,
          {
              {Peca::Campo, "QRDBText11", "CODIGO_PRODUTO", {0.5, 0.0, 11.9, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText4", "DESCRICAO_PRODUTO", {13.5, 0.0, 65.6, 4.0}, Fonte::Arial8, E},
              {Peca::Campo, "QRDBText6", "QUANTIDADE", {79.4, 0.0, 20.6, 4.5}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText23", "PESO", {112.2, 0.0, 20.6, 4.5}, Fonte::Arial8, D, false, kPeso},
              {Peca::Campo, "QRDBText16", "QTDE_UNIDADE_RESTRICAO", {135.7, 0.0, 20.6, 4.5}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText17", "QTDE_QUILOS_RESTRICAO", {168.8, 0.0, 20.6, 4.5}, Fonte::Arial8, D, false, kPeso},
          });

    QRBand1 = &QRSubDetail2->addFooter(QStringLiteral("QRBand1"), 5.0);
    // The subtotals are not added up by the report: they are columns of the query itself, which
    // every row repeats, so the footer can print them from whichever row is current.
    monta(*QRBand1, &ProdutoCaixa,
          {
              {Peca::Linha, "QRShape8", "", {79.4, 0.3, 20.6, 0.3}},
              {Peca::Linha, "QRShape3", "", {112.2, 0.3, 20.6, 0.3}},
              {Peca::Linha, "QRShape21", "", {135.7, 0.3, 20.6, 0.3}},
              {Peca::Linha, "QRShape22", "", {168.8, 0.3, 20.6, 0.3}},
              {Peca::Rotulo, "QRLabel17", "Total Caixas:", {51.1, 0.8, 18.5, 4.0}, Fonte::Arial8Negrito, D, kAuto},
              {Peca::Campo, "QRDBText22", "QUANTIDADE_ACUMULADA", {79.4, 0.8, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText25", "PESO_ACUMULADO", {112.2, 0.8, 20.6, 4.0}, Fonte::Arial8, D, false, kPeso},
              {Peca::Campo, "QRDBText18", "QTDE_UNIDADE_RESTRICAO_ACUMUL", {135.7, 0.8, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText28", "QTDE_QUILOS_RESTRICAO_ACUMUL", {168.8, 0.8, 20.6, 4.0}, Fonte::Arial8, D, false,
               kPeso},
          });
}

void TF_Relatorio_Resumo_Expedicao::montaProdutoPeca()
{
    QRSubDetail3 = &addSubDetail(QStringLiteral("QRSubDetail3"), 3.2, QRBand6);
    QRSubDetail3->DataPipeline = &ProdutoPeca;
    QRBand5 = &QRSubDetail3->addHeader(QStringLiteral("QRBand5"), 20.9);
    monta(*QRBand5, nullptr,
          {
              {Peca::Rotulo, "QRLabel28", "Peça", {2.4, 2.9, 8.7, 4.5}, Fonte::Arial10Negrito, E, kAuto},
              {Peca::Linha, "QRShape4", "", {-0.8, 7.9, 190.8, 0.3}},
              {Peca::Rotulo, "QRLabel35", "TOTAL", {79.1, 11.1, 53.7, 4.0}, Fonte::Arial8, C},
              {Peca::Rotulo, "QRLabel36", "TOTAL RESTRIÇÕES", {135.7, 11.1, 53.7, 4.0}, Fonte::Arial8, C},
              {Peca::Rotulo, "QRLabel24", "Produto", {2.4, 15.9, 10.1, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Rotulo, "QRLabel26", "Descrição", {13.5, 15.9, 13.2, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Rotulo, "QRLabel27", "Unidades", {79.1, 15.9, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QRLabel31", "Peso", {112.2, 15.9, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QRLabel37", "Unidades", {135.7, 15.9, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QRLabel38", "Peso", {168.8, 15.9, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Linha, "QRShape11", "", {-0.8, 20.1, 190.8, 0.3}},
          });

    // Same columns as the box section, at the same left positions and widths, so that the figures
    // of both sections and of the grand total below line up. Keep the three tables in step.
    monta(QRSubDetail3->Detail(), &ProdutoPeca,
          {
              {Peca::Campo, "QRDBText19", "CODIGO_PRODUTO", {0.5, 0.0, 11.9, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText20", "DESCRICAO_PRODUTO", {13.5, 0.0, 65.6, 4.0}, Fonte::Arial8, E},
              {Peca::Campo, "QRDBText21", "QUANTIDADE", {79.4, 0.0, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText26", "PESO", {112.2, 0.0, 20.6, 4.0}, Fonte::Arial8, D, false, kPeso},
              {Peca::Campo, "QRDBText29", "QTDE_UNIDADE_RESTRICAO", {135.7, 0.0, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText30", "QTDE_QUILOS_RESTRICAO", {168.8, 0.0, 20.6, 4.0}, Fonte::Arial8, D, false, kPeso},
          });

    QRBand3 = &QRSubDetail3->addFooter(QStringLiteral("QRBand3"), 5.8);
    monta(*QRBand3, &ProdutoPeca,
          {
              {Peca::Linha, "QRShape10", "", {79.4, 0.3, 20.6, 0.3}},
              {Peca::Linha, "QRShape12", "", {112.2, 0.3, 20.6, 0.3}},
              {Peca::Linha, "QRShape23", "", {135.7, 0.3, 20.4, 0.3}},
              {Peca::Linha, "QRShape24", "", {168.8, 0.3, 20.6, 0.3}},
              {Peca::Campo, "QRDBText24", "QUANTIDADE_ACUMULADA", {79.4, 0.8, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText27", "PESO_ACUMULADO", {112.2, 0.8, 20.6, 4.0}, Fonte::Arial8, D, false, kPeso},
              {Peca::Campo, "QRDBText31", "QTDE_UNIDADE_RESTRICAO_ACUMUL", {135.7, 0.8, 20.6, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText32", "QTDE_QUILOS_RESTRICAO_ACUMUL", {168.8, 0.8, 20.6, 4.0}, Fonte::Arial8, D, false,
               kPeso},
              {Peca::Rotulo, "QRLabel18", "Total Peças:", {51.1, 1.1, 18.5, 4.0}, Fonte::Arial8Negrito, D},
          });
}

void TF_Relatorio_Resumo_Expedicao::montaTotalProdutos()
{
    // Its parent is chosen at preparation: the last product section that prints.
    QRChildBand2 = &addChild(QStringLiteral("QRChildBand2"), 12.2, QRBand3);
    // The four captions set here are only placeholders; QRChildBand2BeforePrint replaces them each
    // time the band is about to print. They are labels and not fields because each sum spans two
    // queries, while a field reads one pipeline.
    monta(*QRChildBand2, nullptr,
          {
              {Peca::Linha, "QRShape13", "", {-0.8, 5.8, 190.8, 0.3}},
              {Peca::Rotulo, "QRLabel33", "Total:", {1.6, 7.1, 8.2, 4.0}, Fonte::Arial8Negrito, E, kAuto},
              {Peca::Rotulo, "QR_QuantidadeGeral", "Quantidade_Geral", {76.5, 7.1, 23.3, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QR_PesoGeral", "Peso_Geral", {109.0, 7.1, 23.8, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QR_QuantidadeGeralRestricao", "Quantidade_Geral", {136.0, 7.1, 20.4, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QR_PesoGeralRestricao", "Peso_Geral", {168.8, 7.1, 20.6, 4.0}, Fonte::Arial8, D},
          });
    QR_QuantidadeGeral = componente<report::Label>(*QRChildBand2, "QR_QuantidadeGeral");
    QR_PesoGeral = componente<report::Label>(*QRChildBand2, "QR_PesoGeral");
    QR_QuantidadeGeralRestricao = componente<report::Label>(*QRChildBand2, "QR_QuantidadeGeralRestricao");
    QR_PesoGeralRestricao = componente<report::Label>(*QRChildBand2, "QR_PesoGeralRestricao");
}

void TF_Relatorio_Resumo_Expedicao::montaLinhaCaixa()
{
    // This section and the one for pieces get rows only if Prepara is called with resumoLinha set;
    // otherwise their queries stay closed.
    QRSubDetail1 = &addSubDetail(QStringLiteral("QRSubDetail1"), 3.2, QRBand6);
    QRSubDetail1->DataPipeline = &LinhaCaixa;
    GroupHeaderBand2 = &QRSubDetail1->addHeader(QStringLiteral("GroupHeaderBand2"), 22.5);
    monta(*GroupHeaderBand2, nullptr,
          {
              {Peca::Rotulo, "QRLabel8", "Resumo por Linha de Produto", {123.6, 5.0, 66.4, 6.3}, Fonte::Tahoma14, D, kAuto},
              {Peca::Rotulo, "QRLabel9", "Caixa", {2.4, 11.1, 10.1, 4.5}, Fonte::Arial10Negrito, E, kAuto},
              {Peca::Linha, "QRShape9", "", {-0.8, 15.9, 190.8, 0.3}},
              {Peca::Rotulo, "QRLabel2", "Linha Produto", {0.5, 17.2, 17.7, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Rotulo, "QRLabel7", "Total (Unidades)", {125.7, 17.2, 21.2, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Rotulo, "QRLabel10", "Total (Quilos)", {162.7, 17.2, 17.2, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Linha, "QRShape7", "", {-0.8, 21.4, 190.8, 0.3}},
          });

    monta(QRSubDetail1->Detail(), &LinhaCaixa,
          {
              {Peca::Campo, "QRDBText7", "CODIGO_LINHA", {0.5, 0.0, 11.9, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText8", "DESCRICAO_LINHA", {13.5, 0.0, 101.1, 4.0}, Fonte::Arial8, E},
              {Peca::Campo, "QRDBText9", "QUANTIDADE", {126.2, 0.0, 20.6, 4.5}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText10", "PESO", {159.3, 0.5, 20.6, 4.5}, Fonte::Arial8, D, false, kPeso},
          });

    QRBand10 = &QRSubDetail1->addFooter(QStringLiteral("QRBand10"), 5.8);
    monta(*QRBand10, &LinhaCaixa,
          {
              {Peca::Linha, "QRShape16", "", {118.5, 0.3, 28.6, 0.3}},
              {Peca::Linha, "QRShape17", "", {152.1, 0.3, 28.0, 0.3}},
              {Peca::Campo, "QRDBText1", "QUANTIDADE_ACUMULADA", {126.5, 0.8, 20.4, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText2", "PESO_ACUMULADO", {159.5, 0.8, 20.4, 4.0}, Fonte::Arial8, D, false, kPeso},
              {Peca::Rotulo, "QRLabel21", "Total Caixas:", {91.3, 1.1, 18.5, 4.0}, Fonte::Arial8Negrito, E, kAuto},
          });
}

void TF_Relatorio_Resumo_Expedicao::montaLinhaPeca()
{
    QRSubDetail4 = &addSubDetail(QStringLiteral("QRSubDetail4"), 3.2, QRBand6);
    QRSubDetail4->DataPipeline = &LinhaPeca;
    GroupHeaderBand3 = &QRSubDetail4->addHeader(QStringLiteral("GroupHeaderBand3"), 14.6);
    monta(*GroupHeaderBand3, nullptr,
          {
              {Peca::Rotulo, "QRLabel19", "Peça", {2.4, 2.9, 8.7, 4.5}, Fonte::Arial10Negrito, E, kAuto},
              {Peca::Linha, "QRShape15", "", {-0.8, 7.9, 190.8, 0.3}},
              {Peca::Rotulo, "QRLabel11", "Linha Produto", {0.5, 9.3, 17.7, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Rotulo, "QRLabel15", "Total (Unidades)", {125.7, 9.3, 21.2, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Rotulo, "QRLabel20", "Total (Quilos)", {162.5, 9.3, 17.2, 4.0}, Fonte::Arial8, E, kAuto},
              {Peca::Linha, "QRShape14", "", {-0.8, 13.5, 190.8, 0.3}},
          });

    monta(QRSubDetail4->Detail(), &LinhaPeca,
          {
              {Peca::Campo, "QRDBText12", "CODIGO_LINHA", {0.5, 0.0, 11.9, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText13", "DESCRICAO_LINHA", {13.5, 0.0, 101.1, 4.0}, Fonte::Arial8, E},
              {Peca::Campo, "QRDBText14", "QUANTIDADE", {126.2, 0.0, 20.6, 4.5}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText15", "PESO", {159.3, 0.0, 20.6, 4.5}, Fonte::Arial8, D, false, kPeso},
          });

    QRBand9 = &QRSubDetail4->addFooter(QStringLiteral("QRBand9"), 5.8);
    monta(*QRBand9, &LinhaPeca,
          {
              {Peca::Linha, "QRShape18", "", {118.8, 0.3, 28.3, 0.3}},
              {Peca::Linha, "QRShape19", "", {151.6, 0.3, 28.3, 0.3}},
              {Peca::Campo, "QRDBText3", "QUANTIDADE_ACUMULADA", {126.5, 0.8, 20.4, 4.0}, Fonte::Arial8, D},
              {Peca::Campo, "QRDBText5", "PESO_ACUMULADO", {159.3, 0.8, 20.4, 4.0}, Fonte::Arial8, D, false, kPeso},
              {Peca::Rotulo, "QRLabel22", "Total Peças:", {92.1, 1.1, 17.7, 4.0}, Fonte::Arial8Negrito, E, kAuto},
          });
}

void TF_Relatorio_Resumo_Expedicao::montaTotalLinhas()
{
    // QRBand9 is the parent only to begin with: Prepara moves the band under QRBand10 when the
    // product lines have no pieces.
    QRChildBand1 = &addChild(QStringLiteral("QRChildBand1"), 12.2, QRBand9);
    monta(*QRChildBand1, nullptr,
          {
              {Peca::Linha, "QRShape20", "", {-0.8, 5.8, 190.8, 0.3}},
              {Peca::Rotulo, "QRLabel12", "Total:", {1.6, 7.1, 8.2, 4.0}, Fonte::Arial8Negrito, E, kAuto},
              {Peca::Rotulo, "QR_QuantidadeGeral2", "Quantidade_Geral", {123.6, 7.1, 23.3, 4.0}, Fonte::Arial8, D},
              {Peca::Rotulo, "QR_PesoGeral2", "Peso_Geral", {155.8, 7.1, 23.8, 4.0}, Fonte::Arial8, D},
          });
    QR_QuantidadeGeral2 = componente<report::Label>(*QRChildBand1, "QR_QuantidadeGeral2");
    QR_PesoGeral2 = componente<report::Label>(*QRChildBand1, "QR_PesoGeral2");
}

// Can be called again on the same report: it replaces the list, the filter and the query results
// of the run before.
void TF_Relatorio_Resumo_Expedicao::Prepara(const QString& clausula_in, bool resumoLinha)
{
    // The list is written into the statements' text: only load numbers may get there.
    static const QRegularExpression numeros(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    // Checked before anything is changed, so a refused list leaves the report's earlier list and
    // queries as they were.
    if (!numeros.match(clausula_in).hasMatch())
        throw rtl::Exception(QStringLiteral("A lista de romaneios do resumo não é válida: \"%1\".").arg(clausula_in));
    clausula_in_ = clausula_in;
    // QRBand8BeforePrint fills the memo only when it is empty; without this, a second run would
    // still print the loads of the first.
    QRMemo1->Text.clear();

    abre(Q_ProdutoCaixa);
    abre(Q_ProdutoPeca);
    // Decided after both queries are open, since it depends on their rows. With pieces present the
    // total follows the pieces' footer, QRBand3; without them it follows the boxes' footer,
    // QRBand1, which is also the choice when both are empty.
    QRChildBand2->ParentBand = Q_ProdutoPeca.IsEmpty() ? QRBand1 : QRBand3;

    // Closed even when they are not wanted this time, so that rows from an earlier run cannot
    // appear in this one.
    Q_LinhaCaixa.Close();
    Q_LinhaPeca.Close();
    if (!resumoLinha)
        return;
    abre(Q_LinhaCaixa);
    abre(Q_LinhaPeca);
    QRChildBand1->ParentBand = Q_LinhaPeca.IsEmpty() ? QRBand10 : QRBand9;
}

// For the list "12,15" this gives "AND P.SEQUENCIAL_ROMANEIO IN (12,15)". The marker must
// therefore stand after an existing condition, in a statement that uses the alias P. The list goes
// in unquoted and unchecked here, relying on the check in Prepara.
QString TF_Relatorio_Resumo_Expedicao::filtro() const
{
    return QStringLiteral("AND P.SEQUENCIAL_ROMANEIO IN (") + clausula_in_ + u')';
}

void TF_Relatorio_Resumo_Expedicao::abre(db::Query& query)
{
    query.Close();
    // Starts again from the design text, because the substitution below uses up the marker:
    // without this, a second run would find the first run's filter in its place.
    query.SQL().SetText(desenho(query));
    SubstituiNoSQL(query, kMarcador, filtro());
    query.Open();
}

void TF_Relatorio_Resumo_Expedicao::QRBand8BeforePrint(report::Band&)
{
    // The list "12,15,20" prints as "12, 15, 20". The spaces are added only here, as clausula_in_
    // has to keep the form used in the filter.
    if (QRMemo1->Text.isEmpty())
        QRMemo1->Text = SubstituiTexto(clausula_in_, QStringLiteral(","), QStringLiteral(", "));
}

void TF_Relatorio_Resumo_Expedicao::QRBand6AfterPrint(report::Band&, bool)
{
    for (db::Query* query : {&Q_ProdutoCaixa, &Q_ProdutoPeca}) {
        query->Close();
        SubstituiNoSQL(*query, kMarcador, filtro());
        query->Open();
    }
    // Read after the queries have been opened again, and applied both ways, so that a run with
    // boxes gets back the headings that an earlier run without them had switched off.
    const bool temCaixas = !Q_ProdutoCaixa.IsEmpty();
    // The element type is spelled out because the list mixes labels and a line, from which the
    // compiler could not deduce a common type.
    for (report::Component* titulo : std::initializer_list<report::Component*>{QRLabel13, QRLabel14, QRLabel16, QRLabel30, QRShape6})
        titulo->Enabled = temCaixas;
    // At 96 pixels to the inch, 79 pixels are 20.9 mm, the height that montaProdutoCaixa gives
    // this header; 5 pixels are about 1.3 mm. A change to the designed height has to be repeated
    // here.
    GroupHeaderBand1->setHeightPixels(temCaixas ? 79 : 5);
}

// Adds the boxes' and the pieces' totals, both taken from the queries, which must therefore still
// be open when this band prints. With 120 boxes and 35.5 in pieces the quantity is 155.5, written
// with two decimals; weights use the mask of the detail fields.
void TF_Relatorio_Resumo_Expedicao::QRChildBand2BeforePrint(report::Band&)
{
    QR_QuantidadeGeral->Caption = rtl::FormatFloat(QStringLiteral("0.00"), acumulado(Q_ProdutoCaixa, "QUANTIDADE_ACUMULADA")
                                                                               + acumulado(Q_ProdutoPeca, "QUANTIDADE_ACUMULADA"));
    QR_PesoGeral->Caption = rtl::FormatFloat(QString::fromLatin1(kPeso), acumulado(Q_ProdutoCaixa, "PESO_ACUMULADO")
                                                                             + acumulado(Q_ProdutoPeca, "PESO_ACUMULADO"));
    QR_QuantidadeGeralRestricao->Caption =
        rtl::FormatFloat(QStringLiteral("0.00"), acumulado(Q_ProdutoCaixa, "QTDE_UNIDADE_RESTRICAO_ACUMUL")
                                                     + acumulado(Q_ProdutoPeca, "QTDE_UNIDADE_RESTRICAO_ACUMUL"));
    QR_PesoGeralRestricao->Caption =
        rtl::FormatFloat(QString::fromLatin1(kPeso), acumulado(Q_ProdutoCaixa, "QTDE_QUILOS_RESTRICAO_ACUMUL")
                                                         + acumulado(Q_ProdutoPeca, "QTDE_QUILOS_RESTRICAO_ACUMUL"));
}

// The same sums for the product lines, from their own two queries. This band has no restriction
// columns, so two totals are enough.
void TF_Relatorio_Resumo_Expedicao::QRChildBand1BeforePrint(report::Band&)
{
    QR_QuantidadeGeral2->Caption = rtl::FormatFloat(
        QStringLiteral("0.00"), acumulado(Q_LinhaCaixa, "QUANTIDADE_ACUMULADA") + acumulado(Q_LinhaPeca, "QUANTIDADE_ACUMULADA"));
    QR_PesoGeral2->Caption = rtl::FormatFloat(QString::fromLatin1(kPeso), acumulado(Q_LinhaCaixa, "PESO_ACUMULADO")
                                                                              + acumulado(Q_LinhaPeca, "PESO_ACUMULADO"));
}
