/*
 * Cuts stretches at an instant and works out the change this makes to a day. after() walks the day
 * and hands a stretch that spans the instant to split(), which divides the counted seconds through
 * secondsAfter(). The result comes back as a Change value; nothing is stored here.
 */
#include "session/StretchMath.h"

#include <QDateTime>

#include <algorithm>

namespace StretchMath {

int offsetAt(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
}

qint64 dayEndMs(const QDate &day)
{
    return QDateTime(day.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
}

qint64 secondsAfter(const DayInterval &stretch, qint64 instantMs)
{
    if (instantMs >= stretch.endMs)
        return 0;
    if (instantMs <= stretch.startMs)
        return stretch.seconds;
    // The count can be lower than the span: with 60 counted seconds and 80 s left to the end, this
    // gives 60.
    return std::clamp<qint64>((stretch.endMs - instantMs) / 1000, 0, stretch.seconds);
}

std::pair<DayInterval, DayInterval> split(const DayInterval &stretch, qint64 instantMs)
{
    const qint64 later = secondsAfter(stretch, instantMs);
    DayInterval before = stretch;
    before.endMs = instantMs;
    before.endOffset = offsetAt(instantMs);
    // Taken as the remainder, so both parts add up to the stretch's seconds exactly.
    before.seconds = stretch.seconds - later;
    before.money = moneyOf(before);
    DayInterval after = stretch;
    after.id = 0;
    after.startMs = instantMs;
    after.startOffset = before.endOffset;
    after.seconds = later;
    after.money = moneyOf(after);
    return {before, after};
}

IntervalStore::Change after(const QList<DayInterval> &day, qint64 instantMs,
                            const std::optional<QString> &kind, const QString &source)
{
    IntervalStore::Change change;
    for (const DayInterval &stretch : day) {
        if (stretch.endMs <= instantMs || (kind && stretch.kind == *kind))
            continue;
        DayInterval later = stretch;
        if (stretch.startMs < instantMs) {
            auto [before, rest] = split(stretch, instantMs);
            change.written << before;
            later = rest;
            if (!kind)
                continue; // the part after is dropped
        } else if (!kind) {
            change.removed << stretch.id;
            continue;
        }
        later.kind = *kind;
        later.source = source;
        // A new part shorter than one second (id 0, 0 seconds) is left out; a stretch that has an
        // id is written regardless, so its kind changes.
        if (later.seconds > 0 || later.id != 0)
            change.written << later;
    }
    return change;
}

} // namespace StretchMath
