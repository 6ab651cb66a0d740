#pragma once

#include <QAbstractNativeEventFilter>

class QQuickWindow;
struct HWND__;

// The main window's Windows side. Made before the window is shown: the window is created
// hidden at (10, 10) with an outer size of 1280 x 720 logical pixels scaled to its monitor, its
// title bar follows the system's light or dark app setting (again whenever that changes), a
// move to a monitor of another DPI takes the rectangle that the system suggests, and the
// window stays out of sight until its first frame has been drawn.
class WindowsWindow final : public QAbstractNativeEventFilter {
public:
    explicit WindowsWindow(QQuickWindow *window);
    ~WindowsWindow() override;
    WindowsWindow(const WindowsWindow &) = delete;
    WindowsWindow &operator=(const WindowsWindow &) = delete;

    // Shows the window; the desktop shows it once the first frame is there.
    void show();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QQuickWindow *m_window = nullptr;
    HWND__ *m_handle = nullptr;
};
