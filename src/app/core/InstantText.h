#pragma once

#include <QString>
#include <QtGlobal>

// How a stored instant is written: local ISO 8601 with milliseconds and the UTC offset in force
// at that instant, e.g. "2025-10-26T02:40:00.000+02:00", unambiguous also in the repeated hour
// of a fall-back.
namespace InstantText {
[[nodiscard]] QString of(qint64 wallMs);
} // namespace InstantText
