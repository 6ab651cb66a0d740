#pragma once

#include <QtGlobal>

#include <chrono>

using Duration = std::chrono::milliseconds;

namespace Money {
// Truncates toward zero to 5 decimals in double precision (x * 1e5, trunc, / 1e5).
[[nodiscard]] double truncate5(double value);
// For amounts that should already be truncated (stored or held ones): truncate5 is not
// idempotent (0.29 * 1e5 is 28999.999..., so truncate5(0.29) is 0.28999), so a value that
// already is the double of a 5-decimal amount is kept as it is; anything else is truncated.
[[nodiscard]] double ensureTruncated5(double value);
// Whole seconds of a span, truncated toward zero.
[[nodiscard]] inline qint64 wholeSeconds(Duration d)
{
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}
} // namespace Money
