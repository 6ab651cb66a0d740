#pragma once

#include <cstdint>
#include <optional>

struct HWND__;

// The title bar follows the system's "apps use light theme" setting: 0 is dark, any other
// value light; without a readable value the title bar keeps the system's default.
namespace TitleBarTheme {

enum class Choice { Unchanged, Light, Dark };

[[nodiscard]] Choice choiceFor(std::optional<std::uint32_t> appsUseLightTheme);

#ifdef _WIN32
// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize, value AppsUseLightTheme.
[[nodiscard]] std::optional<std::uint32_t> readAppsUseLightTheme();

// Reads the setting and sets the window's immersive dark mode attribute from it.
// Returns what it chose.
Choice apply(HWND__ *window);
#endif

} // namespace TitleBarTheme
