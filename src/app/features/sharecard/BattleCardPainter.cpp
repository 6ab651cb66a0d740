/*
 * Measures, draws and encodes the share card. Layout computes all fonts and rectangles from a
 * width and the content; heightFor() takes only its height, while paint() draws into its
 * rectangles, so both agree as long as positions are decided there alone. render() runs paint() on
 * a transparent image, and encodePng() turns such an image into bytes. Failures show as a null
 * image or an empty byte array.
 */
#include "features/sharecard/BattleCardPainter.h"

#include "features/sharecard/BattleCardContent.h"
#include "ui/assets/AppLogo.h"
#include "ui/theme/AppTheme.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Sizes are logical pixels; render() scales them through the image's pixel ratio.
constexpr qreal kPadding = 24;
constexpr qreal kCellGap = 8;
constexpr qreal kCellPadding = 10;
constexpr qreal kChipHeight = 26;
constexpr qreal kChipPadding = 12;
constexpr qreal kChipGap = 8;
constexpr qreal kBarHeight = 6;
constexpr qreal kLogoSize = 22;
constexpr qreal kAmountSize = 44;
constexpr qreal kAmountMinSize = 20;
// The PNG writer maps quality 0..100 to zlib levels 9..0; 80 gives level 1.
constexpr int kPngQuality = 80;

QColor white(qreal alpha = 1.0)
{
    return AppTheme::withAlpha(Qt::white, alpha);
}

QFont font(int pixelSize, QFont::Weight weight)
{
    // Sized in pixels, not points, so that the layout does not vary with the screen's dots per
    // inch.
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

// Where every part of the card goes at one width; painting and measuring share it.
struct Layout {
    QFont title = font(17, QFont::Bold);
    QFont date = font(13, QFont::Medium);
    QFont label = font(13, QFont::Normal);
    // The starting size; the constructor lowers it for a long amount, and paint() must use this
    // adjusted font.
    QFont amount = font(int(kAmountSize), QFont::Bold);
    QFont percent = font(13, QFont::Bold);
    QFont cellLabel = font(11, QFont::Medium);
    QFont cellValue = font(17, QFont::Bold);
    QFont chip = font(12, QFont::Medium);
    QFont footer = font(12, QFont::Medium);

    QRectF titleRect, dateRect, labelRect, amountRect, barRect, percentRect;
    // The three cell lists share their index with the content's cells, and chips with its chips.
    QList<QRectF> cells, cellLabels, cellValues, chips;
    QRectF logoRect, footerRect;
    qreal height = 0;

    Layout(qreal width, const BattleCardContent &c)
    {
        // A width of 360 leaves 312 inside the padding. Below 48 it stops at 0, so no rectangle
        // gets a negative width.
        const qreal inner = std::max(0.0, width - 2 * kPadding);
        // Runs down the card: each block places itself at y, then adds its height and the gap
        // below, so the order of the blocks is their order on the card.
        qreal y = kPadding;

        // Header: title on the left taking what the date leaves.
        const QFontMetricsF titleFm(title), dateFm(date);
        const qreal dateWidth = dateFm.horizontalAdvance(c.date);
        const qreal headerHeight = std::max(titleFm.height(), dateFm.height());
        dateRect = QRectF(width - kPadding - dateWidth, y, dateWidth, headerHeight);
        titleRect = QRectF(kPadding, y, std::max(0.0, inner - dateWidth - 12), headerHeight);
        y += headerHeight + 20;

        const QFontMetricsF labelFm(label);
        labelRect = QRectF(kPadding, y, inner, labelFm.height());
        y += labelFm.height() + 2;

        // The amount in large type, smaller only when it would not fit on one line.
        for (int size = int(kAmountSize); size > int(kAmountMinSize); --size) {
            // Tries 44, 43 and so on down to 21. An amount too wide even at 21 keeps that size and
            // is shortened by drawText().
            amount.setPixelSize(size);
            if (QFontMetricsF(amount).horizontalAdvance(c.amount) <= inner)
                break;
        }
        const QFontMetricsF amountFm(amount);
        amountRect = QRectF(kPadding, y, inner, amountFm.height());
        y += amountFm.height() + 12;

        // Progress: the bar, then the percentage right-aligned in room for "100%".
        const QFontMetricsF percentFm(percent);
        // Fixed room whatever the percentage, so the bar's full length does not shift as the day
        // goes on.
        const qreal percentWidth = percentFm.horizontalAdvance(QStringLiteral("100%"));
        const qreal rowHeight = percentFm.height();
        percentRect = QRectF(width - kPadding - percentWidth, y, percentWidth, rowHeight);
        // Centred on the height of the percentage's row.
        barRect = QRectF(kPadding, y + (rowHeight - kBarHeight) / 2,
                         std::max(0.0, inner - percentWidth - 12), kBarHeight);
        y += rowHeight + 18;

        // Three cells of equal width; labels wrap, values stay on one line.
        const qreal cellWidth = std::max(0.0, (inner - 2 * kCellGap) / 3);
        // At a width of 360 each cell is (312 - 16) / 3, about 98.7 wide, with about 78.7 left for
        // text.
        const qreal textWidth = std::max(0.0, cellWidth - 2 * kCellPadding);
        const QFontMetricsF cellLabelFm(cellLabel), cellValueFm(cellValue);
        qreal labelHeight = 0;
        // The tallest wrapped label sets the height for all cells, so the values line up. The
        // measuring rectangle is practically endless downwards and only its width limits the text.
        for (const BattleCardContent::StatCell &cell : c.cells)
            labelHeight = std::max(
                labelHeight,
                cellLabelFm.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, cell.label)
                    .height());
        const qreal cellHeight =
            kCellPadding + labelHeight + 4 + cellValueFm.height() + kCellPadding;
        for (qsizetype i = 0; i < c.cells.size(); ++i) {
            const QRectF cellRect(kPadding + qreal(i) * (cellWidth + kCellGap), y, cellWidth,
                                  cellHeight);
            cells.append(cellRect);
            cellLabels.append(
                QRectF(cellRect.x() + kCellPadding, y + kCellPadding, textWidth, labelHeight));
            cellValues.append(QRectF(cellRect.x() + kCellPadding,
                                     y + kCellPadding + labelHeight + 4, textWidth,
                                     cellValueFm.height()));
        }
        y += cellHeight;

        // Chips flow left to right and wrap.
        if (!c.chips.isEmpty()) {
            // The gap belongs to the chips: without any, the footer moves up by it as well.
            y += 14;
            const QFontMetricsF chipFm(chip);
            qreal x = kPadding;
            for (const QString &text : c.chips) {
                // A chip wider than the card's inside is cut to it, and its text is shortened when
                // drawn.
                const qreal w = std::min(inner, chipFm.horizontalAdvance(text) + 2 * kChipPadding);
                // The first test keeps an overlong chip from leaving an empty row before it. With
                // 312 inside, chips of 150, 120 and 100 start at 24, 182 and, as 310 + 100 passes
                // 336, at 24 again, 34 lower.
                if (x > kPadding && x + w > kPadding + inner) {
                    x = kPadding;
                    y += kChipHeight + kChipGap;
                }
                chips.append(QRectF(x, y, w, kChipHeight));
                x += w + kChipGap;
            }
            // Wrapping added only the rows before; this adds the last one.
            y += kChipHeight;
        }

        // Footer: the logo, then the app's name.
        y += 20;
        const QFontMetricsF footerFm(footer);
        const qreal footerHeight = std::max(kLogoSize, footerFm.height());
        logoRect = QRectF(kPadding, y + (footerHeight - kLogoSize) / 2, kLogoSize, kLogoSize);
        footerRect =
            QRectF(kPadding + kLogoSize + 8, y, std::max(0.0, inner - kLogoSize - 8), footerHeight);
        y += footerHeight + kPadding;
        // Rounded up to a whole pixel so that the bottom padding is not cut.
        height = std::ceil(y);
    }
};

