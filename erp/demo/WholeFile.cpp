#include "erp/demo/WholeFile.h"

#include "rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace erp {

namespace {

[[noreturn]] void cannotWrite(const QString& path)
{
    throw rtl::Exception(QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

void syncPath(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        cannotWrite(path);
    const bool synced = ::fsync(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    errno = error;
    if (!synced)
        cannotWrite(path);
}

}  // namespace

TargetLock::TargetLock(const QString& file) : lockFile_(file + QStringLiteral(".lock"))
{
    const QByteArray name = QFile::encodeName(lockFile_);
    // A lock file that another writer removes between our open and our lock is a stale one:
    // the lock only counts when the name still leads to the file locked.
    for (int attempt = 0; attempt < 3; ++attempt) {
        descriptor_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (descriptor_ < 0)
            cannotWrite(lockFile_);
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            ::close(descriptor_);
            descriptor_ = -1;
            throw rtl::Exception(QStringLiteral("another program is writing %1 (it holds %2); try again when it has finished")
                                     .arg(file, lockFile_));
        }
        struct stat held {}, named {};
        if (::fstat(descriptor_, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            return;
        ::close(descriptor_);
        descriptor_ = -1;
    }
    throw rtl::Exception(QStringLiteral("another program is writing %1; try again when it has finished").arg(file));
}

TargetLock::~TargetLock()
{
    // Removed while still held: a writer that opened it meanwhile finds it gone and tries anew.
    ::unlink(QFile::encodeName(lockFile_).constData());
    ::close(descriptor_);
}

void installWhole(const QString& partial, const QString& file)
{
    syncPath(partial, O_RDONLY);
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const QByteArray name = QFile::encodeName(file + QLatin1String(companion));
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            cannotWrite(file + QLatin1String(companion));
    }
    // rename replaces a former file in one step; QFile::rename would refuse to.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(file).constData()) != 0)
        cannotWrite(file);
    syncPath(QFileInfo(file).absolutePath(), O_RDONLY | O_DIRECTORY);
}

}  // namespace erp
