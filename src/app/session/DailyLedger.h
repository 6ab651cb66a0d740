#pragma once

#include "session/WorkStatsModel.h"
#include "storage/StorageService.h"

#include <QDate>
#include <QObject>

#include <optional>

// The day's figures as the record database holds them: today's row, the month's sums and
// this week's earnings. It reads; the engine writes. Every operation but the getters and
// todayStored throws StorageError.
class DailyLedger : public QObject {
    Q_OBJECT

public:
    explicit DailyLedger(StorageService &storage, QObject *parent = nullptr);

    // The day's figures from its stored row (all zero without one). The month fields hold
    // the month's other days, so that the month's totals add the day once. A stored value of
    // the wrong type fails.
    [[nodiscard]] WorkStatsModel loadDay(const QDate &day);
    // Today's row was written with these earnings (by the engine, with its session row).
    void todayStored(double earned);
    // Reads the earnings of the week of day (Monday first) stored before it, and the day's own.
    void refreshWeek(const QDate &day);

    // Today's part of the week: the live figure while the day is open; after a clock-out,
    // the day's stored row (closedEarnings only when the row could not be read or written).
    // Announces nothing: the engine sets it on its beat, right before its own `changed`, which
    // views follow anyway; a second signal would make them refresh twice a second.
    void setToday(double liveEarnings, bool closed);
    // Monday up to the day before, plus today's part.
    [[nodiscard]] double weeklyEarnings() const;

signals:
    // The stored part of the week changed (a read, a save, a new day). The live part comes
    // with the engine's `changed`.
    void weeklyEarningsChanged();

private:
    template <typename F> void keepingWeek(F &&change);

    StorageService &m_storage;
    double m_weekBefore = 0.0;                 // stored earnings of the week before today
    std::optional<double> m_storedTodayEarned; // today's stored earnings, if any
    double m_today = 0.0;
    bool m_closed = false;
};
