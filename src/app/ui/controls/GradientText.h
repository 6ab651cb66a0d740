#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of text filled with a vertical gradient from topColor to bottomColor. Painted
// into an image only when the text, font or colours change; a frame then draws one small
// textured quad. Works with every scene-graph backend, the software one included.
// A ticking amount changes its last digits: only the part from the glyph before the first
// changed one is painted again (gradient glyphs at display size are costly to draw).
class GradientText : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor NOTIFY topColorChanged)
    Q_PROPERTY(QColor bottomColor READ bottomColor WRITE setBottomColor NOTIFY bottomColorChanged)

public:
    explicit GradientText(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QFont font() const { return m_font; }
    [[nodiscard]] QColor topColor() const { return m_top; }
    [[nodiscard]] QColor bottomColor() const { return m_bottom; }
    void setText(const QString &text);
    void setFont(const QFont &font);
    void setTopColor(const QColor &colour);
    void setBottomColor(const QColor &colour);

    void paint(QPainter *painter) override;

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

signals:
    void textChanged();
    void fontChanged();
    void topColorChanged();
    void bottomColorChanged();

private:
    // Returns whether the item's size changed.
    bool relayout();
    void updateWhole();
    // The rect that differs between two texts of the same size: from one glyph before the
    // first changed character to the right edge; null when the whole must be painted.
    [[nodiscard]] QRect changedPart(const QString &before, const QString &after) const;

    QString m_text;
    QFont m_font;
    QColor m_top = Qt::white;
    QColor m_bottom = Qt::white;
    // A whole repaint was asked for and is not painted yet: a part must not narrow it.
    bool m_wholePending = true;
};
