#pragma once

#include "report/ComponentList.h"
#include "report/Line.h"

namespace report {
class Calc;
class CheckBox;
class DBText;
class Group;
class Label;
class Memo;
class Pipeline;
class Region;
class Shape;
}  // namespace report

// Helpers that lay out the manifest's components as its tables give them: name, content, box
// in millimetres (left, top, width, height), font and alignment. Texts are black and transparent.
namespace rpt_romaneio {

/// The fill of the column shades: the system colour of active window borders.
inline constexpr report::Rgb kBordaJanelaAtiva = 0xB4B4B4;
inline constexpr report::Rgb kCinzaClaro = 0xD7D7D7;

report::FontStyle arial(double size, bool bold = false, bool italic = false);
report::FontStyle tahoma(double size, bool bold = false);

/// A text component of kind T (label, field, sum, system variable).
template <typename T>
T& texto(report::ComponentList& lista, const char* nome, const report::RectMm& caixa, const report::FontStyle& fonte,
         report::Alignment alinhamento = report::Alignment::Left)
{
    T& componente = lista.add<T>(QLatin1String(nome), caixa);
    componente.Font = fonte;
    componente.TextAlignment = alinhamento;
    return componente;
}

/// A label as wide as its caption.
report::Label& rotulo(report::ComponentList& lista, const char* nome, const char* legenda,
                      const report::RectMm& caixa, const report::FontStyle& fonte,
                      report::Alignment alinhamento = report::Alignment::Left);
report::DBText& campo(report::ComponentList& lista, const char* nome, report::Pipeline& dados, const char* coluna,
                      const report::RectMm& caixa, const report::FontStyle& fonte,
                      report::Alignment alinhamento = report::Alignment::Left, const char* formato = "");
/// A sum over the rows of its report, reset by reset when given; right-aligned.
report::Calc& soma(report::ComponentList& lista, const char* nome, const char* coluna, const report::RectMm& caixa,
                   const report::FontStyle& fonte, const char* formato, report::Group* reset = nullptr);
/// A memo field that stretches to show every line.
report::Memo& memo(report::ComponentList& lista, const char* nome, report::Pipeline& dados, const char* coluna,
                   const report::RectMm& caixa, const report::FontStyle& fonte);
report::Line& linha(report::ComponentList& lista, const char* nome, const report::RectMm& caixa,
                    report::Line::Position posicao, double pontos = 0.75);
report::CheckBox& caixa(report::ComponentList& lista, const char* nome, const report::RectMm& caixa);
/// A filled rectangle without outline.
report::Shape& sombra(report::ComponentList& lista, const char* nome, const report::RectMm& caixa, report::Rgb cor);
/// A region that stretches with its components.
report::Region& regiao(report::ComponentList& lista, const char* nome, const report::RectMm& caixa);

}  // namespace rpt_romaneio
