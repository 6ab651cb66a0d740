#include "ui/shell/OverlayLayers.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

OverlayLayers::OverlayLayers(QQuickWindow *window) : QObject(window), m_window(window)
{
    // On the GUI thread before each frame is synchronised: a popup opened since the last
    // frame is complete by then and loses its layers before it is first drawn.
    connect(window, &QQuickWindow::afterAnimating, this, &OverlayLayers::beforeFrame);
}

int OverlayLayers::flatten(QQuickItem *item)
{
    int turnedOff = 0;
    QQmlProperty enabled(item, QStringLiteral("layer.enabled"));
    if (enabled.read().toBool()) {
        enabled.write(false);
        ++turnedOff;
    }
    // Turning a layer off deletes the source item it had placed beside its item.
    QList<QPointer<QQuickItem>> children;
    for (QQuickItem *child : item->childItems())
        children.append(child);
    for (const QPointer<QQuickItem> &child : std::as_const(children)) {
        if (child)
            turnedOff += flatten(child);
    }
    return turnedOff;
}

void OverlayLayers::beforeFrame()
{
    const QSGRendererInterface *renderer = m_window->rendererInterface();
    if (!renderer || renderer->graphicsApi() != QSGRendererInterface::Software)
        return;
    if (!m_overlay) {
        // Made with the window's first popup, as a child of its content item.
        for (QQuickItem *child : m_window->contentItem()->childItems()) {
            if (child->inherits("QQuickOverlay"))
                m_overlay = child;
        }
        if (!m_overlay)
            return;
    }
    const QList<QQuickItem *> children = m_overlay->childItems();
    if (children == m_seen)
        return;
    flatten(m_overlay);
    m_seen = m_overlay->childItems();
}
