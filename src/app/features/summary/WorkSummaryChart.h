#pragma once

#include "features/summary/ChartLabelList.h"
#include "features/summary/WorkSummaryChartLayout.h"
#include "features/summary/WorkSummaryModel.h"

#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <array>

// The month chart: two panels over the month's days (money above, hours below; see
// WorkSummaryChartLayout), painted in one pass. Its own size follows the area it is given;
// `labels` names every painted text with its box. The pointer over a day, or the keyboard
// focus on one, makes it the tip's day: its four figures in `tipText`. The chart takes focus
// with Tab; Left and Right (Home, End) move across the recorded days, Enter opens the day.
// While assistive technology listens, `accessibleDays` gives each recorded day an element
// named by its figures. When the days change the bars move to their new heights in 150 ms,
// linearly; the first days appear at once.
class WorkSummaryChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(WorkSummaryModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The chart area the chart sits in (it takes that less its insets, or more and scrolls).
    Q_PROPERTY(qreal areaWidth READ areaWidth WRITE setAreaWidth NOTIFY areaChanged)
    Q_PROPERTY(qreal areaHeight READ areaHeight WRITE setAreaHeight NOTIFY areaChanged)
    Q_PROPERTY(ChartLabelList *labels READ labels CONSTANT)
    // The days' elements while a screen reader (or other assistive technology) listens, else
    // none.
    Q_PROPERTY(ChartLabelList *accessibleDays READ accessibleDays NOTIFY accessibleDaysChanged)
    Q_PROPERTY(qreal inset READ inset CONSTANT)
    // Index into the recorded days, -1 for none.
    Q_PROPERTY(int focusedDay READ focusedDay NOTIFY focusedDayChanged)
    Q_PROPERTY(int hoveredDay READ hoveredDay NOTIFY currentChanged)
    // The hovered day, else the focused one while the chart has the focus; -1 for none.
    Q_PROPERTY(int tipDay READ tipDay NOTIFY currentChanged)
    Q_PROPERTY(QString tipText READ tipText NOTIFY currentChanged)
    // The focused day's name, else the chart's.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY currentChanged)

public:
    static constexpr int kAnimationMs = 150;

    explicit WorkSummaryChart(QQuickItem *parent = nullptr);

    [[nodiscard]] WorkSummaryModel *model() const { return m_model; }
    void setModel(WorkSummaryModel *model);
    [[nodiscard]] qreal areaWidth() const { return m_area.width(); }
    void setAreaWidth(qreal width);
    [[nodiscard]] qreal areaHeight() const { return m_area.height(); }
    void setAreaHeight(qreal height);
    [[nodiscard]] ChartLabelList *labels() { return &m_labels; }
    [[nodiscard]] ChartLabelList *accessibleDays();
    [[nodiscard]] static qreal inset() { return WorkSummaryChartLayout::kAreaInset; }

    // Replaces the days; animated when days were shown before. Without a model, slotCount
    // gives the days of their month.
    void setDays(const QList<ChartDay> &days, int slotCount = 0);
    [[nodiscard]] bool amountsHidden() const;
    [[nodiscard]] const WorkSummaryChartLayout &layout() const { return m_layout; }
    // The height a bar shows now, mid-animation included.
    [[nodiscard]] double shownValue(int day, int series) const;
    // The bars' move; a test steps it with setCurrentTime().
    [[nodiscard]] QVariantAnimation &animation() { return m_animation; }
    // The font of every painted text (11 px).
    [[nodiscard]] static QFont labelFont();
    // The painted texts' colour, and the ground the chart paints under them.
    [[nodiscard]] static QColor labelColor();
    [[nodiscard]] static QColor groundColor();

    [[nodiscard]] int focusedDay() const { return m_focusedDay; }
    [[nodiscard]] int hoveredDay() const { return m_hoveredDay; }
    [[nodiscard]] int tipDay() const;
    [[nodiscard]] QString tipText() const;
    [[nodiscard]] QString accessibleName() const;
    // The day's name and its tip: "03-07: Earnings ¥400, …" and one figure a line.
    [[nodiscard]] QString dayName(int day) const;
    [[nodiscard]] QString dayTip(int day) const;
    // Moves the focus to that recorded day (clamped); the hover to a day or -1.
    void focusDay(int day);
    void hoverDay(int day);
    // Where the tip of that size goes for the day: beside its column, inside the chart.
    Q_INVOKABLE QPointF tipPosition(int day, qreal tipWidth) const;
    // The content x that shows the focused day whole in a view of that width.
    Q_INVOKABLE qreal scrollToShow(qreal contentX, qreal viewWidth) const;

    void paint(QPainter *painter) override;

signals:
    void modelChanged();
    void areaChanged();
    void accessibleDaysChanged();
    void currentChanged();
    void focusedDayChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

private:
    using Values = std::array<double, ChartDay::kSeries>;

    void relayout();
    void readModel();
    [[nodiscard]] QString scaleText(int panel, double value) const;
    [[nodiscard]] QStringList figures(int day) const;

    QPointer<WorkSummaryModel> m_model;
    QSizeF m_area;
    WorkSummaryChartLayout m_layout;
    QList<Values> m_from; // heights when the move started
    ChartLabelList m_labels;
    ChartLabelList m_dayItems;
    QVariantAnimation m_animation;
    int m_slotCount = 0; // without a model
    int m_focusedDay = -1;
    int m_hoveredDay = -1;
};
