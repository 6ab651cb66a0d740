/*
 * Finds the X display Qt uses and makes one GLX query whose result is thrown away.
 */
#include "platform/X11GlxWarmUp.h"

#include <QGuiApplication>

#include <GL/glx.h>
#include <X11/Xlib.h>

void *X11GlxWarmUp::applicationDisplay()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

void X11GlxWarmUp::loadDriver(void *display)
{
    // display must not be null, as DefaultScreen() reads through it. The null attribute list asks
    // for every configuration.
    auto *x = static_cast<Display *>(display);
    int count = 0;
    if (GLXFBConfig *configs = glXChooseFBConfig(x, DefaultScreen(x), nullptr, &count))
        XFree(configs);
}
