// The resident set of this process, for checks and figures of memory use.

#ifndef RESIDENTMEMORY_H
#define RESIDENTMEMORY_H

#include <QByteArray>
#include <QFile>

// In bytes, or -1 where /proc is not there to ask.
inline qint64 ResidentBytes()
{
    QFile VStatus(QStringLiteral("/proc/self/status"));
    if (!VStatus.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &VLine : VStatus.readAll().split('\n'))
        if (VLine.startsWith("VmRSS:"))
            return VLine.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

#endif
