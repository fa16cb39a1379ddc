#pragma once

#include "contract/ZemarLibExports.h"

#include <QString>

namespace host {

/// The plug-in loaded into this process with its eight entry points resolved. Load() before
/// any call; Unload() calls LibExit and unloads it (the destructor does the same when it is
/// still loaded). Create the QApplication before Load: the plug-in's start-up makes windows.
class PluginLoader {
public:
    PluginLoader() = default;
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    /// The plug-in of the running program: libzemarlib.so in the program's folder when it is
    /// there (a build tree), else in the installed private library folder relative to it.
    static QString defaultPath();

    /// Loads the shared object at path and resolves every entry point. The file is checked
    /// first: a regular file whose every part the ELF headers name lies within it (a truncated
    /// file would fault inside the loader). Throws rtl::Exception
    /// with the loader's reason, or naming the first missing entry point (the object is then
    /// unloaded again without LibExit, since its start-up cannot be trusted to match).
    void Load(const QString& path);
    /// LibExit, then unload. No-op when nothing is loaded.
    void Unload();
    bool Loaded() const { return handle_ != nullptr; }

    // The entry points, valid between Load and Unload, typed as the export header declares them.
#define ZEMAR_ENTRY_POINT_MEMBER(name) decltype(&::name) name = nullptr;
    ZEMARLIB_ENTRY_POINTS(ZEMAR_ENTRY_POINT_MEMBER)
#undef ZEMAR_ENTRY_POINT_MEMBER

private:
    void clearEntryPoints();

    void* handle_ = nullptr;
};

}  // namespace host
