#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace rd {

/// Sends pieces, in order, as one raw job (bytes passed to the printer untouched) titled title
/// to the CUPS queue named queue (empty: the CUPS default destination), on the scheduler that
/// libcups finds (CUPS_SERVER, client.conf, else the local one). After each piece pieceSent(pieces
/// sent so far) is asked whether to go on; false cancels the job, nothing printed, and returns
/// false. Any failure cancels the job and throws rtl::Exception with the scheduler's message.
bool sendRawJob(const QString& queue, const QString& title, const std::vector<QByteArray>& pieces,
                const std::function<bool(int)>& pieceSent = {});

}  // namespace rd
