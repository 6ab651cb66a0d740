#pragma once

#include <QString>

// Money as shown: "¥" directly followed by the amount in fixed-point notation of the exact
// double value, ties rounded away from zero. Screens write amounts in the chosen currency
// through CurrencyFormat, whose digits come from fixed().
class MoneyFormat {
public:
    // Fixed-point text of the exact binary value with 0..9 decimals, ties away from zero:
    // 123.455 (stored just below) gives 123.45, the exact tie 0.125 gives 0.13.
    // Non-finite values count as 0; a result of zero carries no minus sign.
    [[nodiscard]] static QString fixed(double amount, int decimals);
    // "¥123.46": the sign, then fixed().
    [[nodiscard]] static QString yuan(double amount, int decimals = 2);
    // What stands in for a hidden amount in privacy mode.
    // Full stops, which sit on the baseline in every font (middle dots floated near cap height
    // beside the large digits).
    [[nodiscard]] static QString hidden() { return QStringLiteral("......"); }
};
