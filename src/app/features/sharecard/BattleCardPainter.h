#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSizeF>

class QPainter;
struct BattleCardContent;

// Draws the share card. The one drawing of it: the screen's card item and the shared image
// both paint through here, so the image is exactly what the screen shows.
class BattleCardPainter {
public:
    // Corner radius; the image is transparent outside it.
    static constexpr qreal kRadius = 20.0;

    // The card's height at that width: its rows stacked, chips wrapped.
    [[nodiscard]] static qreal heightFor(qreal width, const BattleCardContent &content);
    // Paints the card filling size (logical pixels) from the painter's origin.
    static void paint(QPainter *painter, const QSizeF &size, const BattleCardContent &content);
    // The card at size with ratio image pixels per logical pixel (400 x 430 at 3 gives
    // 1200 x 1290), transparent outside the rounded corners; null for an empty size.
    [[nodiscard]] static QImage render(const BattleCardContent &content, const QSizeF &size,
                                       qreal ratio);
    // PNG bytes of the image; empty when the encoder fails.
    [[nodiscard]] static QByteArray encodePng(const QImage &image);

    // The gradient: the primary green at the top left to the light theme's darker green.
    [[nodiscard]] static QColor topColour();
    [[nodiscard]] static QColor bottomColour();
    // The footer's logo; null when it cannot be loaded (a timer icon is drawn instead).
    [[nodiscard]] static const QImage &logo();
};
