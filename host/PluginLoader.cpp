#include "host/PluginLoader.h"

#include "rtl/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace host {

namespace {

template <typename Fn>
void resolve(void* handle, const char* name, Fn& target, QString& missing)
{
    target = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!target && missing.isEmpty())
        missing = QString::fromLatin1(name);
}

}  // namespace

PluginLoader::~PluginLoader()
{
    Unload();
}

QString PluginLoader::defaultPath()
{
    // Found from the host's own folder, as the original host found the library beside its
    // executable; the current directory would make the loaded code depend on where a user stands.
    // The build tree keeps the plug-in beside the program, an installed tree in its private
    // library folder, whose place relative to the program's folder the build gives.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath(QStringLiteral("libzemarlib.so"));
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(programFolder.filePath(QStringLiteral(ZEMAR_INSTALLED_PLUGIN_DIR "/libzemarlib.so")));
}

void PluginLoader::Load(const QString& path)
{
    if (handle_)
        throw rtl::Exception(QStringLiteral("the plug-in is already loaded"));
    // A bare file name would make dlopen search the library path instead of the file meant.
    const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
    void* handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw rtl::Exception(QStringLiteral("cannot load the plug-in: %1").arg(QString::fromLocal8Bit(dlerror())));

    QString missing;
#define ZEMAR_RESOLVE(name) resolve(handle, #name, name, missing);
    ZEMARLIB_ENTRY_POINTS(ZEMAR_RESOLVE)
#undef ZEMAR_RESOLVE
    if (!missing.isEmpty()) {
        clearEntryPoints();
        dlclose(handle);
        throw rtl::Exception(QStringLiteral("the plug-in %1 has no entry point %2").arg(path, missing));
    }
    handle_ = handle;
}

void PluginLoader::Unload()
{
    if (!handle_)
        return;
    LibExit();
    clearEntryPoints();
    dlclose(handle_);
    handle_ = nullptr;
}

void PluginLoader::clearEntryPoints()
{
#define ZEMAR_CLEAR(name) name = nullptr;
    ZEMARLIB_ENTRY_POINTS(ZEMAR_CLEAR)
#undef ZEMAR_CLEAR
}

}  // namespace host
