/*
 * Reads and edits the stretches of a day, merging what the store holds with the running stretch
 * that the engine keeps in memory. An edit passes writable(), then check(), is split at midnight
 * where it can cross it, and goes through write(), which saves the engine's state, applies the
 * change, records one undo step and calls follow(). Edits of the running stretch go through the
 * engine instead, or end the session first and then edit the stored row. Refusals come back as an
 * Outcome; storage errors are caught here and do not reach the caller.
 */
#include "session/DayEditor.h"

#include "core/Clock.h"
#include "core/Logging.h"
#include "core/Money.h"
#include "session/AppProvider.h"
#include "session/StretchMath.h"

#include <QDateTime>

#include <algorithm>

namespace {
QString dayKey(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

QDate dayOf(const DayInterval &stretch)
{
    return QDate::fromString(stretch.date, Qt::ISODate);
}

// An edited stretch counts its whole seconds at its own rate.
DayInterval edited(DayInterval stretch)
{
    // Division drops the part second: 90500 ms count as 90 seconds. The money is computed after
    // this, from the new seconds.
    stretch.seconds = std::max<qint64>(0, (stretch.endMs - stretch.startMs) / 1000);
    stretch.money = StretchMath::moneyOf(stretch);
    stretch.startOffset = StretchMath::offsetAt(stretch.startMs);
    stretch.endOffset = StretchMath::offsetAt(stretch.endMs);
    stretch.edited = true;
    return stretch;
}
} // namespace

DayEditor::DayEditor(const Deps &deps, QObject *parent) : QObject(parent), m_deps(deps)
{
    Q_ASSERT(m_deps.app && m_deps.clock);
}

// Since 0 also means that nothing runs, callers that compare an id with this result must rule out
// 0 themselves.
qint64 DayEditor::runningId() const
{
    const auto &open = m_deps.app->openStretch();
    return open ? open->id : 0;
}

bool DayEditor::isRunning(const DayInterval &stretch) const
{
    const auto &open = m_deps.app->openStretch();
    // Before the running stretch has an id, its start identifies it; two ids of 0 alone would not
    // prove a match.
    return open && ((stretch.id != 0 && stretch.id == open->id) ||
                    (stretch.id == 0 && stretch.startMs == open->startMs));
}

QList<DayInterval> DayEditor::stretches(const QDate &day)
{
    QList<DayInterval> list;
    try {
        list = m_deps.app->intervals().day(dayKey(day));
    } catch (const StorageError &e) {
        qCWarning(lcSession).noquote() << QStringLiteral("stretches failed: ") + e.message();
        return {};
    }
    // The running one as counted so far, not as last saved.
    const auto &open = m_deps.app->openStretch();
    // A stored row is replaced by the live copy. Without a row, the live copy is appended if it
    // has counted seconds or has no id yet; one with an id, no seconds and no row is left out.
    if (open && open->date == dayKey(day)) {
        const auto stored = std::find_if(list.begin(), list.end(),
                                         [&](const DayInterval &s) { return s.id == open->id; });
        if (open->id != 0 && stored != list.end())
            *stored = *open;
        else if (open->seconds > 0 || open->id == 0)
            list.append(*open);
        // Appending puts the running stretch last whatever its start, so the order is restored;
        // rateFor() takes the last entry as the latest.
        std::sort(list.begin(), list.end(),
                  [](const DayInterval &a, const DayInterval &b) { return a.startMs < b.startMs; });
    }
    return list;
}

DayRecord DayEditor::totals(const QDate &day)
{
    DayRecord totals{dayKey(day)};
    // The session's own day comes from the engine's memory, not from its row. If the engine has no
    // figures yet, the record returns with just its date filled in.
    if (day == m_deps.app->currentSessionDate()) {
        if (const WorkStatsModel *today = m_deps.app->todayFigures()) {
            totals.workDuration = Money::wholeSeconds(today->todayWorkDuration);
            totals.fishDuration = Money::wholeSeconds(today->todayFishDuration);
            totals.earned = today->todayEarnings;
        }
        return totals;
    }
    try {
        const WorkStatsModel stored = m_deps.app->ledger().loadDay(day);
        totals.workDuration = Money::wholeSeconds(stored.todayWorkDuration);
        totals.fishDuration = Money::wholeSeconds(stored.todayFishDuration);
        totals.earned = stored.todayEarnings;
    } catch (const StorageError &e) {
        qCWarning(lcSession).noquote() << QStringLiteral("totals failed: ") + e.message();
    }
    return totals;
}

// The rate is in money units per second. A day without stretches takes the current configuration's
// rate, even if the day is past; without a configuration the rate is 0.
qint64 DayEditor::rateFor(const QDate &day)
{
    const QList<DayInterval> list = stretches(day);
    if (!list.isEmpty())
        return list.last().rate;
    const auto &config = m_deps.app->config();
    return config ? Money::toUnits(config->perSecondEarnings()) : 0;
}

bool DayEditor::writable() const
{
    return m_deps.app->isLoaded() && !m_deps.app->isReadOnly() &&
           !m_deps.app->loadFailure().failed();
}

// The running stretch comes from memory, as its row may lag behind. A read error looks the same as
// a missing stretch, so callers answer NotFound.
std::optional<DayInterval> DayEditor::storedOrRunning(qint64 id)
{
    const auto &open = m_deps.app->openStretch();
    if (open && open->id == id && id != 0)
        return *open;
    try {
        return m_deps.app->intervals().find(id);
    } catch (const StorageError &) {
        return std::nullopt;
    }
}

// Tests run in a fixed order and the first failure is reported. ignoreId names the stretch being
// edited, which would otherwise overlap its own old times; 0 ignores nothing, as for a new
// stretch.
DayEditor::Outcome DayEditor::check(const DayInterval &stretch, qint64 ignoreId)
{
    Outcome outcome;
    const qint64 now = m_deps.clock->nowMs();
    if (stretch.startMs > now) {
        outcome.refusal = Refusal::StartsInFuture;
        outcome.atStart = true;
        return outcome;
    }
    if (stretch.endMs <= stretch.startMs) {
        outcome.refusal = Refusal::EndsBeforeStart;
        return outcome;
    }
    if (stretch.endMs > now) {
        outcome.refusal = Refusal::EndsInFuture;
        return outcome;
    }
    for (const DayInterval &other : stretches(dayOf(stretch))) {
        if (other.id == ignoreId && ignoreId != 0)
            continue;
        // The running stretch reaches up to now.
        const qint64 otherEnd = isRunning(other) ? std::max(other.endMs, now) : other.endMs;
        // Ends are exclusive, so 09:00-10:00 and 10:00-11:00 may touch.
        if (stretch.startMs < otherEnd && other.startMs < stretch.endMs) {
            outcome.refusal = Refusal::Overlaps;
            // Tells which edge to correct. Against 10:00-11:00, a stretch of 10:30-12:00 is blamed
            // on its start, and one of 09:30-10:30 on its end.
            outcome.atStart = stretch.startMs >= other.startMs;
            outcome.other = other;
            return outcome;
        }
    }
    return outcome;
}

// Cuts off one day per pass. Stretch 7 from 22:00 to 01:30 becomes 22:00-24:00 with id 7 and
// 00:00-01:30 of the next day with id 0. Each part gets its own seconds and money at the same
// rate.
QList<DayInterval> DayEditor::splitAtMidnight(DayInterval stretch)
{
    QList<DayInterval> parts;
    QDate day = dayOf(stretch);
    // The comparison is strict: a stretch that ends exactly at midnight stays whole, and no empty
    // part is made for the next day.
    while (stretch.endMs > StretchMath::dayEndMs(day)) {
        const qint64 midnight = StretchMath::dayEndMs(day);
        DayInterval part = stretch;
        part.endMs = midnight;
        parts << edited(part);
        // The id stays with the part already copied; the remainder must be stored as a new
        // stretch, not over the first one.
        stretch.id = 0;
        stretch.startMs = midnight;
        day = day.addDays(1);
        stretch.date = dayKey(day);
    }
    parts << edited(stretch);
    return parts;
}

// before holds the stretches as they were, which is what undo writes back; it is empty for an
// addition. days lists the days to announce.
DayEditor::Outcome DayEditor::write(const IntervalStore::Change &change,
                                    const QList<DayInterval> &before, const QList<QDate> &days)
{
    // What the engine counted so far is on disk first: the change then works on it.
    m_deps.app->saveCurrentDailyRecord();
    QList<DayInterval> written;
    try {
        written = m_deps.app->intervals().apply(change);
    } catch (const StorageError &e) {
        qCWarning(lcSession).noquote() << QStringLiteral("editIntervals failed: ") + e.message();
        return {Refusal::Failed};
    }
    // The inverse change restores the old stretches and removes the ids that are new. If stretch 7
    // was split into 7 and 8, undo writes the old 7 and removes 8.
    Undo undo;
    undo.days = days;
    undo.change.written = before;
    for (const DayInterval &stretch : written)
        if (std::none_of(before.cbegin(), before.cend(),
                         [&](const DayInterval &b) { return b.id == stretch.id; }))
            undo.change.removed << stretch.id;
    // Replaced only after apply() succeeded, so a failed edit keeps the previous undo step. It is
    // set before follow(), so that a dayChanged receiver already sees canUndo().
    m_undo = undo;
    follow(days);
    return {};
}

// A failed reload is logged and the days are still announced, because the change itself is already
// stored.
void DayEditor::follow(const QList<QDate> &days)
{
    // Today's figures, the month's and the week's as stored now (the engine saved first).
    try {
        m_deps.app->reloadToday();
    } catch (const StorageError &e) {
        qCWarning(lcSession).noquote() << QStringLiteral("reloadToday failed: ") + e.message();
    }
    for (const QDate &day : days)
        emit dayChanged(day);
}

DayEditor::Outcome DayEditor::changeTimes(qint64 id, qint64 startMs, qint64 endMs,
                                          const std::optional<QString> &kind)
{
    if (!writable())
        return {Refusal::ReadOnly};
    // The running stretch ends at now: only its start moves (endRunningAt ends it earlier).
    if (id == runningId() && id != 0)
        return moveRunningStart(startMs);
    const std::optional<DayInterval> old = storedOrRunning(id);
    if (!old)
        return {Refusal::NotFound};
    DayInterval changed = *old;
    changed.startMs = startMs;
    changed.endMs = endMs;
    if (kind)
        changed.kind = *kind;
    // With the times unchanged, only the kind is touched. Going on would recompute seconds and
    // money from the two ends and mark the stretch as edited.
    if (changed.startMs == old->startMs && changed.endMs == old->endMs)
        return kind && *kind != old->kind ? changeKind(id, *kind) : Outcome{};
    const Outcome checked = check(changed, id);
    if (!checked.done())
        return checked;
    const QList<DayInterval> parts = splitAtMidnight(changed);
    // The check above covered the whole span, but only against the stretches of the first day;
    // each later part is compared with those of its own day.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const Outcome next = check(parts[i], id);
        if (!next.done())
            return next;
    }
    QList<QDate> days;
    for (const DayInterval &part : parts)
        days << dayOf(part);
    return write({{}, parts}, {*old}, days);
}

