/*
 * Puts a NotifyIcon behind the TrayIcon interface: texts go out as wide strings, and clicks and
 * commands come back as queued signals. m_items holds the menu last set, so that a command number
 * can be turned back into an item's id.
 */
#include "platform/WindowsTrayIcon.h"

#include "platform/win32/NotifyIcon.h"

#include <QMetaObject>

namespace {
std::wstring wide(const QString &text)
{
    return text.toStdWString();
}
} // namespace

WindowsTrayIcon::WindowsTrayIcon(QObject *parent) : TrayIcon(parent)
{
    m_icon = std::make_unique<NotifyIcon>(NotifyIcon::Callbacks{
        [this] { QMetaObject::invokeMethod(this, &TrayIcon::activated, Qt::QueuedConnection); },
        [this](unsigned id) {
            // With three items the valid ids are 1 to 3, and 3 means index 2.
            if (id == 0 || id > unsigned(m_items.size()))
                return;
            // Copied now, since setMenu() may replace m_items before the queued call runs.
            const QString action = m_items.at(int(id) - 1).id;
            QMetaObject::invokeMethod(
                this, [this, action] { emit menuTriggered(action); }, Qt::QueuedConnection);
        }});
}

WindowsTrayIcon::~WindowsTrayIcon() = default;

void WindowsTrayIcon::start()
{
    const bool before = m_icon->isShown();
    // availableChanged() needs a real change, while checked() follows every attempt, failed or
    // not.
    if (m_icon->show() != before)
        emit availableChanged();
    emit checked();
}

bool WindowsTrayIcon::isAvailable() const
{
    return m_icon->isShown();
}

void WindowsTrayIcon::setToolTip(const QString &title, const QString &body)
{
    m_icon->setToolTip(wide(title + u'\n' + body));
}

void WindowsTrayIcon::setMenu(const QList<MenuItem> &items)
{
    m_items = items;
    std::vector<NotifyIcon::MenuEntry> entries;
    for (int i = 0; i < items.size(); ++i) {
        const MenuItem &item = items.at(i);
        entries.push_back({unsigned(i + 1), wide(item.text), item.enabled, item.separatorBefore});
    }
    m_icon->setMenu(std::move(entries));
}

void WindowsTrayIcon::showMessage(const QString &title, const QString &body)
{
    m_icon->showBalloon(wide(title), wide(body));
}
