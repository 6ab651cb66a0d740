#pragma once

#include "features/summary/ChartDay.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Where everything of the month chart goes, for the space the chart area offers: one group
// of four bars per day on one shared value axis up to 1.2 × the largest value, the value
// labels above the bars and the day labels under the groups.
//
// Groups are spread space-between over the chart's width, which is the days' natural
// width (94 per group, 24 between, 16 on either side) or the area's, whichever is larger;
// a wider month scrolls. Value labels sit centred over their own bars, which at the
// natural width is the fixed pitch of 118 per day and 24 per bar from x = 27.
class WorkSummaryChartLayout {
public:
    static constexpr qreal kBarWidth = 22;
    static constexpr qreal kBarGap = 2;
    static constexpr qreal kGroupWidth = 4 * kBarWidth + 3 * kBarGap; // 94
    static constexpr qreal kDayGap = 24;
    static constexpr qreal kBarRadius = 8;
    static constexpr qreal kSideInset = 16;   // left and right of the groups
    static constexpr qreal kTopInset = 24;    // above the plot
    static constexpr qreal kBottomSpace = 32; // under the axis: the day labels' band
    static constexpr qreal kAreaInset = 8;    // around the chart in its area
    static constexpr qreal kScrollBarRoom = 16;
    static constexpr qreal kLabelLift = 16;  // between a bar's top and its label
    static constexpr qreal kDayLabelGap = 8; // between the axis and a day label
    static constexpr qreal kLabelPixelSize = 10;
    // Below this the chart stops shrinking and its area scrolls vertically.
    static constexpr qreal kMinPlotHeight = 120;

    struct ValueLabel {
        int day = 0;
        int series = 0;
        QString text;
        QPointF anchor; // centre x, bottom edge y
    };
    struct DayLabel {
        int day = 0;
        QString text;
        QPointF anchor; // centre x, top edge y
    };

    WorkSummaryChartLayout() = default;
    WorkSummaryChartLayout(QList<ChartDay> days, const QSizeF &area);

    [[nodiscard]] const QList<ChartDay> &days() const { return m_days; }
    [[nodiscard]] qreal width() const { return m_width; }
    [[nodiscard]] qreal height() const { return m_height; }
    [[nodiscard]] qreal plotHeight() const { return m_height - kTopInset - kBottomSpace; }
    [[nodiscard]] qreal axisY() const { return kTopInset + plotHeight(); }
    [[nodiscard]] double scaleMax() const { return m_scaleMax; }

    [[nodiscard]] qreal groupLeft(int day) const;
    [[nodiscard]] qreal barLeft(int day, int series) const;
    // The bar of that day and series at the given value; empty at 0 or without a scale.
    [[nodiscard]] QRectF barRect(int day, int series, double value) const;
    [[nodiscard]] QList<ValueLabel> valueLabels() const;
    [[nodiscard]] QList<DayLabel> dayLabels() const;

    // n groups side by side at the smallest spacing, with the side insets.
    [[nodiscard]] static qreal naturalWidth(qsizetype days);
    // The largest of all values times 1.2; 0 without days or when every value is 0.
    [[nodiscard]] static double scaleMax(const QList<ChartDay> &days);
    // Two decimals, without a trailing ".00": 12, 12.50, 12.35 (12.345), 0.
    [[nodiscard]] static QString valueText(double value);
    [[nodiscard]] static QColor seriesColor(int series);

private:
    QList<ChartDay> m_days;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_pitch = kGroupWidth + kDayGap;
    double m_scaleMax = 0;
};
