#include "platform/PolledIdleMonitor.h"

#include <QTimer>

#include <algorithm>

PolledIdleMonitor::PolledIdleMonitor(QObject *parent)
    : IdleMonitor(parent), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &PolledIdleMonitor::poll);
}

void PolledIdleMonitor::setThreshold(qint64 thresholdMs)
{
    thresholdMs = std::max<qint64>(thresholdMs, 0);
    if (thresholdMs == m_threshold)
        return;
    m_threshold = thresholdMs;
    ++m_round;
    m_idle = false;
    m_lastIdleMs = 0;
    m_timer->stop();
    // A first look right away: it tells how long the wait to the threshold is.
    if (m_threshold > 0)
        poll();
}

void PolledIdleMonitor::poll()
{
    if (m_threshold <= 0 || m_pending)
        return;
    m_pending = true;
    m_askedInRound = m_round;
    queryIdleTime();
}

void PolledIdleMonitor::idleTimeAnswered(qint64 idleMs)
{
    m_pending = false;
    if (m_askedInRound != m_round) {
        // The threshold changed meanwhile: look again for the new one.
        poll();
        return;
    }
    if (m_threshold <= 0)
        return;
    if (m_idle && idleMs < m_lastIdleMs) {
        m_idle = false;
        emit active();
    }
    m_lastIdleMs = idleMs;
    if (!m_idle && idleMs >= m_threshold) {
        m_idle = true;
        emit idle(idleMs);
    }
    scheduleNext(m_idle ? kMinPollMs : m_threshold - idleMs);
}

void PolledIdleMonitor::queryFailed()
{
    m_pending = false;
    if (m_askedInRound != m_round) {
        poll();
        return;
    }
    if (m_threshold > 0)
        scheduleNext(kMinPollMs);
}

void PolledIdleMonitor::scheduleNext(qint64 delayMs)
{
    // QTimer takes int milliseconds: a day is far enough for any threshold.
    constexpr qint64 kMaxDelayMs = 24LL * 3600 * 1000;
    m_timer->start(int(std::clamp(delayMs, kMinPollMs, kMaxDelayMs)));
}
