/*
 * Holds what a tray host reads over D-Bus: the tooltip, the menu's path and the icon as raw
 * pixels. The icon is built from embedded images on the first request and then kept, while a
 * changed tooltip is announced by a signal. Clicks arrive as slots and end in the activate
 * callback.
 */
#include "platform/StatusNotifierItem.h"

#include <QImage>
#include <QtEndian>

StatusNotifierItem::StatusNotifierItem(Callbacks callbacks, QDBusObjectPath menuPath,
                                       QObject *parent)
    : QObject(parent), m_callbacks(std::move(callbacks)), m_menuPath(std::move(menuPath))
{
    m_toolTip.iconName = iconName();
    m_toolTip.title = title();
}

SniIconPixmapList StatusNotifierItem::appIcon()
{
    SniIconPixmapList out;
    for (const int size : {16, 24, 32, 48, 64}) {
        const QImage source(QStringLiteral(":/quillo/icons/logo-%1.png").arg(size));
        // A size without an image is left out, so the list can be shorter or even empty.
        if (source.isNull())
            continue;
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        SniIconPixmap pixmap{image.width(), image.height(), {}};
        pixmap.bytes.resize(qsizetype(image.width()) * image.height() * 4);
        auto *to = reinterpret_cast<quint32 *>(pixmap.bytes.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            // A pixel 0xAARRGGBB is stored as the bytes AA, RR, GG, BB, whatever the byte order of
            // this machine.
            for (int x = 0; x < image.width(); ++x)
                *to++ = qToBigEndian(line[x]);
        }
        out << pixmap;
    }
    return out;
}

SniIconPixmapList StatusNotifierItem::iconPixmap() const
{
    // An empty list counts as built too, so the images are not tried again.
    if (!m_pixmaps)
        m_pixmaps = appIcon();
    return *m_pixmaps;
}

void StatusNotifierItem::setToolTip(const QString &title, const QString &body)
{
    if (m_toolTip.title == title && m_toolTip.description == body)
        return;
    m_toolTip.title = title;
    m_toolTip.description = body;
    emit NewToolTip();
}

void StatusNotifierItem::ContextMenu(int, int)
{
    // The host draws the menu from /MenuBar itself.
}

void StatusNotifierItem::Activate(int, int)
{
    if (m_callbacks.activate)
        m_callbacks.activate();
}

void StatusNotifierItem::SecondaryActivate(int x, int y)
{
    Activate(x, y);
}

void StatusNotifierItem::Scroll(int, const QString &) {}
