#include "features/summary/WorkSummaryChart.h"

#include "features/summary/SummaryPalette.h"
#include "platform/AccessibilityState.h"
#include "ui/theme/AppTheme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

WorkSummaryChart::WorkSummaryChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_animation.setDuration(kAnimationMs);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&AccessibilityState::instance(), &AccessibilityState::activeChanged, this,
            &WorkSummaryChart::accessibleLabelsChanged);
}

ChartLabelList *WorkSummaryChart::accessibleLabels()
{
    return AccessibilityState::instance().isActive() ? &m_labels : nullptr;
}

void WorkSummaryChart::setModel(WorkSummaryModel *model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &WorkSummaryModel::daysChanged, this, &WorkSummaryChart::readModel);
        // The figures' names follow the language; privacy mode takes the money away.
        connect(m_model, &WorkSummaryModel::changed, this, [this] {
            readModel();
            relayout();
        });
    }
    emit modelChanged();
    readModel();
}

bool WorkSummaryChart::amountsHidden() const
{
    return m_model && m_model->moneyFormat().hidden();
}

void WorkSummaryChart::readModel()
{
    QList<ChartDay> days = m_model ? m_model->chartDays() : QList<ChartDay>{};
    // In privacy mode no bar stands for money: beside the labelled hours its height would
    // tell the amount.
    if (amountsHidden())
        for (ChartDay &day : days)
            for (int j = 0; j < ChartDay::kSeries; ++j)
                if (ChartDay::isMoney(j))
                    day.values.at(std::size_t(j)) = 0;
    setDays(days);
}

void WorkSummaryChart::setAreaWidth(qreal width)
{
    if (width == m_area.width())
        return;
    m_area.setWidth(width);
    relayout();
    emit areaChanged();
}

void WorkSummaryChart::setAreaHeight(qreal height)
{
    if (height == m_area.height())
        return;
    m_area.setHeight(height);
    relayout();
    emit areaChanged();
}

double WorkSummaryChart::shownValue(int day, int series) const
{
    const double to = m_layout.days().at(day).values.at(std::size_t(series));
    if (m_animation.state() != QAbstractAnimation::Running)
        return to;
    const double from = day < m_from.size() ? m_from.at(day).at(std::size_t(series)) : 0.0;
    return from + (to - from) * m_animation.currentValue().toDouble();
}

void WorkSummaryChart::setDays(const QList<ChartDay> &days)
{
    if (days == m_layout.days())
        return;
    const bool shownBefore = !m_layout.days().isEmpty();
    QList<Values> from;
    if (shownBefore) {
        for (int i = 0; i < m_layout.days().size(); ++i) {
            Values v{};
            for (int j = 0; j < ChartDay::kSeries; ++j)
                v.at(std::size_t(j)) = shownValue(i, j);
            from << v;
        }
    }
    m_animation.stop();
    m_from = from;
    m_layout = WorkSummaryChartLayout(days, m_area);
    relayout(); // sizes and labels for the new days
    if (shownBefore)
        m_animation.start();
}

QFont WorkSummaryChart::valueFont()
{
    QFont font;
    font.setPixelSize(int(WorkSummaryChartLayout::kLabelPixelSize));
    font.setWeight(QFont::Bold);
    return font;
}

QFont WorkSummaryChart::dayFont()
{
    QFont font;
    font.setPixelSize(int(WorkSummaryChartLayout::kLabelPixelSize));
    return font;
}

void WorkSummaryChart::relayout()
{
    m_layout = WorkSummaryChartLayout(m_layout.days(), m_area);
    setImplicitSize(m_layout.width(), m_layout.height());

    const QStringList names = m_model ? m_model->seriesNames() : QStringList{};
    const bool hidden = amountsHidden();
    const QFontMetricsF valueMetrics(valueFont());
    const QFontMetricsF dayMetrics(dayFont());
    QList<ChartLabelList::Label> labels;
    const auto values = m_layout.valueLabels();
    const auto days = m_layout.dayLabels();
    labels.reserve(values.size() + days.size());
    // Read day by day: the day, then its four figures.
    qsizetype v = 0;
    for (const auto &day : days) {
        const qreal w = dayMetrics.horizontalAdvance(day.text);
        labels.append({day.text, QString(),
                       QRectF(day.anchor.x() - w / 2, day.anchor.y(), w, dayMetrics.height()), -1});
        for (; v < values.size() && values.at(v).day == day.day; ++v) {
            const auto &value = values.at(v);
            if (hidden && ChartDay::isMoney(value.series))
                continue;
            const qreal vw = valueMetrics.horizontalAdvance(value.text);
            const qreal vh = valueMetrics.height();
            labels.append({value.text, names.value(value.series),
                           QRectF(value.anchor.x() - vw / 2, value.anchor.y() - vh, vw, vh),
                           value.series});
        }
    }
    m_labels.setLabels(labels);
    update();
}

void WorkSummaryChart::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const int n = int(m_layout.days().size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < ChartDay::kSeries; ++j) {
            const QRectF bar = m_layout.barRect(i, j, shownValue(i, j));
            if (bar.isEmpty())
                continue;
            const qreal radius =
                std::min({WorkSummaryChartLayout::kBarRadius, bar.width() / 2, bar.height() / 2});
            painter->setBrush(WorkSummaryChartLayout::seriesColor(j));
            painter->drawRoundedRect(bar, radius, radius);
        }
    }

    // Labels stand at the bars' final heights; every value has one, zeros included.
    const QList<ChartLabelList::Label> &labels = m_labels.labels();
    const QFont value = valueFont();
    const QFont day = dayFont();
    const QColor dayColour = AppTheme::shown().onSurfaceVariant;
    for (const ChartLabelList::Label &label : labels) {
        if (label.series < 0) {
            painter->setFont(day);
            painter->setPen(dayColour);
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(SummaryPalette::labelGround());
            painter->drawRect(label.box);
            painter->setFont(value);
            painter->setPen(WorkSummaryChartLayout::seriesColor(label.series));
        }
        painter->drawText(label.box, Qt::AlignCenter | Qt::TextDontClip, label.name);
    }
}
