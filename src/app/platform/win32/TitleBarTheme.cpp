/*
 * Reads the user's light or dark setting from the registry, maps it to a choice and passes that on
 * to the window manager. The mapping stands apart from the Windows calls, so it also builds on
 * other platforms.
 */
#include "platform/win32/TitleBarTheme.h"

#ifdef _WIN32
#include <windows.h>

#include <dwmapi.h>
#endif

namespace TitleBarTheme {

Choice choiceFor(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return Choice::Unchanged;
    return *appsUseLightTheme == 0 ? Choice::Dark : Choice::Light;
}

#ifdef _WIN32
namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers lack the name.
constexpr DWORD kImmersiveDarkModeAttribute = 20;
} // namespace

std::optional<std::uint32_t> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

Choice apply(HWND__ *window)
{
    const Choice choice = choiceFor(readAppsUseLightTheme());
    if (choice == Choice::Unchanged)
        return choice;
    // Light is written explicitly as FALSE, which undoes an earlier dark setting. The attribute
    // takes a four-byte BOOL, not a bool.
    const BOOL dark = choice == Choice::Dark;
    DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof dark);
    return choice;
}
#endif

} // namespace TitleBarTheme
