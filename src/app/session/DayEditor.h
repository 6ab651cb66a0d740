#pragma once

#include "storage/DayInterval.h"
#include "storage/DayRecord.h"
#include "storage/IntervalStore.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

class AppProvider;
class Clock;

// The day view's reads and edits of a day's stretches. Each edit is checked first (it may not
// end before it starts, end in the future or overlap another stretch; one that crosses midnight
// is split there), then written with the rows of the days it touches in one transaction; the
// engine's figures of today follow at once. The last edit can be undone.
class DayEditor : public QObject {
    Q_OBJECT

public:
    struct Deps {
        AppProvider *app = nullptr;
        Clock *clock = nullptr;
    };

    enum class Refusal {
        None,
        EndsBeforeStart,
        EndsInFuture,
        StartsInFuture,
        Overlaps, // with `other`
        NotFound, // the stretch is gone (changed meanwhile)
        ReadOnly, // the ledger is not written (read-only, a newer version's, unusable)
        Failed,   // the write failed (see the log)
    };
    struct Outcome {
        Outcome() = default;
        Outcome(Refusal why, bool aboutStart = false, DayInterval overlapped = {})
            : refusal(why), atStart(aboutStart), other(std::move(overlapped))
        {}
        Refusal refusal = Refusal::None;
        bool atStart = false; // the refusal is about the start (else the end)
        DayInterval other;    // the stretch it would overlap
        [[nodiscard]] bool done() const { return refusal == Refusal::None; }
    };

    explicit DayEditor(const Deps &deps, QObject *parent = nullptr);

    // The day's stretches in the order they started; today's running one as counted so far.
    [[nodiscard]] QList<DayInterval> stretches(const QDate &day);
    // The day's totals: today's as they stand, another day's row (zero without one).
    [[nodiscard]] DayRecord totals(const QDate &day);
    // The running stretch's id (0 when none runs, or it holds no second yet).
    [[nodiscard]] qint64 runningId() const;
    [[nodiscard]] bool isRunning(const DayInterval &stretch) const;
    // The rate a new stretch of the day gets: the day's latest stretch's, else today's.
    [[nodiscard]] qint64 rateFor(const QDate &day);

    // New times (and kind, when given) of a stretch, in one edit.
    Outcome changeTimes(qint64 id, qint64 startMs, qint64 endMs,
                        const std::optional<QString> &kind = std::nullopt);
    Outcome changeKind(qint64 id, const QString &kind);
    Outcome remove(qint64 id);
    Outcome add(const QDate &day, qint64 startMs, qint64 endMs, const QString &kind);
    // The running stretch starts earlier or later (pressed late, or too early); it goes on.
    Outcome moveRunningStart(qint64 startMs);
    // Ends the running stretch at an instant in the past: clocks out there.
    Outcome endRunningAt(qint64 endMs);

    [[nodiscard]] bool canUndo() const { return m_undo.has_value(); }
    bool undo();

signals:
    // A day's stretches changed (an edit or its undo).
    void dayChanged(const QDate &day);

private:
    struct Undo {
        IntervalStore::Change change;             // puts the stretches back
        std::optional<qint64> runningStartBefore; // the running stretch's start before
        QList<QDate> days;
    };

    // Checks a stretch's new times against the clock and the other stretches of its day.
    Outcome check(const DayInterval &stretch, qint64 ignoreId);
    // The stretch, split at midnight into the days it spans (the first keeps its id).
    [[nodiscard]] static QList<DayInterval> splitAtMidnight(DayInterval stretch);
    // Writes the change, records its undo and lets today's figures follow.
    Outcome write(const IntervalStore::Change &change, const QList<DayInterval> &before,
                  const QList<QDate> &days);
    [[nodiscard]] bool writable() const;
    [[nodiscard]] std::optional<DayInterval> storedOrRunning(qint64 id);
    void follow(const QList<QDate> &days);

    Deps m_deps;
    std::optional<Undo> m_undo;
};
