/*
 * Reads this process's resident memory from Linux's /proc and describes it when it exceeds the
 * bound for the amount of open text.
 */
#include "MemoryBound.h"

#include <QFile>
#include <unistd.h>

qint64 MemoryBound::resident() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts pages, not bytes: 25600 pages of 4096 bytes give 100 MB.
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

QString MemoryBound::check(qint64 characters) const {
    const qint64 now = resident();
    if (now <= bound(characters)) {
        return {};
    }
    return QStringLiteral("resident memory %1 MB is above the bound %2 MB for %3 characters of "
                          "open text (%4 MB when settled)")
        .arg(now >> 20)
        .arg(bound(characters) >> 20)
        .arg(characters)
        .arg(baseline_ >> 20);
}
