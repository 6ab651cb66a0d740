/*
 * Ties the card's content to its size: new content or a new width leads to a new implicit height,
 * which the painter measures with the same layout it draws with.
 */
#include "features/sharecard/BattleCardItem.h"

#include "features/sharecard/BattleCardPainter.h"

BattleCardItem::BattleCardItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    updateImplicitHeight();
}

void BattleCardItem::setContent(const BattleCardContent &content)
{
    // Equal content costs no repaint and sends no signal.
    if (content == m_content)
        return;
    m_content = content;
    updateImplicitHeight();
    update();
    emit contentChanged();
}

QImage BattleCardItem::renderImage(qreal ratio) const
{
    return BattleCardPainter::render(m_content, size(), ratio);
}

void BattleCardItem::paint(QPainter *painter)
{
    BattleCardPainter::paint(painter, size(), m_content);
}

void BattleCardItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width affects wrapping and thus the height needed; a change of height alone, such
    // as one following the implicit height, needs no new measurement.
    if (newGeometry.width() != oldGeometry.width())
        updateImplicitHeight();
}

void BattleCardItem::updateImplicitHeight()
{
    setImplicitHeight(BattleCardPainter::heightFor(width(), m_content));
}
