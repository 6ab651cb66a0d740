#include "ui/controls/GradientText.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

GradientText::GradientText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    relayout();
}

void GradientText::setText(const QString &text)
{
    if (text == m_text)
        return;
    const QString before = std::exchange(m_text, text);
    if (relayout() || m_wholePending) {
        updateWhole();
    } else {
        const QRect part = changedPart(before, m_text);
        if (part.isNull())
            updateWhole();
        else
            update(part);
    }
    emit textChanged();
}

void GradientText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    relayout();
    updateWhole();
    emit fontChanged();
}

void GradientText::setTopColor(const QColor &colour)
{
    if (colour == m_top)
        return;
    m_top = colour;
    updateWhole();
    emit topColorChanged();
}

void GradientText::setBottomColor(const QColor &colour)
{
    if (colour == m_bottom)
        return;
    m_bottom = colour;
    updateWhole();
    emit bottomColorChanged();
}

bool GradientText::relayout()
{
    const QFontMetricsF metrics(m_font);
    const QSizeF before(implicitWidth(), implicitHeight());
    // Whole pixels, as a Text item lays out, so that the glyphs stay on the pixel grid.
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)),
                    std::ceil(metrics.ascent() + metrics.descent()));
    setBaselineOffset(std::ceil(metrics.ascent()));
    return QSizeF(implicitWidth(), implicitHeight()) != before;
}

void GradientText::updateWhole()
{
    m_wholePending = true;
    update();
}

QRect GradientText::changedPart(const QString &before, const QString &after) const
{
    // Right-to-left text does not grow from the left.
    if (before.isRightToLeft() || after.isRightToLeft())
        return {};
    qsizetype same = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (same < shorter && before.at(same) == after.at(same))
        ++same;
    // Keep a whole glyph before the first change: shaping and a glyph's overhang into its
    // neighbour stay inside the painted part.
    const qsizetype kept = same - 1;
    if (kept <= 0)
        return {};
    const int left =
        std::max(0, int(std::floor(QFontMetricsF(m_font).horizontalAdvance(after.left(kept)))) - 1);
    const int right = int(std::ceil(std::max(width(), implicitWidth())));
    const int bottom = int(std::ceil(std::max(height(), implicitHeight())));
    if (left >= right)
        return {};
    return QRect(left, 0, right - left, bottom);
}

void GradientText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // A new size is a new image: every pixel of it must be painted.
    if (newGeometry.size() != oldGeometry.size())
        updateWhole();
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
}

void GradientText::itemChange(ItemChange change, const ItemChangeData &value)
{
    // A new pixel ratio or window is a new image too.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        updateWhole();
    QQuickPaintedItem::itemChange(change, value);
}

QSGNode *GradientText::updatePaintNode(QSGNode *old, UpdatePaintNodeData *data)
{
    QSGNode *node = QQuickPaintedItem::updatePaintNode(old, data);
    m_wholePending = false;
    return node;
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
