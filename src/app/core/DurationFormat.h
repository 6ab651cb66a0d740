#pragma once

#include "core/Money.h"

#include <QString>

// Durations as shown. Parts are split by whole-number division, truncated: hours are the
// whole hours, minutes the whole minutes minus 60 × hours, seconds the whole seconds minus
// 60 × whole minutes. Hours are never capped; a negative span counts as zero.
class DurationFormat {
public:
    // "02:05:09": hours, minutes, seconds, each at least two digits.
    [[nodiscard]] static QString formatDuration(Duration d);
    // "02:05": hours at least two digits, minutes two digits, no seconds.
    [[nodiscard]] static QString fmtHms(Duration d);
    // "45m" under an hour, "2h5m" from an hour on; no blanks, no padding.
    [[nodiscard]] static QString compactDuration(Duration d);
    // "3:30", "0:59": hours unpadded, minutes two digits.
    [[nodiscard]] static QString clockLabel(Duration d);
    // "45 min" under an hour, "3 h 5 min" from an hour on, in the given unit words.
    [[nodiscard]] static QString remainText(Duration d, const QString &hoursUnit,
                                            const QString &minutesUnit);
    // A number of hours: from 1 h on with one decimal and "h" (37.5h); below, the minutes
    // rounded with halves away from zero and "m" (0.75 gives 45m, 0 gives 0m).
    [[nodiscard]] static QString hoursText(double hours);
};
