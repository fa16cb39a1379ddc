#pragma once

#include <QLatin1StringView>

// The number pictures of the invoice mirrors: "#" an optional digit, "0" a required one, ","
// thousands grouping, "." the decimal point (printed with the process's separators). One name
// per picture, wherever a layout prints it.
namespace Formato {

/// Amounts of the item rows, the totals, the discounts and the carried totals.
inline constexpr QLatin1StringView Valor{"###,###,##0.00"};
/// Amounts of the ICMS summary, the fiscal price list, the freight sentence and the transport
/// service.
inline constexpr QLatin1StringView ValorResumo{"#,###,##0.00"};
/// Quintaro's total carried forward at the foot of a full page.
inline constexpr QLatin1StringView ValorATransportar{"##,###,##0.00"};
/// Velmora's freight line under the ICMS summary.
inline constexpr QLatin1StringView ValorFrete{"##,##0.00"};
/// Rates and discount percentages.
inline constexpr QLatin1StringView Aliquota{"##0.00"};
/// ICMS rate of a product row of the Tervina family.
inline constexpr QLatin1StringView AliquotaProduto{"#0.0"};
/// ICMS rate of a Quintaro product row.
inline constexpr QLatin1StringView AliquotaInteira{"#0"};
/// Invoice number and control number.
inline constexpr QLatin1StringView NumeroNota{"000000"};
/// Page numbers of a Quintaro page label.
inline constexpr QLatin1StringView Pagina{"00"};
inline constexpr QLatin1StringView CodigoProduto{"#######"};
inline constexpr QLatin1StringView CodigoProdutoCurto{"#####"};
inline constexpr QLatin1StringView Quantidade{"00#.###"};
/// Net weight as billed quantity of the Tervina family.
inline constexpr QLatin1StringView PesoFaturado{"#####.00"};
/// Weights of the volumes of the Tervina family and of Quintaro.
inline constexpr QLatin1StringView PesoVolumes{"###.00"};
/// Weights of Velmora's volumes.
inline constexpr QLatin1StringView PesoVolumesGramas{"###0.000"};
/// Net weight of a Velmora item row.
inline constexpr QLatin1StringView PesoItem{"#,###,###0.000"};
/// Weight and quantity of a Quintaro item row.
inline constexpr QLatin1StringView PesoQuantidade{"##,###.000"};

}  // namespace Formato
