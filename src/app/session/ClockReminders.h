#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>

#include <array>
#include <optional>
#include <utility>

class AppProvider;
class Clock;
class NotificationService;
class UserSettings;

// The alarm screen's reminders: clock in kLeadMinutes before the configured start of work,
// clock out at its end, on the chosen days of the week, on the user's clock (the notification
// service's zone) and in the language current when they go out. Only with notifications and
// the reminder's switch on; the clock-in reminder is dropped once the user has clocked in or
// recorded work that day, the clock-out reminder unless a session still runs then (working
// or slacking: someone who has clocked out needs no reminder).
// Timed as the off-work reminder is: short timer steps checked against the wall clock, so a
// sleeping machine or a clock set meanwhile neither rings early nor rings a stale reminder.
class ClockReminders : public QObject {
    Q_OBJECT
public:
    enum Kind { ClockIn, ClockOut };

    struct Deps {
        Clock *clock = nullptr;
        AppProvider *app = nullptr;       // the configuration and whether the user clocked in
        UserSettings *settings = nullptr; // the switches, the days and the notification switch
        NotificationService *notifications = nullptr;
    };

    static constexpr int kLeadMinutes = 5;
    // A clock-out reminder woken later than this after the end of work (a sleeping machine) is
    // stale; a clock-in reminder is stale once work has started.
    static constexpr int kClockOutGraceMinutes = 30;

    // Arms both from what the dependencies hold now, and again whenever the configuration,
    // a switch, the days or the notification switch change.
    explicit ClockReminders(const Deps &deps, QObject *parent = nullptr);

    // When the reminder shows next, in the scheduling zone; none when it is not armed.
    [[nodiscard]] std::optional<QDateTime> next(Kind kind) const;
    void rearm();
    // Shows each reminder whose instant has come and that is still wanted, and arms the next
    // one. The timer calls it; tests call it after moving their clock.
    void check();

private:
    struct Due {
        QDateTime at; // when it shows
        QDate day;    // the work day it belongs to (the clock-in's may start the day before)
    };
    using Times = std::pair<QString, QString>; // the configured start and end, as stored

    [[nodiscard]] std::optional<Times> configuredTimes() const;
    [[nodiscard]] QDateTime zoneNow() const;
    [[nodiscard]] bool switchedOn(Kind kind) const;
    // The first instant on a chosen day at or after now and later than after.
    [[nodiscard]] std::optional<Due> nextDue(Kind kind,
                                             const std::optional<QDateTime> &after) const;
    [[nodiscard]] bool wanted(Kind kind, const QDate &day) const;
    void show(Kind kind, const Due &due, const QDateTime &now);
    void armTimer();

    Deps m_deps;
    std::optional<Times> m_times; // as last armed
    std::optional<QTime> m_start, m_end;
    std::array<std::optional<Due>, 2> m_next;
    QTimer m_timer;
};
