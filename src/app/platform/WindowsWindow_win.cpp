// Windows only; the build adds this file on Windows.
#ifdef _WIN32
#include "platform/WindowsWindow.h"

#include "platform/win32/TitleBarTheme.h"
#include "platform/win32/Win32Window.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <windows.h>

namespace {
constexpr int kIconGroupId = 101;
} // namespace

WindowsWindow::WindowsWindow(QQuickWindow *window) : m_window(window)
{
    // winId() makes the native window without showing it.
    m_handle = reinterpret_cast<HWND>(window->winId());
    Win32Window::placeInitially(m_handle);
    TitleBarTheme::apply(m_handle);
    // Qt looks for a named icon; the executable's is group 101.
    Win32Window::setIcon(m_handle, kIconGroupId);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowsWindow::~WindowsWindow()
{
    if (auto *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void WindowsWindow::show()
{
    // Shown but cloaked, the window draws its first frame unseen; then the desktop shows it.
    Win32Window::setCloaked(m_handle, true);
    HWND handle = m_handle;
    QObject::connect(
        m_window, &QQuickWindow::frameSwapped, m_window,
        [handle] { Win32Window::setCloaked(handle, false); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    m_window->show();
}

bool WindowsWindow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const auto *msg = static_cast<const MSG *>(message);
    if (msg->hwnd == m_handle)
        Win32Window::handleMessage(m_handle, msg->message, msg->wParam, msg->lParam);
    // Qt still needs these messages itself (its DPI and palette bookkeeping).
    return false;
}
#endif
