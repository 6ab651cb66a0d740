/*
 * Computes whole percentages in double and rounds them through one shared helper that turns
 * non-finite values into 0.
 */
#include "core/PercentFormat.h"

#include <algorithm>
#include <cmath>

namespace {
int rounded(double value)
{
    return std::isfinite(value) ? int(std::lround(value)) : 0;
}
} // namespace

int PercentFormat::share(double part, double total)
{
    if (total == 0.0)
        return 0;
    return rounded(part * 100.0 / total);
}

int PercentFormat::ofFraction(double fraction)
{
    return rounded(fraction * 100.0);
}

int PercentFormat::clamped(double percent, double low, double high)
{
    // NaN has no place in a range, so it is caught before the clamp; an infinity passes and ends
    // at a limit, +inf in 0..100 giving 100.
    if (std::isnan(percent))
        return 0;
    return rounded(std::clamp(percent, low, high));
}
