#pragma once

#include "features/summary/ChartDay.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>

// Where everything of the month chart goes, for the space the chart area offers. Two panels
// share the day axis, each on its own scale: money above (earnings, hourly rate), hours
// below (working, slacking), so that neither kind dwarfs the other. Every calendar day of
// the month has a slot, recorded or not; a day's two bars stand side by side in its slot in
// either panel. A non-zero value always shows a bar of at least kMinBarHeight.
//
// Left of the slots a gutter holds each panel's scale texts (its top and its middle), under
// the hours panel a band holds the day numbers. The slots take the chart's width, which is
// the month's natural width (kMinPitch a slot) or the area's, whichever is larger; a wider
// month scrolls.
class WorkSummaryChartLayout {
public:
    enum Panel { MoneyPanel, HoursPanel };
    static constexpr int kPanels = 2;

    static constexpr qreal kMinPitch = 36; // a slot at the natural width
    static constexpr qreal kMinBarWidth = 12;
    static constexpr qreal kMaxBarWidth = 28;
    static constexpr qreal kBarGap = 2;
    static constexpr qreal kMinBarHeight = 4;
    static constexpr qreal kBarRadius = 3;
    static constexpr qreal kGutter = 48; // the smallest scale gutter
    static constexpr qreal kSideInset = 8;
    static constexpr qreal kTopInset = 12;
    static constexpr qreal kPanelGap = 20;
    static constexpr qreal kBottomSpace = 24; // under the hours panel: the day numbers
    static constexpr qreal kAreaInset = 8;    // around the chart in its area
    static constexpr qreal kScrollBarRoom = 16;
    static constexpr qreal kDayLabelGap = 6; // between the axis and a day number
    static constexpr qreal kLabelPixelSize = 11;
    // Below this the chart stops shrinking and its area scrolls vertically.
    static constexpr qreal kMinPanelHeight = 60;

    struct ScaleMark {
        int panel = 0;
        double value = 0;
        qreal y = 0; // the value's height on the panel
    };
    struct DayLabel {
        int slot = 0;
        QString text;   // the day of the month: "7"
        QPointF anchor; // centre x, top edge y
    };

    WorkSummaryChartLayout() = default;
    // slotCount: the days of the month; gutter: the room the scale texts need (at least kGutter).
    WorkSummaryChartLayout(QList<ChartDay> days, const QSizeF &area, int slotCount,
                           qreal gutter = kGutter);

    [[nodiscard]] const QList<ChartDay> &days() const { return m_days; }
    [[nodiscard]] int slotCount() const { return m_slots; }
    [[nodiscard]] qreal width() const { return m_width; }
    [[nodiscard]] qreal height() const { return m_height; }
    [[nodiscard]] qreal gutter() const { return m_gutter; }
    [[nodiscard]] qreal pitch() const { return m_pitch; }
    [[nodiscard]] qreal barWidth() const;
    [[nodiscard]] qreal panelHeight() const;
    [[nodiscard]] qreal panelTop(int panel) const;
    [[nodiscard]] qreal baseline(int panel) const { return panelTop(panel) + panelHeight(); }
    [[nodiscard]] double scaleMax(int panel) const { return m_scaleMax.at(std::size_t(panel)); }

    [[nodiscard]] qreal slotLeft(int slot) const { return m_gutter + qreal(slot) * m_pitch; }
    // The day's column over both panels; empty for a day without a slot.
    [[nodiscard]] QRectF dayRect(int day) const;
    [[nodiscard]] qreal barLeft(int day, int series) const;
    // The bar of that day and series at the given value; empty at 0 or without a scale.
    [[nodiscard]] QRectF barRect(int day, int series, double value) const;
    // The top and the middle of each panel with a scale.
    [[nodiscard]] QList<ScaleMark> scaleMarks() const;
    [[nodiscard]] QList<DayLabel> dayLabels() const;
    // The recorded day (index into days()) whose slot holds x; -1 for none.
    [[nodiscard]] int dayAt(qreal x) const;

    // The month's slots at kMinPitch, with the gutter and the side inset.
    [[nodiscard]] static qreal naturalWidth(int slotCount, qreal gutter = kGutter);
    // A round top for the panel's largest value: 1, 2, 2.5 or 5 times a power of ten, at
    // least 10 % above it; 0 when every value is 0.
    [[nodiscard]] static double scaleMax(const QList<ChartDay> &days, int panel);
    [[nodiscard]] static double roundTop(double largest);
    [[nodiscard]] static int panelOf(int series) { return ChartDay::isMoney(series) ? 0 : 1; }
    // Two decimals, without a trailing ".00": 12, 12.50, 12.35 (12.345), 0.
    [[nodiscard]] static QString valueText(double value);
    [[nodiscard]] static QColor seriesColor(int series);

private:
    QList<ChartDay> m_days;
    int m_slots = 0;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_gutter = kGutter;
    qreal m_pitch = kMinPitch;
    std::array<double, kPanels> m_scaleMax{};
};
