/*
 * Cuts toward zero, not down: -1.234567 becomes -123456.7, then -123456, then -1.23456.
 */
#include "models/Money.h"

#include <cmath>

namespace Money {
double truncate5(double value) { return std::trunc(value * 100000.0) / 100000.0; }
} // namespace Money
