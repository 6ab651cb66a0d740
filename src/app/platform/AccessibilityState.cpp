/*
 * Mirrors Qt's accessibility activation in a bool and signals only when the reported value
 * differs.
 */
#include "platform/AccessibilityState.h"

#include <QCoreApplication>
#include <QPointer>

AccessibilityState &AccessibilityState::instance()
{
    static QPointer<AccessibilityState> state;
    // The object dies with its parent, the application; the QPointer then reads null instead of
    // dangling.
    if (!state)
        state = new AccessibilityState(QCoreApplication::instance());
    return *state;
}

AccessibilityState::AccessibilityState(QObject *parent)
    : QObject(parent), m_active(QAccessible::isActive())
{
    QAccessible::installActivationObserver(this);
}

AccessibilityState::~AccessibilityState()
{
    QAccessible::removeActivationObserver(this);
}

void AccessibilityState::accessibilityActiveChanged(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}
