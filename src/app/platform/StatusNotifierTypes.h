#pragma once

// The D-Bus structures of the StatusNotifierItem and com.canonical.dbusmenu interfaces, with
// their marshalling. registerStatusNotifierTypes() makes them known to QtDBus.

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// (iiay): an icon as ARGB32 pixels in network byte order.
struct SniIconPixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};
using SniIconPixmapList = QList<SniIconPixmap>;

// (sa(iiay)ss): icon name, icon pixmaps, title, description.
struct SniToolTip {
    QString iconName;
    SniIconPixmapList iconPixmaps;
    QString title;
    QString description;
};

// (ia{sv}av): a menu item, its properties and its children (each in a variant).
struct DBusMenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};

// (ia{sv}): an item's properties.
struct DBusMenuItem {
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemList = QList<DBusMenuItem>;

// (ias): the properties an item lost.
struct DBusMenuItemKeys {
    int id = 0;
    QStringList properties;
};
using DBusMenuItemKeysList = QList<DBusMenuItemKeys>;

// (isvu): one event of EventGroup.
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

Q_DECLARE_METATYPE(SniIconPixmap)
Q_DECLARE_METATYPE(SniToolTip)
Q_DECLARE_METATYPE(DBusMenuLayoutItem)
Q_DECLARE_METATYPE(DBusMenuItem)
Q_DECLARE_METATYPE(DBusMenuItemKeys)
Q_DECLARE_METATYPE(DBusMenuEvent)

QDBusArgument &operator<<(QDBusArgument &arg, const SniIconPixmap &value);
const QDBusArgument &operator>>(const QDBusArgument &arg, SniIconPixmap &value);
QDBusArgument &operator<<(QDBusArgument &arg, const SniToolTip &value);
const QDBusArgument &operator>>(const QDBusArgument &arg, SniToolTip &value);
QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuLayoutItem &value);
const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuLayoutItem &value);
QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuItem &value);
const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuItem &value);
QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuItemKeys &value);
const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuItemKeys &value);
QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuEvent &value);
const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuEvent &value);

// Once per process; safe to call again.
void registerStatusNotifierTypes();
