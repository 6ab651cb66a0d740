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

// The month chart: four bars a day on one value axis, the value of every bar above it and
// the day under each group, painted in one pass. Its own size follows the area it is given
// (see WorkSummaryChartLayout); `labels` names every painted text with its box, for the
// accessible elements the view lays over them while assistive technology listens. When the
// days change the bars move to their new heights in 150 ms, linearly; the first days appear
// at once.
class WorkSummaryChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(WorkSummaryModel *model READ model WRITE setModel NOTIFY modelChanged)
    // The chart area the chart sits in (it takes that less its insets, or more and scrolls).
    Q_PROPERTY(qreal areaWidth READ areaWidth WRITE setAreaWidth NOTIFY areaChanged)
    Q_PROPERTY(qreal areaHeight READ areaHeight WRITE setAreaHeight NOTIFY areaChanged)
    Q_PROPERTY(ChartLabelList *labels READ labels CONSTANT)
    // The labels while a screen reader (or other assistive technology) listens, else none:
    // the accessible elements cost more to build than the whole chart.
    Q_PROPERTY(
        ChartLabelList *accessibleLabels READ accessibleLabels NOTIFY accessibleLabelsChanged)
    Q_PROPERTY(qreal inset READ inset CONSTANT)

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
    [[nodiscard]] ChartLabelList *accessibleLabels();
    [[nodiscard]] static qreal inset() { return WorkSummaryChartLayout::kAreaInset; }

    // Replaces the days; animated when days were shown before.
    void setDays(const QList<ChartDay> &days);
    [[nodiscard]] bool amountsHidden() const;
    [[nodiscard]] const WorkSummaryChartLayout &layout() const { return m_layout; }
    // The height a bar shows now, mid-animation included.
    [[nodiscard]] double shownValue(int day, int series) const;
    // The bars' move; a test steps it with setCurrentTime().
    [[nodiscard]] QVariantAnimation &animation() { return m_animation; }
    // The fonts of the value labels (10 px, bold) and the day labels (10 px).
    [[nodiscard]] static QFont valueFont();
    [[nodiscard]] static QFont dayFont();

    void paint(QPainter *painter) override;

signals:
    void modelChanged();
    void areaChanged();
    void accessibleLabelsChanged();

private:
    using Values = std::array<double, ChartDay::kSeries>;

    void relayout();
    void readModel();

    QPointer<WorkSummaryModel> m_model;
    QSizeF m_area;
    WorkSummaryChartLayout m_layout;
    QList<Values> m_from; // heights when the move started
    ChartLabelList m_labels;
    QVariantAnimation m_animation;
};
