#pragma once

// What the benchmarks measure with: medians of timed runs and the resident
// memory of a process.

#include <QElapsedTimer>
#include <QFile>
#include <QList>

#include <algorithm>
#include <functional>

namespace measure {

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Median milliseconds of `runs` runs of `run`; `prepare` and `tidy`, when
// given, run untimed before and after each.
inline double milliseconds(int runs, const std::function<void()> &run,
    const std::function<void()> &prepare = {}, const std::function<void()> &tidy = {})
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times << timer.nsecsElapsed() / 1e6;
        if (tidy)
            tidy();
    }
    return median(times);
}

// A memory figure of a process (0: this one) in kilobytes, by its name in
// /proc/PID/status ("VmRSS:"); -1 when unknown.
inline long statusKilobytes(const QByteArray &field, qint64 pid = 0)
{
    QFile status(
        pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Resident memory of a process (0: this one) in kilobytes; -1 when unknown.
inline long residentKilobytes(qint64 pid = 0)
{
    return statusKilobytes("VmRSS:", pid);
}

// The most this process has held resident, in kilobytes.
inline long peakKilobytes()
{
    return statusKilobytes("VmHWM:");
}

} // namespace measure
