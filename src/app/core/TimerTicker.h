/*
 * A beat driven by a QTimer, which itself holds the interval and the running state, so the class
 * keeps no copies that could disagree.
 */
#pragma once

#include "core/Ticker.h"

#include <QTimer>

class TimerTicker final : public Ticker {
    Q_OBJECT
public:
    explicit TimerTicker(QObject *parent = nullptr);
    void start() override;
    void stop() override;
    [[nodiscard]] bool isActive() const override { return m_timer.isActive(); }
    void setInterval(int ms) override;
    [[nodiscard]] int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};
