/*
 * Writes a double as fixed-point text by splitting it into a 53-bit integer and a power of two,
 * scaling that in 128-bit integers and rounding once on the exact remainder. yuan() puts its sign
 * in front of the same text, so a negative amount reads ¥-1.50.
 */
#include "core/MoneyFormat.h"

#include <algorithm>
#include <cmath>

QString MoneyFormat::fixed(double amount, int decimals)
{
    using u128 = unsigned __int128;
    if (!std::isfinite(amount))
        amount = 0.0;
    decimals = std::clamp(decimals, 0, 9);
    const double magnitude = std::fabs(amount);
    if (magnitude >= 1e18) // whole numbers only; the library writes those exactly
        return QString::number(amount, 'f', decimals);

    u128 pow10 = 1;
    for (int i = 0; i < decimals; ++i)
        pow10 *= 10;

    // magnitude = m * 2^e exactly, m < 2^53; scale by 10^decimals and round on the exact
    // remainder instead of on a second, rounded double.
    u128 scaled = 0;
    if (magnitude > 0) {
        int exp = 0;
        const double frac = std::frexp(magnitude, &exp);
        const auto m = static_cast<quint64>(std::ldexp(frac, 53));
        const int e = exp - 53;
        if (e >= 0) {
            // Below 1e18 e is at most 7, so the shifted value stays under 2^60 and still fits
            // after scaling by up to 1e9.
            scaled = (u128(m) << e) * pow10;
        } else {
            const int k = -e;
            const u128 num = u128(m) * pow10; // < 2^83
            // From 127 on, num is far below half a unit, so leaving scaled at 0 is the right
            // rounding and the shifts stay within 128 bits.
            if (k < 127) {
                scaled = num >> k;
                const u128 rest = num & ((u128(1) << k) - 1);
                // 0.125 with 2 decimals: num / 2^k is 12.5, the rest is exactly half, so 12
                // becomes 13 and the text 0.13.
                if (rest >= (u128(1) << (k - 1)))
                    ++scaled;
            }
        }
    }

    const auto whole = static_cast<quint64>(scaled / pow10);
    const auto part = static_cast<quint64>(scaled % pow10);
    QString out = QString::number(whole);
    if (decimals > 0)
        out += u'.' + QStringLiteral("%1").arg(part, decimals, 10, QLatin1Char('0'));
    if (std::signbit(amount) && scaled != 0)
        out.prepend(u'-');
    return out;
}

QString MoneyFormat::yuan(double amount, int decimals)
{
    return QStringLiteral("¥") + fixed(amount, decimals);
}
