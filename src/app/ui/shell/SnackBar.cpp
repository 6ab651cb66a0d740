#include "ui/shell/SnackBar.h"

SnackBar::SnackBar(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBar::dismiss);
}

void SnackBar::show(const QString &text, int durationMs)
{
    if (text.isEmpty())
        return;
    m_text = text;
    m_shown = true;
    m_durationMs = durationMs > 0 ? durationMs : kShortMs;
    m_timer.start(m_durationMs);
    emit changed();
}

void SnackBar::dismiss()
{
    m_timer.stop();
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}
