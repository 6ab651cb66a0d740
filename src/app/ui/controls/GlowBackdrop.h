#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Two soft radial glows on a page's background colour: one near the top-left corner, one
// near the bottom-right. Drawn as opaque vertex-coloured fans, the glows already blended
// onto the background, built once per size and colour set; the background around them is
// left to the window, whose colour it must be. The software renderer gets one opaque image.
class GlowBackdrop : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(QColor firstGlow READ firstGlow WRITE setFirstGlow NOTIFY firstGlowChanged)
    Q_PROPERTY(QColor secondGlow READ secondGlow WRITE setSecondGlow NOTIFY secondGlowChanged)

public:
    explicit GlowBackdrop(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor background() const { return m_background; }
    [[nodiscard]] QColor firstGlow() const { return m_firstGlow; }
    [[nodiscard]] QColor secondGlow() const { return m_secondGlow; }
    void setBackground(const QColor &colour);
    void setFirstGlow(const QColor &colour);
    void setSecondGlow(const QColor &colour);

    // The whole backdrop of a size (logical pixels), background included, painted at
    // `scale` image pixels per logical pixel. The glows are soft: a fraction of the
    // screen's resolution is enough.
    [[nodiscard]] static QImage paint(const QSizeF &size, qreal scale, const QColor &background,
                                      const QColor &firstGlow, const QColor &secondGlow);

signals:
    void backgroundChanged();
    void firstGlowChanged();
    void secondGlowChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void invalidate();

    QColor m_background = Qt::black;
    QColor m_firstGlow = Qt::transparent;
    QColor m_secondGlow = Qt::transparent;
    bool m_dirty = true;
};
