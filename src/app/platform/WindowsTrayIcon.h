#pragma once

#include "platform/TrayIcon.h"

#include <memory>

class NotifyIcon;

// The tray icon on Windows: the notification area, through win32/NotifyIcon. Windows always
// has one, so the icon is available once the shell has taken it. Messages are balloons.
class WindowsTrayIcon final : public TrayIcon {
public:
    explicit WindowsTrayIcon(QObject *parent = nullptr);
    ~WindowsTrayIcon() override;

    void start() override;
    [[nodiscard]] bool isAvailable() const override;
    void setToolTip(const QString &title, const QString &body) override;
    void setMenu(const QList<MenuItem> &items) override;
    void showMessage(const QString &title, const QString &body) override;

private:
    std::unique_ptr<NotifyIcon> m_icon;
    QList<MenuItem> m_items; // a command's id is its index + 1
};
