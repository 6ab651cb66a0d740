#pragma once

#include <QString>

// Whole percentages as shown, rounded to the nearest integer with halves away from zero.
class PercentFormat {
public:
    // part × 100 / total, rounded; 0 when the total is 0 (nothing to share yet).
    [[nodiscard]] static int share(double part, double total);
    // A fraction (0.63) as a percentage (63), rounded.
    [[nodiscard]] static int ofFraction(double fraction);
    // A percentage limited to low..high, then rounded.
    [[nodiscard]] static int clamped(double percent, double low, double high);
    // "25%".
    [[nodiscard]] static QString text(int percent) { return QString::number(percent) + u'%'; }
};
