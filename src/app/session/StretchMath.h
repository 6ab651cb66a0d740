#pragma once

#include "storage/DayInterval.h"
#include "storage/IntervalStore.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Arithmetic on a day's stretches: cutting one at an instant, and what the answers after an
// absence and the edits do to the stretches after an instant. Seconds and money stay exact:
// a part's money is its seconds at the stretch's own rate.
namespace StretchMath {

// The local UTC offset at an instant, in seconds east of UTC.
[[nodiscard]] int offsetAt(qint64 ms);
// Local midnight after the day, in UTC milliseconds.
[[nodiscard]] qint64 dayEndMs(const QDate &day);

// The seconds of a stretch that lie after the instant: whole seconds from there to its end, at
// most what it counted.
[[nodiscard]] qint64 secondsAfter(const DayInterval &stretch, qint64 instantMs);

// The stretch cut at the instant (which lies inside it): the part before keeps its id, the part
// after has none.
[[nodiscard]] std::pair<DayInterval, DayInterval> split(const DayInterval &stretch,
                                                        qint64 instantMs);

// What happens to the day's stretches after the instant: moved to kind (the parts after it
// become kind, marked with source), or taken off (no kind). Parts already of that kind stay.
[[nodiscard]] IntervalStore::Change after(const QList<DayInterval> &day, qint64 instantMs,
                                          const std::optional<QString> &kind,
                                          const QString &source);

// A stretch's money for its seconds at its rate.
[[nodiscard]] inline qint64 moneyOf(const DayInterval &stretch)
{
    return stretch.seconds * stretch.rate;
}

} // namespace StretchMath
