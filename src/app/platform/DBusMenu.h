#pragma once

#include "platform/StatusNotifierTypes.h"
#include "platform/TrayIcon.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The tray's menu as com.canonical.dbusmenu, which the host draws: one level of entries
// below the root (id 0), separators as entries of their own. A chosen entry is handed to the
// callback by its id after the reply has gone out.
class DBusMenu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenu(std::function<void(const QString &)> triggered, QObject *parent = nullptr);

    [[nodiscard]] static uint version() { return 3; }
    [[nodiscard]] static QString textDirection() { return QStringLiteral("ltr"); }
    [[nodiscard]] static QString status() { return QStringLiteral("normal"); }
    [[nodiscard]] static QStringList iconThemePath() { return {}; }

    // Replaces the entries; the layout's revision goes up (LayoutUpdated) when they changed.
    void setItems(const QList<TrayIcon::MenuItem> &items);
    [[nodiscard]] uint revision() const { return m_revision; }
    // A label as dbusmenu reads it: "_" marks an access key, so a literal one is doubled.
    [[nodiscard]] static QString label(const QString &text);

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList &propertyNames,
                   DBusMenuLayoutItem &layout);
    DBusMenuItemList GetGroupProperties(const QList<int> &ids, const QStringList &propertyNames);
    QDBusVariant GetProperty(int id, const QString &name);
    void Event(int id, const QString &eventId, const QDBusVariant &data, uint timestamp);
    QList<int> EventGroup(const DBusMenuEventList &events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors);

signals:
    void ItemsPropertiesUpdated(const DBusMenuItemList &updatedProps,
                                const DBusMenuItemKeysList &removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    struct Entry {
        QString action; // empty for a separator
        QString text;
        bool enabled = true;
    };
    [[nodiscard]] bool knows(int id) const { return id == 0 || (id > 0 && id <= m_entries.size()); }
    [[nodiscard]] QVariantMap properties(int id, const QStringList &names) const;
    // Queues the entry's action; false for an unknown id.
    bool trigger(int id, const QString &eventId);

    std::function<void(const QString &)> m_triggered;
    QList<TrayIcon::MenuItem> m_items;
    QList<Entry> m_entries; // id = index + 1
    uint m_revision = 1;
};
