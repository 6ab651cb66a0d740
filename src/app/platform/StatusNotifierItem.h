#pragma once

#include "platform/StatusNotifierTypes.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The object a StatusNotifierItem host reads: org.kde.StatusNotifierItem at /StatusNotifierItem.
// Everything it exports is part of that interface; what the host does (a click, a scroll)
// goes to the callbacks.
class StatusNotifierItem : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ emptyText)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(SniIconPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyText)
    Q_PROPERTY(SniIconPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ emptyText)
    Q_PROPERTY(SniIconPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ emptyText)
    Q_PROPERTY(SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    struct Callbacks {
        std::function<void()> activate;
    };

    StatusNotifierItem(Callbacks callbacks, QDBusObjectPath menuPath, QObject *parent = nullptr);

    [[nodiscard]] static QString category() { return QStringLiteral("ApplicationStatus"); }
    [[nodiscard]] static QString id() { return QStringLiteral(QUILLO_APP_NAME); }
    [[nodiscard]] static QString title() { return QStringLiteral(QUILLO_APP_NAME); }
    [[nodiscard]] static QString status() { return QStringLiteral("Active"); }
    [[nodiscard]] static int windowId() { return 0; }
    [[nodiscard]] static QString emptyText() { return {}; }
    [[nodiscard]] static QString iconName() { return QStringLiteral(QUILLO_APP_ID); }
    // Decoded when a panel first asks, not at start-up.
    [[nodiscard]] SniIconPixmapList iconPixmap() const;
    [[nodiscard]] static SniIconPixmapList noPixmaps() { return {}; }
    [[nodiscard]] SniToolTip toolTip() const { return m_toolTip; }
    // The host shows the menu on a right click and calls Activate on a left click.
    [[nodiscard]] static bool itemIsMenu() { return false; }
    [[nodiscard]] QDBusObjectPath menu() const { return m_menuPath; }

    // Sets the tooltip; emits NewToolTip when it changed.
    void setToolTip(const QString &title, const QString &body);
    // The app's icon in a few sizes, as ARGB32 in network byte order.
    [[nodiscard]] static SniIconPixmapList appIcon();

public slots:
    void ContextMenu(int x, int y);
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void Scroll(int delta, const QString &orientation);

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString &status);

private:
    Callbacks m_callbacks;
    QDBusObjectPath m_menuPath;
    mutable std::optional<SniIconPixmapList> m_pixmaps;
    SniToolTip m_toolTip;
};
