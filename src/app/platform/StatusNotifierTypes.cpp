/*
 * Writes the tray and menu structures into D-Bus arguments, reads them back, and registers them
 * with Qt's meta-type system. A D-Bus structure carries no field names, so the two operators of a
 * type must stream the same fields in the same order, matching the signature noted at the struct.
 * Lists of these types go through QtDBus's own list streaming, which calls the operators here for
 * each element. registerStatusNotifierTypes() has to run before QtDBus meets one of these types.
 */
#include "platform/StatusNotifierTypes.h"

#include <QDBusMetaType>

QDBusArgument &operator<<(QDBusArgument &arg, const SniIconPixmap &value)
{
    arg.beginStructure();
    arg << value.width << value.height << value.bytes;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, SniIconPixmap &value)
{
    arg.beginStructure();
    arg >> value.width >> value.height >> value.bytes;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const SniToolTip &value)
{
    arg.beginStructure();
    // iconPixmaps nests as a(iiay): the list streaming calls the SniIconPixmap operator once per
    // pixmap, and an empty list still writes an empty array.
    arg << value.iconName << value.iconPixmaps << value.title << value.description;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, SniToolTip &value)
{
    arg.beginStructure();
    arg >> value.iconName >> value.iconPixmaps >> value.title >> value.description;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuLayoutItem &value)
{
    arg.beginStructure();
    arg << value.id << value.properties;
    // The children travel as variants (av), each holding a layout item.
    arg.beginArray(QMetaType::fromType<QDBusVariant>());
    // QtDBus marshals what is in the variant through the operator registered for
    // DBusMenuLayoutItem, so this function runs again for each child and walks the whole tree. A
    // leaf writes an empty array, which keeps the signature (ia{sv}av).
    for (const DBusMenuLayoutItem &child : value.children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuLayoutItem &value)
{
    arg.beginStructure();
    arg >> value.id >> value.properties;
    // The loop below appends, so children left in a reused value would otherwise stay in front of
    // the new ones.
    value.children.clear();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        const QVariant v = child.variant();
        DBusMenuLayoutItem item;
        // A structure that came over the bus sits in its variant as a QDBusArgument still to be
        // read, and streaming it recurses into the grandchildren. A variant filled in this process
        // may hold the item itself; a variant of another type gives a default item with id 0.
        if (v.canConvert<QDBusArgument>())
            v.value<QDBusArgument>() >> item;
        else
            item = v.value<DBusMenuLayoutItem>();
        value.children << item;
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuItem &value)
{
    arg.beginStructure();
    arg << value.id << value.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuItem &value)
{
    arg.beginStructure();
    arg >> value.id >> value.properties;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuItemKeys &value)
{
    arg.beginStructure();
    // properties is a QStringList here, so names alone are written (as), not the a{sv} map of
    // DBusMenuItem.
    arg << value.id << value.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuItemKeys &value)
{
    arg.beginStructure();
    arg >> value.id >> value.properties;
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const DBusMenuEvent &value)
{
    arg.beginStructure();
    arg << value.id << value.eventId << value.data << value.timestamp;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, DBusMenuEvent &value)
{
    arg.beginStructure();
    arg >> value.id >> value.eventId >> value.data >> value.timestamp;
    arg.endStructure();
    return arg;
}

void registerStatusNotifierTypes()
{
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // later calls register nothing again.
    static const bool registered = [] {
        qDBusRegisterMetaType<SniIconPixmap>();
        qDBusRegisterMetaType<SniIconPixmapList>();
        qDBusRegisterMetaType<SniToolTip>();
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItem>();
        qDBusRegisterMetaType<DBusMenuItemList>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<DBusMenuItemKeysList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        qDBusRegisterMetaType<QList<int>>();
        // QtDBus finds a slot's or signal's types by the names written in it: the lists'
        // own names must resolve too, or those methods are left out of the interface.
        qRegisterMetaType<SniIconPixmapList>("SniIconPixmapList");
        qRegisterMetaType<DBusMenuItemList>("DBusMenuItemList");
        qRegisterMetaType<DBusMenuItemKeysList>("DBusMenuItemKeysList");
        qRegisterMetaType<DBusMenuEventList>("DBusMenuEventList");
        return true;
    }();
    Q_UNUSED(registered);
}
