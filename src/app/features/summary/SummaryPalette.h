#pragma once

#include <QColor>

// The fixed colours of the month summary: the same in every theme, since the chart's
// series and the totals are told apart by them.
namespace SummaryPalette {
inline QColor green()
{
    return QColor::fromRgba(0xFF3DDC97);
}
inline QColor purple()
{
    return QColor::fromRgba(0xFF7C3AED);
}
inline QColor gold()
{
    return QColor::fromRgba(0xFFE7C873);
}
inline QColor darkGold()
{
    return QColor::fromRgba(0xFFB58A3C);
}
// The ground under a value label: white at 70 %.
inline QColor labelGround()
{
    return QColor(255, 255, 255, 179);
}
} // namespace SummaryPalette
