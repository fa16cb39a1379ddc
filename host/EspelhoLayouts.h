#pragma once

#include "contract/LayoutEspelho.h"

#include <QStringList>

#include <vector>

namespace host {

class PluginLoader;

/// The names of the plug-in's five mirror layouts, as the host offers them: Tervina,
/// Zandorfeld, Pelor, Velmora, Quintaro.
QStringList nomesLayouts();

/// The five layouts with the loaded plug-in's entry points, in the order of nomesLayouts().
/// The entry points are valid while plugin stays loaded.
std::vector<LayoutEspelho> layoutsDoPlugin(const PluginLoader& plugin);

}  // namespace host
