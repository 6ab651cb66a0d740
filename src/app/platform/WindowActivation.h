#pragma once

#include <QByteArray>

class QWindow;

// Brings the main window to the front for a later start of the program.
namespace WindowActivation {

// token: the later start's activation token, which lets a Wayland compositor focus the window.
void bringToFront(QWindow *window, const QByteArray &token);

} // namespace WindowActivation
