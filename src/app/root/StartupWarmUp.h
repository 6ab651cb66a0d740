#pragma once

#include <memory>

class QThread;

// Work every start needs within its first moments, done on the second core while the main
// thread composes the services and loads the window: the record database's driver, the
// OpenGL driver when the window draws with OpenGL on X11 (the longest step of such a first
// frame), and the desktop's font list with the fallback fonts of the default font. Qt keeps
// the database driver and the fonts once for the process behind its own locks, so the main
// thread finds them ready or waits only for the rest.
class StartupWarmUp {
public:
    // openGlDriver: the window will draw with OpenGL, and is about to be shown.
    explicit StartupWarmUp(bool openGlDriver);
    ~StartupWarmUp(); // waits for the work to end
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};
