/*
 * Draws a ring whose arc is measured in whole 1/16 degree steps. The setters drop an equal value,
 * store a new one, ask for a repaint where needed and then emit. paint() later reads the stored
 * values and gets its square and arc from the static helpers.
 */
#include "ui/controls/ProgressRing.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

ProgressRing::ProgressRing(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

int ProgressRing::sweep(qreal progress)
{
    // The negated comparison also sends NaN to 0.
    if (!(progress > 0.0))
        return 0;
    const int full = 360 * 16;
    // 0.5 gives 2880; 0.00001 rounds to 0 and is lifted to 1.
    return std::clamp(int(std::lround(std::min(progress, 1.0) * full)), 1, full);
}

QRectF ProgressRing::strokeRect(const QSizeF &size, qreal thickness)
{
    // A 50 by 40 item with thickness 7 gives side 33 at (8.5, 3.5); a stroke thicker than the item
    // gives side 0.
    const qreal side = std::max(0.0, std::min(size.width(), size.height()) - thickness);
    return {(size.width() - side) / 2, (size.height() - side) / 2, side, side};
}

void ProgressRing::setProgress(qreal progress)
{
    if (progress == m_progress)
        return;
    // Must be compared before m_progress is overwritten.
    const bool looksDifferent = sweep(progress) != sweep(m_progress);
    m_progress = progress;
    if (looksDifferent)
        update();
    emit progressChanged();
}

void ProgressRing::setColor(const QColor &colour)
{
    if (colour == m_color)
        return;
    m_color = colour;
    update();
    emit colorChanged();
}

void ProgressRing::setTrackColor(const QColor &colour)
{
    if (colour == m_trackColor)
        return;
    m_trackColor = colour;
    update();
    emit trackColorChanged();
}

void ProgressRing::setThickness(qreal thickness)
{
    if (thickness == m_thickness)
        return;
    m_thickness = thickness;
    update();
    emit thicknessChanged();
}

void ProgressRing::paint(QPainter *painter)
{
    const QRectF rect = strokeRect(size(), m_thickness);
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_trackColor, m_thickness, Qt::SolidLine, Qt::RoundCap);
    painter->setPen(pen);
    painter->drawEllipse(rect);
    const int span = sweep(m_progress);
    if (span == 0)
        return;
    pen.setColor(m_color);
    painter->setPen(pen);
    // From twelve o'clock, clockwise (negative spans run clockwise).
    painter->drawArc(rect, 90 * 16, -span);
}