void drawText(QPainter *p, const QRectF &rect, const QFont &f, const QColor &colour,
              const QString &text, int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p->setFont(f);
    p->setPen(colour);
    // Wrapped text is not shortened, as the layout has already made room for all its lines.
    if (flags & Qt::TextWordWrap) {
        p->drawText(rect, flags, text);
        return;
    }
    // The date's rectangle is exactly as wide as its text; the extra half pixel keeps rounding
    // from shortening text that fits.
    const QString shown = QFontMetricsF(f).elidedText(text, Qt::ElideRight, rect.width() + 0.5);
    p->drawText(rect, flags, shown);
}

} // namespace

QColor BattleCardPainter::topColour()
{
    // Follows the theme being shown, unlike the bottom colour.
    return AppTheme::shown().primary;
}

QColor BattleCardPainter::bottomColour()
{
    // Always the light theme's colour, whichever theme is shown. The theme is built on first use
    // and kept from then on.
    static const std::unique_ptr<AppTheme> light(AppTheme::light());
    return light->primary;
}

const QImage &BattleCardPainter::logo()
{
    // Loaded once, on first use; it may be null, which paint() handles.
    static const QImage image = AppLogo::image();
    return image;
}

qreal BattleCardPainter::heightFor(qreal width, const BattleCardContent &content)
{
    return Layout(width, content).height;
}

