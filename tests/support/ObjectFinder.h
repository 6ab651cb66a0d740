#pragma once

#include <QString>

class QObject;
class QQuickWindow;

namespace ObjectFinder {
// The first object named name below root, through QObject children and the visual
// children of Qt Quick items (popups and delegates are not QObject children).
QObject *findNamed(QObject *root, const QString &name);
// The same, from a window and then its content item.
QObject *findInWindow(QQuickWindow *window, const QString &name);
// How many objects are below the window, counted the same way.
int countInWindow(QQuickWindow *window);
} // namespace ObjectFinder
