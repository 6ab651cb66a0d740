#pragma once

// The OpenGL driver loaded ahead of the window on X11: asking GLX for the display's
// configurations loads the driver (with Mesa in software, its compiler too) and sets it up
// for the display's screen, which the window's first frame would otherwise do.
namespace X11GlxWarmUp {
// The application's X display, or null when it does not run on X11. Main thread.
[[nodiscard]] void *applicationDisplay();
// Any thread: Xlib and GLX lock the display themselves, and nothing of Qt's is touched.
void loadDriver(void *display);
} // namespace X11GlxWarmUp
