#include "support/RecordingNotifications.h"

RecordingNotifications::RecordingNotifications(QObject *parent)
    : NotificationService(nullptr, parent)
{}

void RecordingNotifications::init()
{
    m_initialized = true;
    calls.append(QStringLiteral("init()"));
}

bool RecordingNotifications::requestPermissions()
{
    calls.append(QStringLiteral("requestPermissions()"));
    return grantsPermission;
}

void RecordingNotifications::setEnabled(bool on)
{
    m_enabled = on;
    calls.append(QStringLiteral("setEnabled(%1)").arg(on ? u"true" : u"false"));
}

void RecordingNotifications::scheduleOffWorkReminder(const QString &endTime)
{
    calls.append(QStringLiteral("scheduleOffWorkReminder(%1)").arg(endTime));
}

void RecordingNotifications::notifyGoalAchieved(double amount)
{
    calls.append(QStringLiteral("notifyGoalAchieved(%1)").arg(amount, 0, 'f', 5));
}

void RecordingNotifications::notifyAchievement(const QString &title, const QString &body)
{
    calls.append(QStringLiteral("notifyAchievement(%1|%2)").arg(title, body));
}

void RecordingNotifications::notifyAway(int minutes)
{
    calls.append(QStringLiteral("notifyAway(%1)").arg(minutes));
}

void RecordingNotifications::notifyClockIn(const QTime &start, int minutesLeft)
{
    calls.append(QStringLiteral("notifyClockIn(%1|%2)")
                     .arg(start.toString(QStringLiteral("HH:mm")))
                     .arg(minutesLeft));
}

void RecordingNotifications::notifyClockOut(const QTime &end)
{
    calls.append(QStringLiteral("notifyClockOut(%1)").arg(end.toString(QStringLiteral("HH:mm"))));
}

QStringList RecordingNotifications::matching(const QString &prefix) const
{
    QStringList out;
    for (const QString &c : calls) {
        if (c.startsWith(prefix))
            out.append(c);
    }
    return out;
}
