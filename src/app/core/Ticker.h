#pragma once

#include <QObject>

// The beat of a running session, one a second unless the engine asks for a slower one.
// TimerTicker drives it in the app, ManualTicker in tests, so no test waits for real time.
class Ticker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    // Milliseconds from one beat to the next; a running beat restarts with it when it changes.
    virtual void setInterval(int ms) = 0;
    [[nodiscard]] virtual int interval() const = 0;

signals:
    void tick();
};
