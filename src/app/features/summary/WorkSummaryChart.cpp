/*
 * Draws the month's days as groups of bars and lets the pointer or the keyboard pick one of them.
 * Data comes in through readModel and setDays, which keeps the old heights as the animation's
 * start; relayout then derives the size, the label boxes and the accessible items, and paint only
 * reads these results. Whatever changes the days, the area or the texts must therefore go through
 * relayout. The hovered and the focused day are kept apart, and tipDay decides which one is
 * current.
 */
#include "features/summary/WorkSummaryChart.h"

#include "platform/AccessibilityState.h"
#include "ui/theme/AppTheme.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

WorkSummaryChart::WorkSummaryChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setActiveFocusOnTab(true);
    setAcceptHoverEvents(true);
    m_animation.setDuration(kAnimationMs);
    m_animation.setStartValue(0.0);
    // The animated value is the progress from 0 to 1, shared by all the bars; shownValue turns it
    // into each bar's own figure when painting.
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&AccessibilityState::instance(), &AccessibilityState::activeChanged, this,
            &WorkSummaryChart::accessibleDaysChanged);
}

// Null while no assistive technology is active, so the view makes no elements for the days.
// relayout fills the list regardless, so it is ready when activeChanged makes the view ask again.
ChartLabelList *WorkSummaryChart::accessibleDays()
{
    return AccessibilityState::instance().isActive() ? &m_dayItems : nullptr;
}

