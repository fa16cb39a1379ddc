#pragma once

#include <QLatin1StringView>

// The component names of the plug-in's windows and controls that the host drives from outside
// (its batch commands click, type and read them, as a clerk would): the one list both sides use,
// so that a name changed on one side cannot silently leave the host looking for a window that
// no longer exists.
namespace nomes {

// The error dialog and its message.
inline constexpr QLatin1StringView F_Erro{"F_Erro"};
inline constexpr QLatin1StringView Memo1{"Memo1"};

// The report preview and the tool-bar buttons of the print forms.
inline constexpr QLatin1StringView F_Preview{"F_Preview"};
inline constexpr QLatin1StringView B_Imprime{"B_Imprime"};
inline constexpr QLatin1StringView B_Visualiza{"B_Visualiza"};
inline constexpr QLatin1StringView B_Sair{"B_Sair"};

// The loading-manifest window and its controls.
inline constexpr QLatin1StringView F_Rel_Expedicao{"F_Rel_Expedicao"};
inline constexpr QLatin1StringView combo_empresas{"combo_empresas"};
inline constexpr QLatin1StringView UlmarDateTimeEdit1{"UlmarDateTimeEdit1"};
inline constexpr QLatin1StringView UlmarDateTimeEdit2{"UlmarDateTimeEdit2"};
inline constexpr QLatin1StringView b_executa{"b_executa"};
inline constexpr QLatin1StringView CheckBox1{"CheckBox1"};
inline constexpr QLatin1StringView CheckBox2{"CheckBox2"};
inline constexpr QLatin1StringView chkPreferenciasLinha{"chkPreferenciasLinha"};
inline constexpr QLatin1StringView CHK_ImprimirPorPedido{"CHK_ImprimirPorPedido"};
inline constexpr QLatin1StringView chkOrdenarResumo{"chkOrdenarResumo"};
inline constexpr QLatin1StringView cbxResumoLinha{"cbxResumoLinha"};
inline constexpr QLatin1StringView DBGrid1{"DBGrid1"};
inline constexpr QLatin1StringView b_seleciona{"b_seleciona"};
inline constexpr QLatin1StringView SpeedButton1{"SpeedButton1"};
inline constexpr QLatin1StringView RDprint1{"RDprint1"};

// The host's own invoice-mirror window, whose right to print the ERP keeps by this name.
inline constexpr QLatin1StringView F_Espelho_Nota_Saida{"F_Espelho_Nota_Saida"};

}  // namespace nomes
