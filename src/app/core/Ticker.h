#pragma once

#include <QObject>

// The one-second beat of a running session. TimerTicker drives it in the app,
// ManualTicker in tests, so no test waits for real time.
class Ticker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;

signals:
    void tick();
};
