#include "host/PluginLoader.h"

#include "rtl/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QFile>

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace host {

namespace {

template <typename Fn>
void resolve(void* handle, const char* name, Fn& target, QString& missing)
{
    target = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!target && missing.isEmpty())
        missing = QString::fromLatin1(name);
}

[[noreturn]] void refuse(const QString& path, const QString& why)
{
    throw rtl::Exception(QStringLiteral("cannot load the plug-in %1: %2").arg(path, why));
}

template <typename T>
T readAt(QFile& file, quint64 offset)
{
    T value{};
    if (!file.seek(qint64(offset)) || file.read(reinterpret_cast<char*>(&value), sizeof value) != qint64(sizeof value))
        return T{};
    return value;
}

// The loader maps the file's segments and reads them where they lie: a segment cut short by a
// truncated file faults inside dlopen, with no message. So every part the headers name must lie
// within the file before it is handed over.
void checkSharedObject(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        refuse(path, QStringLiteral("no such file"));
    if (!info.isFile())
        refuse(path, QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, file.errorString());
    const quint64 size = quint64(file.size());
    const auto header = readAt<ElfW(Ehdr)>(file, 0);
    if (size < sizeof header || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        refuse(path, QStringLiteral("not a shared library"));
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) || header.e_type != ET_DYN)
        refuse(path, QStringLiteral("not a shared library for this program"));
    const auto within = [size](quint64 offset, quint64 length) { return offset <= size && length <= size - offset; };
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || !within(header.e_phoff, quint64(header.e_phnum) * sizeof(ElfW(Phdr))))
        refuse(path, QStringLiteral("the file is truncated or damaged"));
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        const auto segment = readAt<ElfW(Phdr)>(file, header.e_phoff + i * sizeof(ElfW(Phdr)));
        if (!within(segment.p_offset, segment.p_filesz))
            refuse(path, QStringLiteral("the file is truncated or damaged"));
    }
    if (header.e_shoff != 0 && !within(header.e_shoff, quint64(header.e_shnum) * header.e_shentsize))
        refuse(path, QStringLiteral("the file is truncated or damaged"));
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
    checkSharedObject(path);
    // A bare file name would make dlopen search the library path instead of the file meant.
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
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
