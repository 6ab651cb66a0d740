/*
 * Keeps a flat list of menu entries and answers the tray host's questions about it over D-Bus.
 * setItems rebuilds the list, raises the revision and signals the change; the host then reads
 * labels and states through the layout and property calls, which share one property builder.
 * Clicks come back through Event or EventGroup into trigger, which queues the callback. An id is a
 * position in the current list, so it can mean another entry after the next setItems.
 */
#include "platform/DBusMenu.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

DBusMenu::DBusMenu(std::function<void(const QString &)> triggered, QObject *parent)
    : QObject(parent), m_triggered(std::move(triggered))
{}

QString DBusMenu::label(const QString &text)
{
    QString out = text;
    return out.replace(u'_', QStringLiteral("__"));
}

void DBusMenu::setItems(const QList<TrayIcon::MenuItem> &items)
{
    // An unchanged list ends here, so the host gets no signal and the revision stays as it was.
    if (items == m_items)
        return;
    m_items = items;
    QList<Entry> entries;
    for (const TrayIcon::MenuItem &item : items) {
        // A separator before the first entry is dropped. Items A and B, both with separatorBefore,
        // give id 1 for A, 2 for the separator and 3 for B.
        if (item.separatorBefore && !entries.isEmpty())
            entries << Entry{};
        entries << Entry{item.id, item.text, item.enabled};
    }
    // The same entries in the same places: only labels or enabled states changed, which a
    // host hears item by item; it may also read the whole layout again.
    DBusMenuItemList changed;
    // The four-iterator form also compares lengths, so an added or removed entry is a change of
    // shape. Separators match each other through their empty action.
    const bool sameShape =
        std::equal(entries.cbegin(), entries.cend(), m_entries.cbegin(), m_entries.cend(),
                   [](const Entry &a, const Entry &b) { return a.action == b.action; });
    // The new list must be in place before the loop below, because properties reads m_entries; the
    // old one is kept for the comparison.
    const QList<Entry> before = std::exchange(m_entries, entries);
    if (sameShape) {
        for (int id = 1; id <= m_entries.size(); ++id) {
            const Entry &now = m_entries.at(id - 1);
            const Entry &was = before.at(id - 1);
            if (now.text != was.text || now.enabled != was.enabled)
                changed << DBusMenuItem{id, properties(id, {})};
        }
    }
    ++m_revision;
    if (!changed.isEmpty())
        emit ItemsPropertiesUpdated(changed, {});
    // Parent 0 is the root, so the whole menu is announced as changed. The first real change
    // carries revision 2.
    emit LayoutUpdated(m_revision, 0);
}

// The id must already have passed knows: anything but 0 is used as an index without a further
// check.
QVariantMap DBusMenu::properties(int id, const QStringList &names) const
{
    QVariantMap all;
    if (id == 0) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else {
        const Entry &entry = m_entries.at(id - 1);
        if (entry.action.isEmpty()) {
            all.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            all.insert(QStringLiteral("label"), label(entry.text));
            all.insert(QStringLiteral("enabled"), entry.enabled);
        }
        all.insert(QStringLiteral("visible"), true);
    }
    // An empty list of names asks for every property; names the entry does not have are left out
    // of the answer.
    if (names.isEmpty())
        return all;
    QVariantMap wanted;
    for (const QString &name : names) {
        if (all.contains(name))
            wanted.insert(name, all.value(name));
    }
    return wanted;
}

uint DBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList &propertyNames,
                         DBusMenuLayoutItem &layout)
{
    layout = DBusMenuLayoutItem{};
    // An unknown parent gets an empty item together with the current revision.
    if (!knows(parentId))
        return m_revision;
    layout.id = parentId;
    layout.properties = properties(parentId, propertyNames);
    // Only the root has children; a depth of 0 asks for the item alone.
    if (parentId == 0 && recursionDepth != 0) {
        for (int id = 1; id <= m_entries.size(); ++id)
            layout.children << DBusMenuLayoutItem{id, properties(id, propertyNames), {}};
    }
    return m_revision;
}

DBusMenuItemList DBusMenu::GetGroupProperties(const QList<int> &ids,
                                              const QStringList &propertyNames)
{
    DBusMenuItemList out;
    for (const int id : ids) {
        if (knows(id))
            out << DBusMenuItem{id, properties(id, propertyNames)};
    }
    return out;
}

QDBusVariant DBusMenu::GetProperty(int id, const QString &name)
{
    return QDBusVariant(knows(id) ? properties(id, {}).value(name) : QVariant());
}

// False means only that the id is unknown. Other events, and clicks on the root, a separator or a
// disabled entry, return true and do nothing.
bool DBusMenu::trigger(int id, const QString &eventId)
{
    if (!knows(id))
        return false;
    if (id == 0 || eventId != u"clicked")
        return true;
    const Entry &entry = m_entries.at(id - 1);
    if (entry.action.isEmpty() || !entry.enabled)
        return true;
    // After the reply: the action may end the program.
    const QString action = entry.action;
    // The action is captured as a copy, since setItems may replace the entries before the queued
    // call runs. With this as its context, the call is dropped if the menu is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, action] {
            if (m_triggered)
                m_triggered(action);
        },
        Qt::QueuedConnection);
    return true;
}

void DBusMenu::Event(int id, const QString &eventId, const QDBusVariant &, uint)
{
    trigger(id, eventId);
}

// With three entries, clicks on ids 2 and 9 handle the first and return [9].
QList<int> DBusMenu::EventGroup(const DBusMenuEventList &events)
{
    QList<int> idErrors;
    for (const DBusMenuEvent &event : events) {
        if (!trigger(event.id, event.eventId))
            idErrors << event.id;
    }
    return idErrors;
}

bool DBusMenu::AboutToShow(int)
{
    // No refresh is needed before showing, because setItems announces changes as they happen.
    return false;
}

QList<int> DBusMenu::AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors)
{
    idErrors.clear();
    for (const int id : ids) {
        if (!knows(id))
            idErrors << id;
    }
    return {};
}
