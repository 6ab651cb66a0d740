#include "platform/win32/LastInput.h"

#include <windows.h>

std::uint32_t LastInput::idleMs()
{
    LASTINPUTINFO info{};
    info.cbSize = sizeof(info);
    if (!GetLastInputInfo(&info))
        return 0;
    // Both are the 32-bit tick count, so the difference holds across its wrap.
    return elapsed(GetTickCount(), info.dwTime);
}
