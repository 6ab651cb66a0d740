/*
 * A beat that comes only when the caller asks: fire() emits tick() while the ticker is started and
 * does nothing otherwise. The interval is stored and reported back but drives no timer.
 */
#pragma once

#include "core/Ticker.h"

class ManualTicker final : public Ticker {
    Q_OBJECT
public:
    using Ticker::Ticker;
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    [[nodiscard]] bool isActive() const override { return m_active; }
    void setInterval(int ms) override { m_interval = ms; }
    [[nodiscard]] int interval() const override { return m_interval; }
    // Delivers one beat if running; returns whether it did.
    bool fire()
    {
        if (!m_active)
            return false;
        emit tick();
        return true;
    }

private:
    bool m_active = false;
    int m_interval = 1000;
};
