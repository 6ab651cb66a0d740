#include "core/TimerTicker.h"

TimerTicker::TimerTicker(QObject *parent) : Ticker(parent)
{
    m_timer.setInterval(1000);
    // Precise: a coarse timer may drift by 5 % and the catch-up only runs on resume.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Ticker::tick);
}

void TimerTicker::start()
{
    m_timer.start();
}

void TimerTicker::stop()
{
    m_timer.stop();
}

void TimerTicker::setInterval(int ms)
{
    // Setting the same interval would restart the timer and shift the beat.
    if (ms != m_timer.interval())
        m_timer.setInterval(ms);
}
