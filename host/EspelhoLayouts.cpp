#include "host/EspelhoLayouts.h"

#include "host/PluginLoader.h"

namespace host {

namespace {

struct Layout {
    const char* nome;
    PluginLoader::EspelhoFn PluginLoader::*entrada;
};

const Layout kLayouts[] = {
    {"Tervina", &PluginLoader::ex_impressao_nota_espelho_tervina},
    {"Zandorfeld", &PluginLoader::ex_impressao_nota_espelho_zandorfeld},
    {"Pelor", &PluginLoader::ex_impressaonotaespelhopelor},
    {"Velmora", &PluginLoader::ex_impressao_nota_espelho_velmora},
    {"Quintaro", &PluginLoader::ex_impressao_nota_espelho_quintaro},
};

}  // namespace

QStringList nomesLayouts()
{
    QStringList nomes;
    for (const Layout& layout : kLayouts)
        nomes << QString::fromLatin1(layout.nome);
    return nomes;
}

std::vector<LayoutEspelho> layoutsDoPlugin(const PluginLoader& plugin)
{
    std::vector<LayoutEspelho> layouts;
    for (const Layout& layout : kLayouts)
        layouts.push_back({QString::fromLatin1(layout.nome), plugin.*layout.entrada});
    return layouts;
}

}  // namespace host
