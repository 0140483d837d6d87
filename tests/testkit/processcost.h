#ifndef PROCESSCOST_H
#define PROCESSCOST_H

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

// The first number of a field of /proc/self/status ("VmRSS:", "VmHWM:", "Threads:"); -1
// when it can't be read.
inline qint64 statusField(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The most memory the process has held since the peak was last reset, in KiB.
inline qint64 peakKiB()
{
    return statusField("VmHWM:");
}

// Sets the peak back to what the process holds now, so that what follows is measured alone.
inline bool resetPeak()
{
    QFile references(QStringLiteral("/proc/self/clear_refs"));
    return references.open(QIODevice::WriteOnly) && references.write("5") == 1;
}

// What the whole process has cost so far: processor time, memory held, threads.
struct ProcessCost
{
    double cpuSeconds = 0;
    qint64 rssKiB = 0;
    qint64 threads = 0;

    static ProcessCost now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        ProcessCost cost;
        cost.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                          + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        cost.rssKiB = statusField("VmRSS:");
        cost.threads = statusField("Threads:");
        return cost;
    }
};

#endif // PROCESSCOST_H
