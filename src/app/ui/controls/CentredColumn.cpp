/*
 * Computes a content column's placement from the bound viewport and content sizes on each read.
 */
#include "ui/controls/CentredColumn.h"

#include <algorithm>
#include <cmath>

CentredColumn::CentredColumn(QObject *parent) : QObject(parent) {}

qreal CentredColumn::width() const
{
    // With the defaults, a 500 wide viewport gives min(560, 500 - 40) = 460; one narrower than
    // both margins gives 0, not a negative width.
    return std::max(0.0, std::min(m_maxWidth, m_viewportWidth - 2 * m_margin));
}

qreal CentredColumn::x() const
{
    return std::round((m_viewportWidth - width()) / 2);
}

qreal CentredColumn::top() const
{
    return wide() && m_widePadding >= 0 ? m_widePadding : m_padding;
}

qreal CentredColumn::bottom() const
{
    return m_bottomPadding >= 0 ? m_bottomPadding : top();
}

qreal CentredColumn::y() const
{
    const bool centre = m_centring == Always || (m_centring == WhenWide && wide());
    const bool fits = extent() < m_viewportHeight;
    if (!centre || !fits)
        return top();
    // The top padding is the floor, so raise cannot push the column above it.
    return std::max(top(), std::round((m_viewportHeight - m_contentHeight) / 2 - m_raise));
}

qreal CentredColumn::extent() const
{
    return m_contentHeight + top() + bottom();
}
