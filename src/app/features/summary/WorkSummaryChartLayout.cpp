#include "features/summary/WorkSummaryChartLayout.h"

#include "core/MoneyFormat.h"
#include "features/summary/SummaryPalette.h"

#include <algorithm>

WorkSummaryChartLayout::WorkSummaryChartLayout(QList<ChartDay> days, const QSizeF &area)
    : m_days(std::move(days))
{
    const qsizetype n = m_days.size();
    m_width = std::max(naturalWidth(n), area.width() - 2 * kAreaInset);
    // The area's height less the insets and a scroll bar's room under the chart.
    m_height = std::max(area.height() - 2 * kAreaInset - kScrollBarRoom,
                        kTopInset + kMinPlotHeight + kBottomSpace);
    if (n > 1)
        m_pitch = (m_width - 2 * kSideInset - kGroupWidth) / qreal(n - 1);
    m_scaleMax = scaleMax(m_days);
}

qreal WorkSummaryChartLayout::naturalWidth(qsizetype days)
{
    if (days <= 0)
        return 0;
    return qreal(days) * kGroupWidth + qreal(days - 1) * kDayGap + 2 * kSideInset;
}

double WorkSummaryChartLayout::scaleMax(const QList<ChartDay> &days)
{
    double largest = 0;
    for (const ChartDay &day : days)
        for (double v : day.values)
            largest = std::max(largest, v);
    return largest * 1.2;
}

QString WorkSummaryChartLayout::valueText(double value)
{
    QString text = MoneyFormat::fixed(value, 2);
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    return text;
}

QColor WorkSummaryChartLayout::seriesColor(int series)
{
    switch (series) {
    case 0:
        return SummaryPalette::green();
    case 1:
        return SummaryPalette::purple();
    case 2:
        return SummaryPalette::green();
    default:
        return SummaryPalette::gold();
    }
}

qreal WorkSummaryChartLayout::groupLeft(int day) const
{
    // Space-between: the first group at the left edge, the last at the right one.
    return kSideInset + qreal(day) * m_pitch;
}

qreal WorkSummaryChartLayout::barLeft(int day, int series) const
{
    return groupLeft(day) + qreal(series) * (kBarWidth + kBarGap);
}

QRectF WorkSummaryChartLayout::barRect(int day, int series, double value) const
{
    if (!(m_scaleMax > 0) || !(value > 0))
        return {};
    const qreal top = kTopInset + (1.0 - value / m_scaleMax) * plotHeight();
    return {barLeft(day, series), top, kBarWidth, axisY() - top};
}

QList<WorkSummaryChartLayout::ValueLabel> WorkSummaryChartLayout::valueLabels() const
{
    QList<ValueLabel> labels;
    labels.reserve(m_days.size() * ChartDay::kSeries);
    // With no scale (every value 0) the labels stand as if the scale were 1: at the bottom.
    const double scale = m_scaleMax > 0 ? m_scaleMax : 1.0;
    for (int i = 0; i < m_days.size(); ++i) {
        for (int j = 0; j < ChartDay::kSeries; ++j) {
            const double v = m_days.at(i).values.at(std::size_t(j));
            const qreal top = (1.0 - v / scale) * plotHeight() + kTopInset;
            labels.append(
                {i, j, valueText(v), QPointF(barLeft(i, j) + kBarWidth / 2, top - kLabelLift)});
        }
    }
    return labels;
}

QList<WorkSummaryChartLayout::DayLabel> WorkSummaryChartLayout::dayLabels() const
{
    QList<DayLabel> labels;
    labels.reserve(m_days.size());
    for (int i = 0; i < m_days.size(); ++i)
        labels.append({i, m_days.at(i).label,
                       QPointF(groupLeft(i) + kGroupWidth / 2, axisY() + kDayLabelGap)});
    return labels;
}
