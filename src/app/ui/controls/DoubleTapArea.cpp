/*
 * Watches the window's mouse events through an event filter and signals when a double click lands
 * inside the item.
 */
#include "ui/controls/DoubleTapArea.h"

#include <QMouseEvent>
#include <QQuickWindow>

DoubleTapArea::DoubleTapArea(QQuickItem *parent) : QQuickItem(parent) {}

DoubleTapArea::~DoubleTapArea()
{
    watch(nullptr);
}

void DoubleTapArea::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The filter follows the item from window to window; value.window is null when the item leaves
    // its scene.
    if (change == ItemSceneChange)
        watch(value.window);
    QQuickItem::itemChange(change, value);
}

void DoubleTapArea::watch(QQuickWindow *window)
{
    if (window == m_window)
        return;
    // A destroyed window has already cleared the QPointer, so the filter is only removed from a
    // live one.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool DoubleTapArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::MouseButtonDblClick && isVisible()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (contains(mapFromScene(mouse->scenePosition())))
            emit doubleTapped();
    }
    return false; // never consumed
}
