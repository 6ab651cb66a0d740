/*
 * Tracks whether the small window is shown and where it last stood, and picks the spot it opens
 * at. The position is read from the preferences in the constructor; moved() changes it in memory
 * only, and save() writes it, also each time the view hides.
 */
#include "ui/shell/CompactView.h"

#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"

#include <QGuiApplication>
#include <QScreen>

CompactView::CompactView(PreferenceStore *prefs, QObject *parent) : QObject(parent), m_prefs(prefs)
{
    if (!m_prefs)
        return;
    const auto x = m_prefs->getInt(PreferenceKeys::compactViewX);
    const auto y = m_prefs->getInt(PreferenceKeys::compactViewY);
    // One coordinate alone is no position: m_position then stays empty and placement() uses the
    // corner.
    if (x && y)
        m_position = QPoint(int(*x), int(*y));
}

QString CompactView::toggleTextKey() const
{
    return m_shown ? QStringLiteral("compactViewHide") : QStringLiteral("compactViewShow");
}

bool CompactView::keepsAbove(const QString &platformName)
{
    return !platformName.startsWith(QLatin1String("wayland"));
}

QString CompactView::noteKey() const
{
    return keepsAbove(QGuiApplication::platformName()) ? QString()
                                                       : QStringLiteral("compactViewNotAbove");
}

void CompactView::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    if (!m_shown)
        save();
    emit shownChanged();
}

void CompactView::moved(int x, int y)
{
    const QPoint at(x, y);
    // Reporting the restored position again does not mark it unsaved.
    if (m_position == at)
        return;
    m_position = at;
    m_unsaved = true;
}

QPoint CompactView::placement(const std::optional<QPoint> &remembered, QSize size,
                              const QList<QRect> &screens)
{
    if (remembered) {
        const QRect window(*remembered, size);
        for (const QRect &screen : screens) {
            // A window straddling two screens is contained in neither, so it goes back to the
            // corner.
            if (screen.contains(window))
                return *remembered;
        }
    }
    if (screens.isEmpty())
        return {24, 24};
    const QRect first = screens.constFirst();
    // QRect::right() is left + width - 1, hence the + 1: a 1920 wide area at 0 and a 260 wide
    // window give x = 1636.
    return {first.right() + 1 - 24 - size.width(), first.top() + 24};
}

QPoint CompactView::openingPosition() const
{
    QList<QRect> areas;
    // The primary screen goes first because placement() takes its corner from the first entry.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    }
    return placement(m_position, size(), areas);
}

void CompactView::save()
{
    if (!m_unsaved || !m_prefs || !m_position)
        return;
    // If either write fails, m_unsaved stays set and the next save() writes both again.
    if (m_prefs->setInt(PreferenceKeys::compactViewX, m_position->x()) &&
        m_prefs->setInt(PreferenceKeys::compactViewY, m_position->y()))
        m_unsaved = false;
}
