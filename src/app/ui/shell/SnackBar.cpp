/*
 * Shows one message at a time: show() replaces it and restarts the single-shot timer, and the
 * timeout, the action or a direct call ends it through dismiss().
 */
#include "ui/shell/SnackBar.h"

#include <utility>

SnackBar::SnackBar(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBar::dismiss);
}

void SnackBar::show(const QString &text, int durationMs)
{
    if (text.isEmpty())
        return;
    m_actionText.clear();
    m_action = nullptr;
    m_text = text;
    m_shown = true;
    // Zero or less falls back to 4000 ms, also for a message with an action.
    m_durationMs = durationMs > 0 ? durationMs : kShortMs;
    m_timer.start(m_durationMs);
    emit changed();
}

void SnackBar::showWithAction(const QString &text, const QString &actionText,
                              std::function<void()> action, int durationMs)
{
    show(text, durationMs);
    if (!m_shown)
        return;
    m_actionText = actionText;
    m_action = std::move(action);
    emit changed();
}

void SnackBar::triggerAction()
{
    // Taken out first because dismiss() clears m_action, and run last so that a message shown by
    // the action is not dismissed at once.
    const std::function<void()> action = std::exchange(m_action, nullptr);
    dismiss();
    if (action)
        action();
}

void SnackBar::dismiss()
{
    m_timer.stop();
    // An action is offered only while its message shows.
    m_action = nullptr;
    if (!m_shown)
        return;
    // Only the flag falls; the texts keep their values until the next show().
    m_shown = false;
    emit changed();
}
