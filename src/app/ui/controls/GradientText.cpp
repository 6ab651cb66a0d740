#include "ui/controls/GradientText.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

GradientText::GradientText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    relayout();
}

void GradientText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
    emit textChanged();
}

void GradientText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    relayout();
    emit fontChanged();
}

void GradientText::setTopColor(const QColor &colour)
{
    if (colour == m_top)
        return;
    m_top = colour;
    update();
    emit topColorChanged();
}

void GradientText::setBottomColor(const QColor &colour)
{
    if (colour == m_bottom)
        return;
    m_bottom = colour;
    update();
    emit bottomColorChanged();
}

void GradientText::relayout()
{
    const QFontMetricsF metrics(m_font);
    // Whole pixels, as a Text item lays out, so that the glyphs stay on the pixel grid.
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)),
                    std::ceil(metrics.ascent() + metrics.descent()));
    setBaselineOffset(std::ceil(metrics.ascent()));
    update();
}

void GradientText::paint(QPainter *painter)
{
    if (m_text.isEmpty())
        return;
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(gradient), 0));
    painter->drawText(QPointF(0, baselineOffset()), m_text);
}
