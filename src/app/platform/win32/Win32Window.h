#pragma once

#include "platform/win32/WindowPlacement.h"

#include <cstdint>

struct HWND__;
struct HINSTANCE__;

// What the main window does natively on Windows, on the window handle that the UI toolkit made.
namespace Win32Window {

// DPI of the monitor nearest to a point in physical pixels (96 when it cannot be read).
[[nodiscard]] unsigned monitorDpiAt(int x, int y);

// Moves and sizes the window to its first place on the monitor nearest to the origin, without
// showing or activating it. Returns the rectangle it asked for.
WindowRect placeInitially(HWND__ *window);

// The window's title-bar and task-bar icon from an icon group of a module (nullptr: the
// executable). False when the module has no such icon.
bool setIcon(HWND__ *window, int iconGroupId, HINSTANCE__ *module = nullptr);

// A cloaked window counts as shown, so it can draw its first frame, but the desktop does not
// show it yet.
void setCloaked(HWND__ *window, bool cloaked);

// The frame's share of the window's messages: a DPI change takes the rectangle that the system
// suggests; a change of the system's colours applies the title-bar theme again. Returns true
// when it acted; the toolkit still gets the message afterwards.
bool handleMessage(HWND__ *window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

} // namespace Win32Window
