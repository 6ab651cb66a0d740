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
} // namespace Money
