/*
 * Reads state from the objects of a shown window and clicks them. Lookups go by object name
 * through ObjectFinder, with click() relying on item() and item() on object(), so a missing name
 * stops the run at the lookup.
 */
#include "support/PageProbe.h"

#include "support/ObjectFinder.h"

#include <QAccessible>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariant>

QString PageProbe::textOf(QObject *object)
{
    return object ? object->property("text").toString() : QString();
}

QString PageProbe::accessibleName(QObject *object)
{
    QAccessibleInterface *iface = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

bool PageProbe::isOpen(QObject *popup)
{
    // While a popup is animating in or out, both this and isClosed() are false. A null popup also
    // fails both.
    return popup && popup->property("opened").toBool();
}

bool PageProbe::isClosed(QObject *popup)
{
    return popup && !popup->property("visible").toBool();
}

QObject *PageProbe::object(QQuickWindow *window, const char *name)
{
    QObject *found = ObjectFinder::findInWindow(window, QString::fromLatin1(name));
    if (!found)
        qFatal("no object %s", name);
    return found;
}

QQuickItem *PageProbe::item(QQuickWindow *window, const char *name)
{
    auto *found = qobject_cast<QQuickItem *>(object(window, name));
    if (!found)
        qFatal("%s is not an item", name);
    return found;
}

void PageProbe::click(QQuickWindow *window, const char *name)
{
    QQuickItem *target = item(window, name);
    QVERIFY2(target->isVisible() && target->isEnabled(), name);
    const QPoint centre =
        target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    // In an 800 by 600 window, x may be 0 to 799 and y 0 to 599.
    QVERIFY2(QRect(QPoint(), window->size()).contains(centre), name);
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
}
