#include "platform/WindowActivation.h"

#include <QWindow>

namespace WindowActivation {

void bringToFront(QWindow *window, const QByteArray &token)
{
    if (!window)
        return;
    // Qt's Wayland backend takes the token for the next activation from the environment.
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token);
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

} // namespace WindowActivation
