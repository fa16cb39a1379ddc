#pragma once

#include <QByteArray>
#include <QFile>

// The process's peak resident memory so far, in megabytes (VmHWM of /proc/self/status); 0 where
// it cannot be read.
inline double peakMegabytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}
