#include "core/SystemClock.h"

#include <windows.h>

qint64 SystemClock::bootMs() const
{
    // Counts suspend and hibernation (QueryUnbiasedInterruptTime would leave them out) and
    // does not move with the wall clock.
    return qint64(GetTickCount64());
}

QString SystemClock::bootId() const
{
    // Windows counts its boots here (Windows 8 and later).
    static const QString id = [] {
        DWORD value = 0;
        DWORD size = sizeof(value);
        const LSTATUS status =
            RegGetValueW(HKEY_LOCAL_MACHINE,
                         L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\"
                         L"PrefetchParameters",
                         L"BootId", RRF_RT_REG_DWORD, nullptr, &value, &size);
        return status == ERROR_SUCCESS ? QString::number(value) : QString();
    }();
    return id;
}
