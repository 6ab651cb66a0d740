/*
 * Applies placement, icon, cloaking and theme to a window handle that the caller owns. Placement
 * takes its rectangle from WindowPlacement for the DPI at the starting point, and later DPI
 * changes arrive through the message handler. That handler also calls TitleBarTheme when system
 * colours change, so the title bar follows the setting while the program runs.
 */
#include "platform/win32/Win32Window.h"

#ifdef _WIN32
#include "platform/win32/TitleBarTheme.h"

#include <windows.h>

#include <dwmapi.h>
#include <shellscalingapi.h>

#include <cwchar>

namespace Win32Window {

unsigned monitorDpiAt(int x, int y)
{
    HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (!monitor || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0)
        return WindowPlacement::kBaseDpi;
    return dpiX;
}

WindowRect placeInitially(HWND__ *window)
{
    // The DPI is that of the monitor where the window will go, not of the one where it is now.
    const WindowRect rect = WindowPlacement::initialRect(
        monitorDpiAt(WindowPlacement::kOriginX, WindowPlacement::kOriginY));
    // SWP_NOZORDER makes the null second argument count for nothing.
    SetWindowPos(window, nullptr, rect.x, rect.y, rect.width, rect.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return rect;
}

bool setIcon(HWND__ *window, int iconGroupId, HINSTANCE__ *module)
{
    if (!module)
        module = GetModuleHandleW(nullptr);
    const struct {
        WPARAM which;
        int width;
        int height;
    } sizes[] = {{ICON_BIG, SM_CXICON, SM_CYICON}, {ICON_SMALL, SM_CXSMICON, SM_CYSMICON}};
    for (const auto &size : sizes) {
        // Shared icons belong to the system's cache: nothing to free.
        HANDLE icon =
            LoadImageW(module, MAKEINTRESOURCEW(iconGroupId), IMAGE_ICON,
                       GetSystemMetrics(size.width), GetSystemMetrics(size.height), LR_SHARED);
        // The big icon comes first, so it may already be set when the small one fails.
        if (!icon)
            return false;
        SendMessageW(window, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
    }
    return true;
}

void setCloaked(HWND__ *window, bool cloaked)
{
    const BOOL value = cloaked;
    DwmSetWindowAttribute(window, DWMWA_CLOAK, &value, sizeof value);
}

bool handleMessage(HWND__ *window, unsigned message, std::uintptr_t, std::intptr_t lParam)
{
    switch (message) {
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        if (!suggested)
            return false;
        // The suggestion holds edges, not a size: left 100 and right 1300 give a width of 1200.
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        TitleBarTheme::apply(window);
        return true;
    case WM_SETTINGCHANGE: {
        // Switching between light and dark apps announces itself as "ImmersiveColorSet".
        const auto *area = reinterpret_cast<const wchar_t *>(lParam);
        // lParam may be null, and other settings are announced by the same message, so both cases
        // are left alone.
        if (!area || std::wcscmp(area, L"ImmersiveColorSet") != 0)
            return false;
        TitleBarTheme::apply(window);
        return true;
    }
    default:
        return false;
    }
}

} // namespace Win32Window
#endif
