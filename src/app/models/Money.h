#pragma once

#include <QtGlobal>

#include <chrono>

using Duration = std::chrono::milliseconds;

namespace Money {
// Truncates toward zero to 5 decimals in double precision (x * 1e5, trunc, / 1e5).
[[nodiscard]] double truncate5(double value);
// Whole seconds of a span, truncated toward zero.
[[nodiscard]] inline qint64 wholeSeconds(Duration d)
{
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}
} // namespace Money
