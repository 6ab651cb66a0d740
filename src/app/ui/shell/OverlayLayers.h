#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

// Qt Quick's software renderer skips every item drawn through a layer, and the style draws
// the shadows of its own popups (the file dialog, combo box lists, menus) through layers:
// their whole background vanished. While the window renders in software, whatever opens in
// its popup overlay has its layers turned off (no shadow, everything else shown).
class OverlayLayers : public QObject {
    Q_OBJECT

public:
    explicit OverlayLayers(QQuickWindow *window);

    // Turns off the layer of item and of every item below it; the number turned off.
    static int flatten(QQuickItem *item);

private:
    void beforeFrame();

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_overlay;
    QList<QQuickItem *> m_seen; // the overlay's children at the last look
};
