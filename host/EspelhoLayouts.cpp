#include "host/EspelhoLayouts.h"

#include "host/PluginLoader.h"

namespace host {

QStringList nomesLayouts()
{
#define ZEMAR_NOME(nome, entrada) QStringLiteral(#nome),
    return {ZEMARLIB_LAYOUTS_ESPELHO(ZEMAR_NOME)};
#undef ZEMAR_NOME
}

std::vector<LayoutEspelho> layoutsDoPlugin(const PluginLoader& plugin)
{
#define ZEMAR_LAYOUT(nome, entrada) {QStringLiteral(#nome), plugin.entrada},
    return {ZEMARLIB_LAYOUTS_ESPELHO(ZEMAR_LAYOUT)};
#undef ZEMAR_LAYOUT
}

}  // namespace host
