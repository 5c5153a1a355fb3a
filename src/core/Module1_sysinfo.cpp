/*
 * Works out the share of physical memory in use from the kernel's figures in /proc/meminfo and
 * formats it as a short caption. Reading, calculating and formatting are separate steps, so the
 * last two also work on given content or a given load.
 */
#include "Module1_sysinfo.h"

#include "SedimoError.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace Module1 {

namespace {

// The kB figure of one "Name:   12345 kB" line; -1 when the line is absent.
qint64 meminfoValue(const QByteArray &meminfo, const QByteArray &name)
{
    const QList<QByteArray> lines = meminfo.split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != name)
            continue;
        // The figures are padded with blanks; simplified leaves single ones, so "   16384 kB"
        // splits into "16384" and "kB".
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const qint64 v = parts.isEmpty() ? -1 : parts.first().toLongLong(&ok);
        return ok ? v : -1;
    }
    return -1;
}

} // namespace

QString memoryInfoText(int loadPercent)
{
    return QStringLiteral("Speicher: ") +
           QString::number(loadPercent).rightJustified(3, QLatin1Char(' '));
}

int memoryLoadFromMeminfo(const QByteArray &meminfo)
{
    const qint64 total = meminfoValue(meminfo, QByteArrayLiteral("MemTotal"));
    const qint64 avail = meminfoValue(meminfo, QByteArrayLiteral("MemAvailable"));
    if (total <= 0 || avail < 0)
        return -1;
    // Keeps the result within 0 to 100 even if more memory is reported available than in total.
    const qint64 used = qBound<qint64>(0, total - avail, total);
    // Adding half the total rounds to the nearest percent: 3 used of 8 gives (300 + 4) / 8 = 38.
    return int((used * 100 + total / 2) / total);
}

QString getMemoryInfo()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(f.fileName(), QStringLiteral("Module1"));
    // /proc files report size 0: read until the end.
    const int load = memoryLoadFromMeminfo(f.readAll());
    if (load < 0)
        throw SedimoError(5, QStringLiteral("Die Speicherangaben des Systems sind nicht lesbar."),
                          QStringLiteral("Module1"));
    return memoryInfoText(load);
}

} // namespace Module1
