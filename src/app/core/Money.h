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
// Money in whole 0.00001 units. The rate and every amount already have 5 decimals, so their
// sums are exact in these units; in doubles a sum can land just below its 5-decimal value,
// and truncating it then would lose 0.00001 a second (about 0.07 yuan in a working day).
[[nodiscard]] qint64 toUnits(double amount);
[[nodiscard]] double fromUnits(qint64 units);
// Whole seconds of a span, truncated toward zero.
[[nodiscard]] inline qint64 wholeSeconds(Duration d)
{
    return std::chrono::duration_cast<std::chrono::seconds>(d).count();
}
} // namespace Money