DayEditor::Outcome DayEditor::changeKind(qint64 id, const QString &kind)
{
    if (!writable())
        return {Refusal::ReadOnly};
    const std::optional<DayInterval> old = storedOrRunning(id);
    if (!old)
        return {Refusal::NotFound};
    if (old->kind == kind)
        return {};
    // The engine changes the status itself, so this path skips write() and records no undo step.
    if (id == runningId()) {
        // The running status changes as its buttons change it.
        if (kind == u"slacking")
            m_deps.app->startFishing();
        else
            m_deps.app->resumeWork();
        return {};
    }
    DayInterval changed = *old;
    changed.kind = kind;
    changed.edited = true;
    return write({{}, {changed}}, {*old}, {dayOf(changed)});
}

DayEditor::Outcome DayEditor::remove(qint64 id)
{
    if (!writable())
        return {Refusal::ReadOnly};
    if (id == runningId() && id != 0) {
        // The running stretch goes as a clock-out at its start does.
        const auto &open = m_deps.app->openStretch();
        // open refers to the engine's own state, so the stretch is copied before finishWork() can
        // change it; the copy is what undo writes back.
        const DayInterval before = *open;
        m_deps.app->finishWork();
        IntervalStore::Change change;
        change.removed << id;
        return write(change, {before}, {dayOf(before)});
    }
    const std::optional<DayInterval> old = storedOrRunning(id);
    if (!old)
        return {Refusal::NotFound};
    IntervalStore::Change change;
    change.removed << id;
    return write(change, {*old}, {dayOf(*old)});
}

