#pragma once

#include <QObject>
#include <QString>

class Clock;

// Desktop notifications: the off-work reminder, the goal alert and achievement alerts.
// Never throws and never blocks the UI; failures are logged as "<operation> failed: ...".
// Methods are virtual so that tests of callers can record them.
class NotificationService : public QObject {
    Q_OBJECT
public:
    explicit NotificationService(Clock *clock, QObject *parent = nullptr);
    ~NotificationService() override;

    // The shared instance; the composition root (or a test) sets it.
    static NotificationService *instance();
    static void setInstance(NotificationService *service);

    virtual void init();
    virtual bool requestPermissions();
    virtual void setEnabled(bool on);
    virtual void scheduleOffWorkReminder(const QString &endTime);
    virtual void notifyGoalAchieved(double amount);
    virtual void notifyAchievement(const QString &title, const QString &body);

    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

protected:
    Clock *m_clock;
    bool m_initialized = false;
    bool m_enabled = true;
};
