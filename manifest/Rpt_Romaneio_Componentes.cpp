/*
 * Adds report components to a caller's ComponentList and sets the properties the manifest needs,
 * so that one layout entry becomes one call. Labels, fields and sums go through the template
 * texto, which adds the component and sets font and alignment; the other kinds call lista.add
 * directly and set their own properties. The component helpers return a reference to what they
 * added, which a caller can keep or adjust. Pipelines and reset groups are stored by address, so
 * they must live as long as the components that use them.
 */
#include "manifest/Rpt_Romaneio_Componentes.h"

#include "report/Calc.h"
#include "report/CheckBox.h"
#include "report/DBText.h"
#include "report/Label.h"
#include "report/Memo.h"
#include "report/Region.h"
#include "report/Shape.h"

namespace rpt_romaneio {

report::FontStyle arial(double size, bool bold, bool italic)
{
    report::FontStyle fonte{QStringLiteral("Arial"), size};
    fonte.bold = bold;
    fonte.italic = italic;
    return fonte;
}

report::FontStyle tahoma(double size, bool bold)
{
    report::FontStyle fonte{QStringLiteral("Tahoma"), size};
    fonte.bold = bold;
    return fonte;
}

report::Label& rotulo(report::ComponentList& lista, const char* nome, const char* legenda,
                      const report::RectMm& caixa, const report::FontStyle& fonte, report::Alignment alinhamento)
{
    report::Label& label = texto<report::Label>(lista, nome, caixa, fonte, alinhamento);
    // Captions carry accents, as in "Descrição", so they are decoded as UTF-8; read as Latin-1, as
    // names and columns are, each accented letter would become two characters.
    label.Caption = QString::fromUtf8(legenda);
    // Labels take the width of their text, so that no caption is cut with the fonts that stand in
    // for the designed ones (and a caption set at print time shows whole).
    label.AutoSize = true;
    return label;
}

report::DBText& campo(report::ComponentList& lista, const char* nome, report::Pipeline& dados, const char* coluna,
                      const report::RectMm& caixa, const report::FontStyle& fonte, report::Alignment alinhamento,
                      const char* formato)
{
    report::DBText& field = texto<report::DBText>(lista, nome, caixa, fonte, alinhamento);
    field.DataPipeline = &dados;
    field.DataField = QLatin1String(coluna);
    field.DisplayFormat = QLatin1String(formato);
    return field;
}

report::Calc& soma(report::ComponentList& lista, const char* nome, const char* coluna, const report::RectMm& caixa,
                   const report::FontStyle& fonte, const char* formato, report::Group* reset)
{
    report::Calc& calc = texto<report::Calc>(lista, nome, caixa, fonte, report::Alignment::Right);
    calc.DataField = QLatin1String(coluna);
    calc.DisplayFormat = QLatin1String(formato);
    // A null group leaves the sum running over the whole report, which is how the grand totals are
    // made.
    calc.ResetGroup = reset;
    return calc;
}

report::Memo& memo(report::ComponentList& lista, const char* nome, report::Pipeline& dados, const char* coluna,
                   const report::RectMm& caixa, const report::FontStyle& fonte)
{
    report::Memo& m = lista.add<report::Memo>(QLatin1String(nome), caixa);
    m.DataPipeline = &dados;
    m.DataField = QLatin1String(coluna);
    m.Font = fonte;
    // The box height is therefore only a starting height; longer text makes the memo grow.
    m.Stretch = true;
    return m;
}

report::Line& linha(report::ComponentList& lista, const char* nome, const report::RectMm& caixa,
                    report::Line::Position posicao, double pontos)
{
    report::Line& line = lista.add<report::Line>(QLatin1String(nome), caixa);
    line.LinePosition = posicao;
    line.Weight = pontos;
    return line;
}

report::CheckBox& caixa(report::ComponentList& lista, const char* nome, const report::RectMm& caixa)
{
    // Inside the body caixa means the parameter, the box, which hides the function's own name.
    return lista.add<report::CheckBox>(QLatin1String(nome), caixa);
}

report::Shape& sombra(report::ComponentList& lista, const char* nome, const report::RectMm& caixa, report::Rgb cor)
{
    report::Shape& shape = lista.add<report::Shape>(QLatin1String(nome), caixa);
    shape.Filled = true;
    shape.FillColour = cor;
    // Without the outline, only the fill shows.
    shape.Outlined = false;
    return shape;
}

report::Region& regiao(report::ComponentList& lista, const char* nome, const report::RectMm& caixa)
{
    report::Region& region = lista.add<report::Region>(QLatin1String(nome), caixa);
    region.Stretch = true;
    return region;
}

}  // namespace rpt_romaneio
