#pragma once

#include "library/ZemarLibExports.h"

#include <QString>

namespace host {

/// The plug-in loaded into this process with its eight entry points resolved. Load() before
/// any call; Unload() calls LibExit and unloads it (the destructor does the same when it is
/// still loaded). Create the QApplication before Load: the plug-in's start-up makes windows.
class PluginLoader {
public:
    using DBSyncFn = void ZEMAR_CALL (*)(void*, db::DatabaseHandle*, void*);
    using LibExitFn = void ZEMAR_CALL (*)();
    using RelExpedicaoFn = void ZEMAR_CALL (*)(void*, bool);
    using EspelhoFn = void ZEMAR_CALL (*)(TF_Espelho_Nota_Saida**);

    PluginLoader() = default;
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    /// The plug-in beside the running program: libzemarlib.so in its folder.
    static QString defaultPath();

    /// Loads the shared object at path and resolves every entry point. Throws rtl::Exception
    /// with the loader's reason, or naming the first missing entry point (the object is then
    /// unloaded again without LibExit, since its start-up cannot be trusted to match).
    void Load(const QString& path);
    /// LibExit, then unload. No-op when nothing is loaded.
    void Unload();
    bool Loaded() const { return handle_ != nullptr; }

    // The entry points, valid between Load and Unload.
    DBSyncFn DBSync = nullptr;
    LibExitFn LibExit = nullptr;
    RelExpedicaoFn ex_rel_expedicao = nullptr;
    EspelhoFn ex_impressao_nota_espelho_velmora = nullptr;
    EspelhoFn ex_impressao_nota_espelho_quintaro = nullptr;
    EspelhoFn ex_impressaonotaespelhopelor = nullptr;
    EspelhoFn ex_impressao_nota_espelho_zandorfeld = nullptr;
    EspelhoFn ex_impressao_nota_espelho_tervina = nullptr;

private:
    void clearEntryPoints();

    void* handle_ = nullptr;
};

}  // namespace host
