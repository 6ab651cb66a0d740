#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// A circular progress indicator: a full track and, from the top clockwise, an arc over the
// progress, both with round caps. Painted into a small image, and again only when the arc
// would look different: the sweep is kept in the painter's 1/16 degree steps, so a day's
// slow progress repaints about every 5 s instead of every second.
class ProgressRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)
    Q_PROPERTY(qreal thickness READ thickness WRITE setThickness NOTIFY thicknessChanged)

public:
    explicit ProgressRing(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal progress() const { return m_progress; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QColor trackColor() const { return m_trackColor; }
    [[nodiscard]] qreal thickness() const { return m_thickness; }
    void setProgress(qreal progress);
    void setColor(const QColor &colour);
    void setTrackColor(const QColor &colour);
    void setThickness(qreal thickness);

    // The arc's sweep in 1/16 degree, clockwise (0..5760); any progress above 0 shows at
    // least a dot, as a round cap does.
    [[nodiscard]] static int sweep(qreal progress);
    // The square the stroke's centre line runs on: centred, inset by half the stroke.
    [[nodiscard]] static QRectF strokeRect(const QSizeF &size, qreal thickness);
    // How many times the ring has been painted (a test checks that a tick does not).

    void paint(QPainter *painter) override;

signals:
    void progressChanged();
    void colorChanged();
    void trackColorChanged();
    void thicknessChanged();

private:
    qreal m_progress = 0.0;
    QColor m_color = Qt::white;
    QColor m_trackColor = Qt::transparent;
    qreal m_thickness = 7.0;
};
