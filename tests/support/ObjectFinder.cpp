/*
 * Walks a Qt Quick object tree along two kinds of links, QObject children and visual child items,
 * to find an object by name or to count objects. One set of visited objects is carried through
 * each search, so an object reachable both ways is handled once and cycles end.
 */
#include "support/ObjectFinder.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace ObjectFinder {

namespace {
// Depth first, testing root before its descendants. QObject children come before visual ones,
// which decides who wins when a name is used twice.
QObject *find(QObject *root, const QString &name, QSet<QObject *> &seen)
{
    if (!root || seen.contains(root))
        return nullptr;
    seen.insert(root);
    if (root->objectName() == name)
        return root;
    for (QObject *child : root->children()) {
        if (QObject *found = find(child, name, seen))
            return found;
    }
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = find(child, name, seen))
                return found;
        }
    }
    return nullptr;
}
void collect(QObject *root, QSet<QObject *> &seen)
{
    if (!root || seen.contains(root))
        return;
    seen.insert(root);
    for (QObject *child : root->children())
        collect(child, seen);
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems())
            collect(child, seen);
    }
}
} // namespace

QObject *findNamed(QObject *root, const QString &name)
{
    QSet<QObject *> seen;
    return find(root, name, seen);
}

QObject *findInWindow(QQuickWindow *window, const QString &name)
{
    if (!window)
        return nullptr;
    QSet<QObject *> seen;
    if (QObject *found = find(window, name, seen))
        return found;
    // Shares the visited set, so anything already searched from the window is skipped.
    return find(window->contentItem(), name, seen);
}

int countInWindow(QQuickWindow *window)
{
    // The window itself is counted too; a null window gives 0.
    QSet<QObject *> seen;
    collect(window, seen);
    if (window)
        collect(window->contentItem(), seen);
    return static_cast<int>(seen.size());
}

} // namespace ObjectFinder
