#pragma once

#include "notify/NotificationService.h"

#include <QStringList>

// Records every call as one line, e.g. "notifyAchievement(title|body)".
class RecordingNotifications final : public NotificationService {
    Q_OBJECT
public:
    explicit RecordingNotifications(QObject *parent = nullptr);

    void init() override;
    bool requestPermissions() override;
    void setEnabled(bool on) override;
    void scheduleOffWorkReminder(const QString &endTime) override;
    void notifyGoalAchieved(double amount) override;
    void notifyAchievement(const QString &title, const QString &body) override;
    void notifyAway(int minutes) override;
    void notifyClockIn(const QTime &start, int minutesLeft) override;
    void notifyClockOut(const QTime &end) override;

    // Calls whose line starts with prefix.
    [[nodiscard]] QStringList matching(const QString &prefix) const;

    QStringList calls;
    // What requestPermissions() answers.
    bool grantsPermission = true;
};