void BattleCardPainter::paint(QPainter *p, const QSizeF &size, const BattleCardContent &c)
{
    if (size.isEmpty())
        return;
    // Parts are placed by the width alone; the given height shapes only the ground and the disc.
    const Layout l(size.width(), c);
    // The painter belongs to the caller: restore() at the end takes back the hints, clip, pen and
    // brush set here.
    p->save();
    p->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                      QPainter::SmoothPixmapTransform);

    QPainterPath card;
    card.addRoundedRect(QRectF(QPointF(0, 0), size), kRadius, kRadius);
    QLinearGradient ground(QPointF(0, 0), QPointF(size.width(), size.height()));
    ground.setColorAt(0, topColour());
    ground.setColorAt(1, bottomColour());
    p->fillPath(card, ground);
    // A faint disc in the top right corner, inside the card only.
    p->setClipPath(card);
    p->setPen(Qt::NoPen);
    p->setBrush(white(0.08));
    // At a width of 360 the radius is 99 around x = 331.2, so the disc reaches past the right edge
    // and the clip cuts it there.
    const qreal disc = size.width() * 0.55;
    p->drawEllipse(QPointF(size.width() * 0.92, size.height() * 0.02), disc / 2, disc / 2);
    p->setBrush(Qt::NoBrush);

    drawText(p, l.titleRect, l.title, white(), c.title);
    drawText(p, l.dateRect, l.date, white(0.8), c.date, Qt::AlignRight | Qt::AlignVCenter);
    drawText(p, l.labelRect, l.label, white(0.8), c.earningsLabel);
    drawText(p, l.amountRect, l.amount, white(), c.amount);

    p->setPen(Qt::NoPen);
    p->setBrush(white(0.28));
    p->drawRoundedRect(l.barRect, kBarHeight / 2, kBarHeight / 2);
    // Progress outside 0 to 1 is held to the bar's ends: 1.5 fills it and no more.
    const qreal filled = l.barRect.width() * std::clamp(c.progress, 0.0, 1.0);
    if (filled > 0) {
        p->setBrush(white());
        // A fill narrower than the bar is high gets a smaller horizontal radius: 4 wide is rounded
        // by 2 across and 3 down.
        p->drawRoundedRect(QRectF(l.barRect.topLeft(), QSizeF(filled, kBarHeight)),
                           std::min(kBarHeight, filled) / 2, kBarHeight / 2);
    }
    drawText(p, l.percentRect, l.percent, white(), c.progressText,
             Qt::AlignRight | Qt::AlignVCenter);

    for (qsizetype i = 0; i < l.cells.size(); ++i) {
        // Needed in each pass, since drawText() leaves a pen set that would outline the next box.
        p->setPen(Qt::NoPen);
        p->setBrush(white(0.14));
        p->drawRoundedRect(l.cells[i], 12, 12);
        drawText(p, l.cellLabels[i], l.cellLabel, white(0.78), c.cells[i].label,
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        drawText(p, l.cellValues[i], l.cellValue, white(), c.cells[i].value);
    }

    for (qsizetype i = 0; i < l.chips.size(); ++i) {
        p->setPen(Qt::NoPen);
        p->setBrush(white(0.2));
        p->drawRoundedRect(l.chips[i], kChipHeight / 2, kChipHeight / 2);
        // Takes off the padding that the layout added, leaving the text its own measured width.
        drawText(p, l.chips[i].adjusted(kChipPadding, 0, -kChipPadding, 0), l.chip, white(),
                 c.chips[i], Qt::AlignCenter);
    }

    if (!logo().isNull()) {
        p->drawImage(l.logoRect, logo());
    } else {
        // The icon font draws the word "timer" as a symbol through a ligature, so it has to reach
        // the painter whole.
        QFont icon(QStringLiteral("Material Icons"));
        icon.setPixelSize(int(kLogoSize));
        drawText(p, l.logoRect, icon, white(), QStringLiteral("timer"), Qt::AlignCenter);
    }
    drawText(p, l.footerRect, l.footer, white(0.85), c.footer);
    p->restore();
}

QImage BattleCardPainter::render(const BattleCardContent &content, const QSizeF &size, qreal ratio)
{
    // Written as a negation so that a NaN ratio is refused along with zero and negative ones.
    if (size.isEmpty() || !(ratio > 0))
        return {};
    // A card of 360 by 500 at ratio 2 gives 720 by 1000 pixels.
    const QSize pixels(qRound(size.width() * ratio), qRound(size.height() * ratio));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Set before the painter starts, so that paint() can go on working in logical pixels.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels; clearing them also keeps the area outside the rounded
    // corners transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, size, content);
    painter.end();
    return image;
}

QByteArray BattleCardPainter::encodePng(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // zlib's fastest level: about 60 % of the default's time for a file of a few hundred kB.
    writer.setQuality(kPngQuality);
    // A failed write gives an empty array instead of a partial file, the same answer as for a null
    // image.
    if (!writer.write(image))
        return {};
    return bytes;
}
