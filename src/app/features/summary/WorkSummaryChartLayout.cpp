/*
 * Turns recorded days and an area size into the coordinates of the chart's parts. The constructor
 * settles the slots, size, gutter, pitch and both scales once; the const methods then work out
 * bars, scale marks, day labels and pointer hits from those values. Days are addressed by their
 * index in the list, while positions come from the slot, the day's place in the month, so every
 * index is translated through slot() first.
 */
#include "features/summary/WorkSummaryChartLayout.h"

#include "core/MoneyFormat.h"
#include "features/summary/SummaryPalette.h"

#include <algorithm>
#include <cmath>

WorkSummaryChartLayout::WorkSummaryChartLayout(QList<ChartDay> days, const QSizeF &area,
                                               int slotCount, qreal gutter)
    : m_days(std::move(days)), m_gutter(std::max(gutter, kGutter))
{
    // A recorded day past the given count widens the month: count 0 with a day in slot 30 gives 31
    // slots.
    m_slots = slotCount;
    for (const ChartDay &day : std::as_const(m_days))
        m_slots = std::max(m_slots, day.slot() + 1);
    m_width = std::max(naturalWidth(m_slots, m_gutter), area.width() - 2 * kAreaInset);
    // The area's height less the insets and a scroll bar's room under the chart.
    m_height = std::max(area.height() - 2 * kAreaInset - kScrollBarRoom,
                        kTopInset + 2 * kMinPanelHeight + kPanelGap + kBottomSpace);
    // Without slots the pitch keeps its default and nothing is divided by 0. With 31 slots and a
    // gutter of 48, an area 1312 wide leaves 1296 and a pitch of 40.
    if (m_slots > 0)
        m_pitch = (m_width - m_gutter - kSideInset) / qreal(m_slots);
    for (int panel = 0; panel < kPanels; ++panel)
        m_scaleMax.at(std::size_t(panel)) = scaleMax(m_days, panel);
}

qreal WorkSummaryChartLayout::naturalWidth(int slotCount, qreal gutter)
{
    if (slotCount <= 0)
        return 0;
    return std::max(gutter, kGutter) + qreal(slotCount) * kMinPitch + kSideInset;
}

double WorkSummaryChartLayout::roundTop(double largest)
{
    // The negated test turns NaN away too, so log10 below gets a positive number.
    if (!(largest > 0))
        return 0;
    // 400 asks for 440: the power is 100, and 100, 200 and 250 fall short, so the top is 500. The
    // tiny tolerance keeps a rounding error from pushing an exact fit to the next step.
    const double wanted = largest * 1.1;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (step * power >= wanted * (1 - 1e-12))
            return step * power;
    return 10 * power;
}

double WorkSummaryChartLayout::scaleMax(const QList<ChartDay> &days, int panel)
{
    double largest = 0;
    for (const ChartDay &day : days)
        for (int j = 0; j < ChartDay::kSeries; ++j)
            if (panelOf(j) == panel)
                largest = std::max(largest, day.values.at(std::size_t(j)));
    return roundTop(largest);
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
        return SummaryPalette::earnings();
    case 1:
        return SummaryPalette::hourlyRate();
    case 2:
        return SummaryPalette::work();
    default:
        return SummaryPalette::slacking();
    }
}

// A pitch of 40 gives bars of 13. At 36 the sum gives 11, which is raised to 12, and from a pitch
// of 70 on the bars stay at 28.
qreal WorkSummaryChartLayout::barWidth() const
{
    // Some room between one day's pair and the next.
    return std::clamp((m_pitch - 12 - kBarGap) / 2, kMinBarWidth, kMaxBarWidth);
}

qreal WorkSummaryChartLayout::panelHeight() const
{
    return (m_height - kTopInset - kPanelGap - kBottomSpace) / 2;
}

qreal WorkSummaryChartLayout::panelTop(int panel) const
{
    return kTopInset + qreal(panel) * (panelHeight() + kPanelGap);
}

QRectF WorkSummaryChartLayout::dayRect(int day) const
{
    const int slot = m_days.at(day).slot();
    if (slot < 0)
        return {};
    return {slotLeft(slot), kTopInset, m_pitch, baseline(HoursPanel) - kTopInset};
}

qreal WorkSummaryChartLayout::barLeft(int day, int series) const
{
    const qreal pair = 2 * barWidth() + kBarGap;
    // The pair is centred in its slot: at pitch 40 it is 28 wide with 6 on either side. Series 0
    // and 2 stand left, 1 and 3 right, because each panel holds two consecutive series.
    const qreal left = slotLeft(m_days.at(day).slot()) + (m_pitch - pair) / 2;
    return left + qreal(series % 2) * (barWidth() + kBarGap);
}

QRectF WorkSummaryChartLayout::barRect(int day, int series, double value) const
{
    const int panel = panelOf(series);
    const double scale = scaleMax(panel);
    if (!(scale > 0) || !(value > 0) || m_days.at(day).slot() < 0)
        return {};
    // On a panel 120 high with a top of 500, a value of 1 would be 0.24 high and is drawn as 4.
    const qreal height = std::max(kMinBarHeight, qreal(value / scale) * panelHeight());
    return {barLeft(day, series), baseline(panel) - height, barWidth(), height};
}

QList<WorkSummaryChartLayout::ScaleMark> WorkSummaryChartLayout::scaleMarks() const
{
    QList<ScaleMark> marks;
    for (int panel = 0; panel < kPanels; ++panel) {
        const double top = scaleMax(panel);
        if (!(top > 0))
            continue;
        marks.append({panel, top, panelTop(panel)});
        marks.append({panel, top / 2, panelTop(panel) + panelHeight() / 2});
    }
    return marks;
}

QList<WorkSummaryChartLayout::DayLabel> WorkSummaryChartLayout::dayLabels() const
{
    QList<DayLabel> labels;
    labels.reserve(m_slots);
    const qreal top = baseline(HoursPanel) + kDayLabelGap;
    for (int slot = 0; slot < m_slots; ++slot)
        labels.append(
            {slot, QString::number(slot + 1), QPointF(slotLeft(slot) + m_pitch / 2, top)});
    return labels;
}

int WorkSummaryChartLayout::dayAt(qreal x) const
{
    // The left edge is tested before the division because int() cuts towards zero: a point just
    // inside the gutter would otherwise count as slot 0.
    if (x < m_gutter || m_pitch <= 0)
        return -1;
    const int slot = int((x - m_gutter) / m_pitch);
    // A slot is not an index, as unrecorded days are absent from the list; such a slot, or one
    // past the month's end, gives -1.
    for (int i = 0; i < m_days.size(); ++i)
        if (m_days.at(i).slot() == slot)
            return i;
    return -1;
}
