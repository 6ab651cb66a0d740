#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// The fixed colours of the month summary: the same in every theme, since the chart's
// series and the totals are told apart by them. The four series take Okabe–Ito colours,
// which stay apart under the common colour-vision deficiencies; its dark blue is left out,
// too dark on the app's dark ground.
namespace SummaryPalette {
inline QColor earnings()
{
    return QColor::fromRgba(0xFFE69F00); // orange
}
inline QColor hourlyRate()
{
    return QColor::fromRgba(0xFF56B4E9); // sky blue
}
inline QColor work()
{
    return QColor::fromRgba(0xFF009E73); // bluish green
}
inline QColor slacking()
{
    return QColor::fromRgba(0xFFCC79A7); // reddish purple
}

// WCAG 2 relative luminance of an opaque colour, 0 (black) to 1 (white).
inline double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// WCAG 2 contrast ratio, 1 to 21.
inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace SummaryPalette