void WorkSummaryChart::setModel(WorkSummaryModel *model)
{
    if (model == m_model)
        return;
    // Drops every connection from the old model, the lambda included, since that one is bound to
    // this object; otherwise the old model would go on triggering reads and layouts.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &WorkSummaryModel::daysChanged, this, &WorkSummaryChart::readModel);
        // The figures' names follow the language; privacy mode takes the money away.
        connect(m_model, &WorkSummaryModel::changed, this, [this] {
            readModel();
            // setDays returns early when the values are the same, yet the language may have
            // changed the texts, so the layout is redone here in any case.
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

// The value to draw now: the day's own figure at rest, a point on the way to it while the
// animation runs. From 2 to 6 at progress 0.5 it is 4. Both indices must be in range.
double WorkSummaryChart::shownValue(int day, int series) const
{
    const double to = m_layout.days().at(day).values.at(std::size_t(series));
    if (m_animation.state() != QAbstractAnimation::Running)
        return to;
    // A day beyond the end of the previous list has no earlier height and grows from 0.
    const double from = day < m_from.size() ? m_from.at(day).at(std::size_t(series)) : 0.0;
    return from + (to - from) * m_animation.currentValue().toDouble();
}

void WorkSummaryChart::setDays(const QList<ChartDay> &days, int slotCount)
{
    if (days == m_layout.days() && slotCount == m_slotCount)
        return;
    m_slotCount = slotCount;
    const bool shownBefore = !m_layout.days().isEmpty();
    QList<Values> from;
    // Takes the heights as they stand on screen. This has to come before the animation is stopped
    // and the layout replaced, because shownValue reads both: once stopped it returns the target,
    // and a change in mid-animation would make the bars jump.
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
    // A provisional layout that only carries the new days; relayout builds the real one from them,
    // with the slot count and the gutter.
    m_layout = WorkSummaryChartLayout(days, m_area, 0);
    relayout(); // sizes and labels for the new days
    // The first days, or the first after an empty chart, appear at full height at once.
    if (shownBefore)
        m_animation.start();
}

QFont WorkSummaryChart::labelFont()
{
    QFont font;
    font.setPixelSize(int(WorkSummaryChartLayout::kLabelPixelSize));
    return font;
}

QColor WorkSummaryChart::labelColor()
{
    return AppTheme::shown().onSurfaceVariant;
}

QColor WorkSummaryChart::groundColor()
{
    return AppTheme::shown().background;
}

QString WorkSummaryChart::scaleText(int panel, double value) const
{
    if (m_model)
        return m_model->scaleText(panel == WorkSummaryChartLayout::MoneyPanel, value);
    return WorkSummaryChartLayout::valueText(value);
}

// Rebuilds all that depends on the days, the area, the font or the texts. The gutter has to be
// known before the layout is built, and the layout before any label can be placed.
void WorkSummaryChart::relayout()
{
    // The gutter fits the widest scale text.
    const QFontMetricsF metrics(labelFont());
    const QList<ChartDay> &days = m_layout.days();
    qreal widest = 0;
    for (int panel = 0; panel < WorkSummaryChartLayout::kPanels; ++panel) {
        const double top = WorkSummaryChartLayout::scaleMax(days, panel);
        // A panel whose scale maximum is 0 asks for no room in the gutter.
        if (top > 0)
            widest = std::max(widest, metrics.horizontalAdvance(scaleText(panel, top)));
    }
    // With a model the length of its month counts; the count given to setDays is used only without
    // one.
    const int slotCount = m_model ? m_model->daysInMonth() : m_slotCount;
    // The 12 pixels leave room on both sides of the scale text: one 30.2 wide asks for a gutter of
    // 31 + 12 = 43, and ending 8 before that edge it starts at 4.8.
    m_layout = WorkSummaryChartLayout(days, m_area, slotCount, std::ceil(widest) + 12);
    setImplicitSize(m_layout.width(), m_layout.height());

    QList<ChartLabelList::Label> labels;
    const qreal h = metrics.height();
    for (const auto &mark : m_layout.scaleMarks()) {
        const QString text = scaleText(mark.panel, mark.value);
        const qreal w = metrics.horizontalAdvance(text);
        labels.append(
            {text, QString(), QRectF(m_layout.gutter() - 8 - w, mark.y - h / 2, w, h), -1});
    }
    // Day numbers where they fit: one that would touch the last one shown is left out.
    qreal lastRight = -1e9;
    for (const auto &day : m_layout.dayLabels()) {
        const qreal w = metrics.horizontalAdvance(day.text);
        const QRectF box(day.anchor.x() - w / 2, day.anchor.y(), w, h);
        // With the last shown number ending at 50, one starting at 53 is skipped and one starting
        // at 54 is kept. The very low starting value lets the first number through.
        if (box.left() < lastRight + 4)
            continue;
        lastRight = box.right();
        labels.append({day.text, QString(), box, -1});
    }
    m_labels.setLabels(labels);

    QList<ChartLabelList::Label> items;
    for (int i = 0; i < days.size(); ++i) {
        const QRectF box = m_layout.dayRect(i);
        // A day without a column gets no item, so a row of this list is not necessarily the index
        // of the day.
        if (!box.isEmpty())
            items.append({dayName(i), QString(), box, -1});
    }
    m_dayItems.setLabels(items);
    // The focus moves to the new last day, as from index 30 to 27 when 31 days become 28, and to
    // -1 when no days are left.
    if (m_focusedDay >= days.size()) {
        m_focusedDay = int(days.size()) - 1;
        emit focusedDayChanged();
    }
    // The hover is dropped rather than moved, as the day under the pointer is gone; the next
    // pointer move sets it again.
    if (m_hoveredDay >= days.size())
        m_hoveredDay = -1;
    emit currentChanged(); // the texts may have changed with the language or privacy
    update();
}

// Reads the model's own days and not the layout's, whose money values are set to 0 in privacy
// mode; the model decides how to word them. The callers check the range first.
QStringList WorkSummaryChart::figures(int day) const
{
    if (m_model && day < m_model->chartDays().size())
        return m_model->figureTexts(m_model->chartDays().at(day));
    QStringList out;
    for (double v : m_layout.days().at(day).values)
        out << WorkSummaryChartLayout::valueText(v);
    return out;
}

QString WorkSummaryChart::dayName(int day) const
{
    if (day < 0 || day >= m_layout.days().size())
        return {};
    const QString label = m_layout.days().at(day).label;
    if (m_model)
        return m_model->dayName(label, figures(day));
    return label + QStringLiteral(": ") + figures(day).join(QStringLiteral(", "));
}

QString WorkSummaryChart::dayTip(int day) const
{
    if (day < 0 || day >= m_layout.days().size())
        return {};
    return m_layout.days().at(day).label + u'\n' + figures(day).join(u'\n');
}

// The hovered day goes before the focused one, and the focused one counts only while the chart has
// the focus; -1 means no current day, for which dayTip gives an empty text.
int WorkSummaryChart::tipDay() const
{
    if (m_hoveredDay >= 0)
        return m_hoveredDay;
    return hasActiveFocus() ? m_focusedDay : -1;
}

QString WorkSummaryChart::tipText() const
{
    return dayTip(tipDay());
}

QString WorkSummaryChart::accessibleName() const
{
    if (hasActiveFocus() && m_focusedDay >= 0)
        return dayName(m_focusedDay);
    return m_model ? m_model->chartName() : QString();
}

void WorkSummaryChart::focusDay(int day)
{
    const int n = int(m_layout.days().size());
    // Clamping lets the keys step past either end: Left on the first day stays at 0, and so does
    // Left with no day focused yet. The empty case is taken out first because a clamp needs a low
    // bound no higher than its high one.
    day = n == 0 ? -1 : std::clamp(day, 0, n - 1);
    if (day == m_focusedDay)
        return;
    m_focusedDay = day;
    emit focusedDayChanged();
    emit currentChanged();
    update();
}

void WorkSummaryChart::hoverDay(int day)
{
    if (day == m_hoveredDay)
        return;
    m_hoveredDay = day;
    emit currentChanged();
    update();
}

// The tip goes 6 pixels right of the column, or left of it where it would run over the edge. In a
// chart 350 wide, a column from 280 to 300 and a tip of 80 would reach 386, so the tip starts at
// 280 - 6 - 80 = 194.
QPointF WorkSummaryChart::tipPosition(int day, qreal tipWidth) const
{
    if (day < 0 || day >= m_layout.days().size())
        return {};
    const QRectF column = m_layout.dayRect(day);
    qreal x = column.right() + 6;
    if (x + tipWidth > m_layout.width())
        x = std::max(0.0, column.left() - 6 - tipWidth);
    return {x, WorkSummaryChartLayout::kTopInset};
}

// Gives the scroll position that brings the focused day into view, or the current one if the day
// already shows with its margins. A view 200 wide at 100 ends at 300; a column from 290 to 310
// needs 330 with its margin, so the result is 130.
qreal WorkSummaryChart::scrollToShow(qreal contentX, qreal viewWidth) const
{
    if (m_focusedDay < 0)
        return contentX;
    const QRectF column = m_layout.dayRect(m_focusedDay);
    const qreal end = std::max(0.0, m_layout.width() - viewWidth);
    // A slot's room either side, so that the neighbours show too.
    // The first days bring the scale's gutter back.
    const qreal left = column.left() - column.width();
    if (left < contentX)
        contentX = left <= m_layout.gutter() ? 0.0 : left;
    else if (column.right() + column.width() > contentX + viewWidth)
        contentX = column.right() + column.width() - viewWidth;
    // Keeps the margin from scrolling past the chart's ends; a chart narrower than the view stays
    // at 0.
    return std::clamp(contentX, 0.0, end);
}

void WorkSummaryChart::keyPressEvent(QKeyEvent *event)
{
    const int n = int(m_layout.days().size());
    switch (event->key()) {
    case Qt::Key_Left:
        focusDay(m_focusedDay - 1);
        break;
    case Qt::Key_Right:
        focusDay(m_focusedDay + 1);
        break;
    case Qt::Key_Home:
        focusDay(0);
        break;
    case Qt::Key_End:
        focusDay(n - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The focused index is used on the model's points too, so these must be in the same order
        // as the chart's days.
        const bool known = m_model && m_focusedDay >= 0 && m_focusedDay < m_model->points().size();
        const QDate date = known ? m_model->points().at(m_focusedDay).date.date() : QDate();
        if (!date.isValid()) {
            // With no day to open, the key is left for a parent item to handle.
            event->ignore();
            return;
        }
        m_model->openDay(date.toString(Qt::ISODate));
        break;
    }
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void WorkSummaryChart::focusInEvent(QFocusEvent *event)
{
    QQuickPaintedItem::focusInEvent(event);
    // Only a chart with no focused day starts at the first; otherwise the focus returns to the day
    // it left.
    if (m_focusedDay < 0)
        focusDay(0);
    // focusDay is silent when the day stays the same, but gaining the focus alone changes the tip
    // and the accessible name.
    emit currentChanged();
    update();
}

void WorkSummaryChart::focusOutEvent(QFocusEvent *event)
{
    QQuickPaintedItem::focusOutEvent(event);
    emit currentChanged();
    update();
}

void WorkSummaryChart::hoverMoveEvent(QHoverEvent *event)
{
    // Only the horizontal position counts, so the pointer picks a day at any height, above a short
    // bar as well.
    hoverDay(m_layout.dayAt(event->position().x()));
}

void WorkSummaryChart::hoverLeaveEvent(QHoverEvent *)
{
    hoverDay(-1);
}

// Paints from back to front: ground, current column, lines, bars, labels. A later step covers an
// earlier one, so the order matters.
void WorkSummaryChart::paint(QPainter *painter)
{
    using L = WorkSummaryChartLayout;
    const AppTheme &theme = AppTheme::shown();
    painter->fillRect(QRectF(0, 0, width(), height()), groundColor());

    // The current day's column under everything, ringed while the focus is on it.
    const int current = tipDay();
    if (current >= 0) {
        const QRectF column = m_layout.dayRect(current);
        painter->fillRect(column, theme.hoverOverlay);
        if (hasActiveFocus() && current == m_focusedDay) {
            const qreal w = theme.focusRingWidth;
            painter->setPen(QPen(theme.focusRing, w));
            painter->setBrush(Qt::NoBrush);
            // The pen is centred on the rectangle's edge, so insetting by half its width keeps the
            // whole ring inside the column.
            painter->drawRect(column.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        }
    }

    // Each panel's baseline and scale lines.
    painter->setPen(QPen(theme.hairline, 1));
    for (int panel = 0; panel < L::kPanels; ++panel)
        painter->drawLine(QPointF(m_layout.gutter(), m_layout.baseline(panel)),
                          QPointF(m_layout.width(), m_layout.baseline(panel)));
    for (const auto &mark : m_layout.scaleMarks())
        painter->drawLine(QPointF(m_layout.gutter(), mark.y), QPointF(m_layout.width(), mark.y));

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const int n = int(m_layout.days().size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < ChartDay::kSeries; ++j) {
            const QRectF bar = m_layout.barRect(i, j, shownValue(i, j));
            if (bar.isEmpty())
                continue;
            // The radius is at most half of either side, so a bar 10 wide and 4 high is rounded by
            // no more than 2.
            const qreal radius = std::min({L::kBarRadius, bar.width() / 2, bar.height() / 2});
            painter->setBrush(L::seriesColor(j));
            painter->drawRoundedRect(bar, radius, radius);
        }
    }

    painter->setFont(labelFont());
    painter->setPen(labelColor());
    // Draws in the very boxes relayout stored, so the painted texts and the list given to the view
    // cannot drift apart.
    for (const ChartLabelList::Label &label : m_labels.labels())
        painter->drawText(label.box, Qt::AlignCenter | Qt::TextDontClip, label.name);
}
