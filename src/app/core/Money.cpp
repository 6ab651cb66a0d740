/*
 * Converts amounts between plain doubles, doubles cut to 5 decimals and whole 0.00001 units by
 * scaling with 1e5.
 */
#include "core/Money.h"

#include <cmath>

namespace Money {
double truncate5(double value)
{
    return std::trunc(value * 100000.0) / 100000.0;
}

double ensureTruncated5(double value)
{
    if (std::isfinite(value) && std::round(value * 100000.0) / 100000.0 == value)
        return value;
    return truncate5(value);
}

qint64 toUnits(double amount)
{
    // Rounds instead of truncating: 0.29 * 1e5 is 28999.999... and still becomes 29000 units.
    return std::llround(amount * 100000.0);
}

double fromUnits(qint64 units)
{
    return double(units) / 100000.0;
}
} // namespace Money
