#pragma once

#include "report/PageModel.h"

#include <QString>
#include <vector>

namespace report {

/// Writes pages to an archive file (our own format: a magic header, a version, the pages and a
/// checksum). The file is written whole or not at all: an existing file is replaced only when
/// every byte is written. Throws ReportError when the file cannot be written.
void saveArchive(const QString& path, const std::vector<Page>& pages);

/// Reads the pages of an archive file written by saveArchive. Throws ReportError, naming the
/// file, for a file that cannot be read, that is not a report archive, that comes from a newer
/// version, that is truncated or damaged.
std::vector<Page> loadArchive(const QString& path);

}  // namespace report