DayEditor::Outcome DayEditor::add(const QDate &day, qint64 startMs, qint64 endMs,
                                  const QString &kind)
{
    if (!writable())
        return {Refusal::ReadOnly};
    DayInterval stretch;
    stretch.date = dayKey(day);
    stretch.kind = kind;
    stretch.startMs = startMs;
    stretch.endMs = endMs;
    stretch.rate = rateFor(day);
    stretch.source = QStringLiteral("edit");
    const Outcome checked = check(stretch, 0);
    if (!checked.done())
        return checked;
    const QList<DayInterval> parts = splitAtMidnight(stretch);
    QList<QDate> days;
    // The first check saw the start day alone. Here each part is compared with its own day, and
    // nothing is written until all have passed.
    for (const DayInterval &part : parts) {
        const Outcome next = check(part, 0);
        if (!next.done())
            return next;
        days << dayOf(part);
    }
    return write({{}, parts}, {}, days);
}

DayEditor::Outcome DayEditor::moveRunningStart(qint64 startMs)
{
    if (!writable())
        return {Refusal::ReadOnly};
    const auto &open = m_deps.app->openStretch();
    if (!open)
        return {Refusal::NotFound};
    DayInterval moved = *open;
    // Kept for undo and read before the move, since open refers to state that the engine is about
    // to change.
    const qint64 before = open->startMs;
    moved.startMs = startMs;
    // The stretch is still growing, so the overlap check takes it up to the present and not to its
    // last counted end.
    moved.endMs = std::max(open->endMs, m_deps.clock->nowMs());
    // Never before the day began: the running stretch stays with its day.
    const qint64 dayStart = QDateTime(dayOf(moved), QTime(0, 0)).toMSecsSinceEpoch();
    // No actual stretch is in the way here, so the refusal leaves other at its default and points
    // at the start.
    if (startMs < dayStart)
        return {Refusal::Overlaps, true};
    Outcome checked = check(moved, open->id);
    if (checked.refusal == Refusal::EndsInFuture)
        checked = {};
    if (!checked.done())
        return checked;
    if (!m_deps.app->moveRunningStart(startMs))
        return {Refusal::Failed};
    // Only the old start is recorded, with change left empty; undo() sees runningStartBefore and
    // moves the start back through the engine.
    Undo undo;
    undo.runningStartBefore = before;
    undo.days = {dayOf(moved)};
    m_undo = undo;
    follow(undo.days);
    return {};
}

