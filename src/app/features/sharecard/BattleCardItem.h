#pragma once

#include "features/sharecard/BattleCardContent.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The share card on screen. Its view model hands it the content; it takes the height the
// content needs at its width, and draws itself, on screen and into an image, through
// BattleCardPainter.
class BattleCardItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(BattleCard)

public:
    explicit BattleCardItem(QQuickItem *parent = nullptr);

    [[nodiscard]] const BattleCardContent &content() const { return m_content; }
    void setContent(const BattleCardContent &content);

    // The card as shown, at ratio image pixels per logical pixel; null while it has no size.
    [[nodiscard]] QImage renderImage(qreal ratio) const;

    void paint(QPainter *painter) override;

signals:
    void contentChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateImplicitHeight();

    BattleCardContent m_content;
};
