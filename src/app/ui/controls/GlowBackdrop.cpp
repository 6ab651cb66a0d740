#include "ui/controls/GlowBackdrop.h"

#include <QPainter>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Glow {
    QPointF centre;
    qreal radius;
    QColor tone;
};

// The first glow bleeds in from the top-left, the second from the bottom-right; both grow
// with the width and keep a floor so that narrow windows still show them.
std::array<Glow, 2> layout(const QSizeF &size, const QColor &firstGlow, const QColor &secondGlow)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal first = std::max(520.0, w * 0.6);
    const qreal second = std::max(460.0, w * 0.5);
    return {Glow{QPointF(first * 0.2, first * 0.15), first / 2, firstGlow},
            Glow{QPointF(w - second * 0.15, h - second * 0.1), second / 2, secondGlow}};
}

QColor opaque(const QColor &colour)
{
    QColor c = colour;
    c.setAlpha(255);
    return c;
}

// The tone laid over the ground, as an opaque colour.
QColor over(const QColor &ground, const QColor &tone)
{
    const qreal a = tone.alphaF();
    return QColor::fromRgbF(float(ground.redF() + (tone.redF() - ground.redF()) * a),
                            float(ground.greenF() + (tone.greenF() - ground.greenF()) * a),
                            float(ground.blueF() + (tone.blueF() - ground.blueF()) * a));
}

// Rim segments per glow: the polygon stays within a fraction of a pixel of the circle.
constexpr int kSegments = 64;

void setColour(QSGGeometry::ColoredPoint2D &v, float x, float y, const QColor &c)
{
    v.set(x, y, uchar(c.red()), uchar(c.green()), uchar(c.blue()), 255);
}

// The glows as triangle fans from a centre in the full tone to a rim in the ground colour:
// a radial gradient whose alpha falls linearly to zero is exactly this interpolation, and
// vertex colours cost far less per pixel than a texture or a gradient shader.
QSGGeometry *fanGeometry(const std::array<Glow, 2> &glows, const QColor &ground)
{
    const int perGlow = kSegments + 1;
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 2 * perGlow,
                                     2 * kSegments * 3, QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    auto *v = geometry->vertexDataAsColoredPoint2D();
    quint16 *index = geometry->indexDataAsUShort();
    for (int g = 0; g < 2; ++g) {
        const Glow &glow = glows[size_t(g)];
        const int base = g * perGlow;
        setColour(v[base], float(glow.centre.x()), float(glow.centre.y()), over(ground, glow.tone));
        for (int i = 0; i < kSegments; ++i) {
            const qreal angle = 2 * M_PI * i / kSegments;
            setColour(v[base + 1 + i], float(glow.centre.x() + glow.radius * std::cos(angle)),
                      float(glow.centre.y() + glow.radius * std::sin(angle)), ground);
            *index++ = quint16(base);
            *index++ = quint16(base + 1 + i);
            *index++ = quint16(base + 1 + (i + 1) % kSegments);
        }
    }
    return geometry;
}

} // namespace

GlowBackdrop::GlowBackdrop(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // The glows reach past the edges.
    setClip(true);
}

void GlowBackdrop::setBackground(const QColor &colour)
{
    if (colour == m_background)
        return;
    m_background = colour;
    invalidate();
    emit backgroundChanged();
}

void GlowBackdrop::setFirstGlow(const QColor &colour)
{
    if (colour == m_firstGlow)
        return;
    m_firstGlow = colour;
    invalidate();
    emit firstGlowChanged();
}

void GlowBackdrop::setSecondGlow(const QColor &colour)
{
    if (colour == m_secondGlow)
        return;
    m_secondGlow = colour;
    invalidate();
    emit secondGlowChanged();
}

void GlowBackdrop::invalidate()
{
    m_dirty = true;
    update();
}

void GlowBackdrop::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

QImage GlowBackdrop::paint(const QSizeF &size, qreal scale, const QColor &background,
                           const QColor &firstGlow, const QColor &secondGlow)
{
    const QSize pixels(std::max(1, int(std::ceil(size.width() * scale))),
                       std::max(1, int(std::ceil(size.height() * scale))));
    // No alpha channel: the scene graph draws the result without blending.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(opaque(background));
    QPainter painter(&image);
    painter.scale(scale, scale);
    for (const Glow &glow : layout(size, firstGlow, secondGlow)) {
        if (glow.tone.alpha() == 0)
            continue;
        QRadialGradient gradient(glow.centre, glow.radius);
        QColor clear = glow.tone;
        clear.setAlpha(0);
        gradient.setColorAt(0, glow.tone);
        gradient.setColorAt(1, clear);
        painter.fillRect(QRectF(glow.centre.x() - glow.radius, glow.centre.y() - glow.radius,
                                2 * glow.radius, 2 * glow.radius),
                         gradient);
    }
    return image;
}

QSGNode *GlowBackdrop::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (width() <= 0 || height() <= 0 || !window()) {
        delete old;
        return nullptr;
    }
    const bool software =
        window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (software) {
        // The software renderer draws images but no custom geometry: one opaque image,
        // at a quarter of the resolution (the glows are soft) and smoothly scaled.
        auto *node = static_cast<QSGImageNode *>(old);
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
            m_dirty = true;
        }
        if (m_dirty) {
            const qreal scale = 0.25 * window()->effectiveDevicePixelRatio();
            const QImage image = paint(size(), scale, m_background, m_firstGlow, m_secondGlow);
            node->setTexture(
                window()->createTextureFromImage(image, QQuickWindow::TextureIsOpaque));
            m_dirty = false;
        }
        node->setRect(boundingRect());
        return node;
    }

    // Only the glows: the ground around them is the window's own clear colour, which costs
    // nothing, where a full-size opaque rectangle costs as much as the glows themselves.
    auto *fans = static_cast<QSGGeometryNode *>(old);
    if (!fans) {
        fans = new QSGGeometryNode;
        auto *material = new QSGVertexColorMaterial;
        // Every vertex is opaque.
        material->setFlag(QSGMaterial::Blending, false);
        fans->setMaterial(material);
        fans->setFlag(QSGNode::OwnsMaterial);
        fans->setFlag(QSGNode::OwnsGeometry);
        m_dirty = true;
    }
    if (m_dirty) {
        fans->setGeometry(
            fanGeometry(layout(size(), m_firstGlow, m_secondGlow), opaque(m_background)));
        fans->markDirty(QSGNode::DirtyGeometry);
        m_dirty = false;
    }
    return fans;
}
