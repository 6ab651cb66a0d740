/*
 * Watches key events sent to Quick windows and replaces a plain Enter or Return with Space while
 * an abstract button has the focus.
 */
#include "ui/shell/EnterKeyActivator.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

EnterKeyActivator::EnterKeyActivator(QObject *parent) : QObject(parent) {}

bool EnterKeyActivator::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Ctrl+Enter passes through
    // untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QQuickItem *focused = window->activeFocusItem();
    // Buttons, switches, tiles and tabs are all abstract buttons; text fields keep Enter.
    if (!focused || !focused->inherits("QQuickAbstractButton"))
        return false;
    // Keeps the press or release type, since a button needs both to click.
    QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
    QCoreApplication::sendEvent(window, &space);
    return true;
}