DayEditor::Outcome DayEditor::endRunningAt(qint64 endMs)
{
    if (!writable())
        return {Refusal::ReadOnly};
    const auto &open = m_deps.app->openStretch();
    if (!open)
        return {Refusal::NotFound};
    const DayInterval running = *open;
    DayInterval ended = running;
    ended.endMs = endMs;
    // Refused before finishWork(), because clocking out ends the session for good as far as this
    // method goes.
    if (ended.endMs <= ended.startMs)
        return {Refusal::EndsBeforeStart};
    // The session ends now, its stretch saved; then the stretch ends where the user says.
    m_deps.app->finishWork();
    const std::optional<DayInterval> stored = storedOrRunning(running.id);
    if (!stored)
        return {Refusal::NotFound};
    // Starts again from the row that the clock-out saved, not from the earlier copy. That row is
    // also what undo restores.
    ended = *stored;
    ended.endMs = endMs;
    return write({{}, {edited(ended)}}, {*stored}, {dayOf(ended)});
}

bool DayEditor::undo()
{
    if (!m_undo || !writable())
        return false;
    const Undo undo = *m_undo;
    // Taken out before it is applied: there is one step and no redo, and an attempt that fails is
    // not offered again.
    m_undo.reset();
    if (undo.runningStartBefore) {
        if (!m_deps.app->moveRunningStart(*undo.runningStartBefore))
            return false;
        follow(undo.days);
        return true;
    }
    // As in write(), the engine's counted time is saved first, so the reload in follow() starts
    // from current rows.
    m_deps.app->saveCurrentDailyRecord();
    try {
        m_deps.app->intervals().apply(undo.change);
    } catch (const StorageError &e) {
        qCWarning(lcSession).noquote() << QStringLiteral("undo failed: ") + e.message();
        return false;
    }
    follow(undo.days);
    return true;
}
