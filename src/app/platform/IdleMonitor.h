#pragma once

#include <QObject>
#include <QString>

// Tells when the user stops and resumes using the keyboard and pointer, and when the screen
// locks and unlocks. Each desktop has its own source (the X server, GNOME's idle monitor, a
// Wayland compositor's idle protocol, the screen saver service, Windows); createIdleMonitor()
// picks the one this session offers. Times are durations measured by the source, so the
// receiver places them on its own clock.
class IdleMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when no source on this desktop can tell; then nothing is ever reported. A source
    // that has to ask the desktop first starts false and says when it knows (availableChanged).
    [[nodiscard]] virtual bool isAvailable() const = 0;
    // The source in use, for the log; empty when none.
    [[nodiscard]] virtual QString sourceName() const = 0;
    // Report `idle` once input has been absent for thresholdMs, and the screen lock; zero
    // stops watching altogether (no wake-ups at all).
    virtual void setThreshold(qint64 thresholdMs) = 0;

signals:
    // No input for idleForMs (at least the threshold): the last input was that long ago.
    void idle(qint64 idleForMs);
    // The first input after `idle`.
    void active();
    // The screen was locked (true) or unlocked (false).
    void lockedChanged(bool locked);
    // isAvailable() changed (once the desktop has answered).
    void availableChanged();
};
