#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace host {

/// A file a command is about to write, with the option that named it (for the refusal).
struct OutputFile {
    QString option;  ///< as the user wrote it, "--output"
    QString path;
};

/// A file a command reads and must never write over, with what it is ("the database").
struct InputFile {
    QString role;
    QString path;
};

/// The files a database file stands on: the file itself and its companions (-wal, -shm,
/// -journal), which a printout written over would destroy as surely as the file. A server's
/// address names no file: none.
std::vector<InputFile> DatabaseFiles(const QString& database);

/// The inputs every printing command has: the database and its companions, the plug-in, and the
/// SQL trace of ZEMAR_SQL_TRACE when set.
std::vector<InputFile> SessionInputs(const QString& database, const QString& pluginPath);

/// Throws UsageError when an output is the same file as an input, or as another output:
/// compared by device and inode when the file exists (through symbolic links), otherwise by
/// the path its links lead to. The message names both options or roles and the path.
void CheckOutputsApart(const std::vector<OutputFile>& outputs, const std::vector<InputFile>& inputs);

}  // namespace host
