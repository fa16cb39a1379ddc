#pragma once

#include "report/PageModel.h"

#include <QString>
#include <vector>

namespace report {

/// Writes pages to an archive file (our own format: a magic header, a version, the pages and a
/// checksum). The file is written whole or not at all: an existing file is replaced only when
/// every byte is written. Throws ReportError when the file cannot be written.
void saveArchive(const QString& path, const std::vector<Page>& pages);

/// Reads the pages of an archive file written by saveArchive: its header first, then only the
/// length the header gives (at most 1 GiB). Throws ReportError, naming the file, for a file
/// that is not a regular file, cannot be read, is not a report archive, comes from a newer
/// version, is too large, truncated or damaged.
std::vector<Page> loadArchive(const QString& path);

}  // namespace report
