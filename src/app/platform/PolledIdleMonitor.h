#pragma once

#include "platform/IdleMonitor.h"

class QTimer;

// An idle source that can only be asked for the current idle time: asks on a timer, never more
// often than every kMinPollMs, and only while a threshold is set. Before the threshold is
// reached it sleeps until it could be reached; once idle, it looks every kMinPollMs for input
// (the idle time going down).
class PolledIdleMonitor : public IdleMonitor {
    Q_OBJECT
public:
    static constexpr qint64 kMinPollMs = 10000;

    explicit PolledIdleMonitor(QObject *parent = nullptr);

    void setThreshold(qint64 thresholdMs) override;
    // What the timer runs: asks the source unless a question is still out.
    void poll();
    // The timer, for tests that drive it.
    [[nodiscard]] QTimer *pollTimer() const { return m_timer; }

protected:
    // Ask for the idle time; answer through idleTimeAnswered() or queryFailed(), now or later.
    virtual void queryIdleTime() = 0;
    void idleTimeAnswered(qint64 idleMs);
    void queryFailed();

private:
    void scheduleNext(qint64 delayMs);

    QTimer *m_timer = nullptr;
    qint64 m_threshold = 0;
    qint64 m_lastIdleMs = 0;
    bool m_pending = false;
    bool m_idle = false;
    // Each setThreshold starts a new round; answers of an older round are dropped.
    quint64 m_round = 0;
    quint64 m_askedInRound = 0;
};
