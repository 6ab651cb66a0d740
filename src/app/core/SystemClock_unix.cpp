#include "core/SystemClock.h"

#include <QFile>

#include <time.h>

qint64 SystemClock::bootMs() const
{
#if defined(CLOCK_BOOTTIME)
    // Counts suspend, unlike CLOCK_MONOTONIC; neither moves with the wall clock.
    constexpr clockid_t id = CLOCK_BOOTTIME;
#else
    constexpr clockid_t id = CLOCK_MONOTONIC;
#endif
    timespec ts{};
    clock_gettime(id, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

QString SystemClock::bootId() const
{
    // A new random id at every boot (Linux); read once, it cannot change while we run.
    static const QString id = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(file.readAll()).trimmed();
    }();
    return id;
}
