#pragma once

#include <QString>

class QObject;
class QQuickItem;
class QQuickWindow;

// What page tests read off the items of a real window.
namespace PageProbe {
// The item's "text" property; empty for no item.
QString textOf(QObject *object);
// The name a screen reader announces; empty for no item.
QString accessibleName(QObject *object);
// A popup that has finished opening / that is fully hidden.
bool isOpen(QObject *popup);
bool isClosed(QObject *popup);

// The object of that name in the window (popups included); the test stops when there is none.
QObject *object(QQuickWindow *window, const char *name);
// The same, which must be an item.
QQuickItem *item(QQuickWindow *window, const char *name);
// Clicks the middle of the named item, which must be visible, enabled and inside the window.
void click(QQuickWindow *window, const char *name);
} // namespace PageProbe
