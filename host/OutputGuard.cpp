#include "host/OutputGuard.h"

#include "host/CommandLine.h"
#include "host/SessionOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <sys/stat.h>

namespace host {

namespace {

// Where a path ends up: the device and inode of an existing file, otherwise the absolute path
// its links lead to, so that a file about to be made is still told apart from another.
struct Identity {
    std::optional<std::pair<dev_t, ino_t>> node;
    QString path;

    bool operator==(const Identity& other) const
    {
        if (node && other.node)
            return *node == *other.node;
        return !node && !other.node && path == other.path;
    }
};

Identity identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return {std::pair(info.st_dev, info.st_ino), {}};
    // A link to a file not made yet writes that file: follow it by hand, a few steps at most.
    QString target = QFileInfo(path).absoluteFilePath();
    for (int step = 0; step < 40 && QFileInfo(target).isSymLink(); ++step)
        target = QFileInfo(target).symLinkTarget();
    const QFileInfo file(target);
    const QString folder = file.absoluteDir().canonicalPath();
    return {std::nullopt, (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName()};
}

}  // namespace

std::vector<InputFile> DatabaseFiles(const QString& database)
{
    if (database.isEmpty() || IsServerName(database))
        return {};
    return {{QStringLiteral("the database"), database},
            {QStringLiteral("the database's log"), database + QStringLiteral("-wal")},
            {QStringLiteral("the database's shared memory"), database + QStringLiteral("-shm")},
            {QStringLiteral("the database's journal"), database + QStringLiteral("-journal")}};
}

std::vector<InputFile> SessionInputs(const QString& database, const QString& pluginPath)
{
    std::vector<InputFile> inputs = DatabaseFiles(database);
    inputs.push_back({QStringLiteral("the plug-in"), pluginPath});
    const QString trace = qEnvironmentVariable("ZEMAR_SQL_TRACE");
    if (!trace.isEmpty())
        inputs.push_back({QStringLiteral("the SQL trace (ZEMAR_SQL_TRACE)"), trace});
    return inputs;
}

void CheckOutputsApart(const std::vector<OutputFile>& outputs, const std::vector<InputFile>& inputs)
{
    for (size_t i = 0; i < outputs.size(); ++i) {
        const OutputFile& output = outputs[i];
        if (output.path.isEmpty())
            continue;
        const Identity written = identityOf(output.path);
        for (const InputFile& input : inputs)
            if (!input.path.isEmpty() && identityOf(input.path) == written)
                throw UsageError{QStringLiteral("%1 %2 is %3 (%4): a printout must not be written over what it is made from")
                                     .arg(output.option, output.path, input.role, input.path)};
        for (size_t j = 0; j < i; ++j)
            if (!outputs[j].path.isEmpty() && identityOf(outputs[j].path) == written)
                throw UsageError{QStringLiteral("%1 %2 is the file of %3 (%4): each printout needs a file of its own")
                                     .arg(output.option, output.path, outputs[j].option, outputs[j].path)};
    }
}

}  // namespace host
