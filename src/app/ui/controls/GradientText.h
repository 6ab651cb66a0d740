#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of text filled with a vertical gradient from topColor to bottomColor. Painted
// into an image only when the text, font or colours change; a frame then draws one small
// textured quad. Works with every scene-graph backend, the software one included.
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

signals:
    void textChanged();
    void fontChanged();
    void topColorChanged();
    void bottomColorChanged();

private:
    void relayout();

    QString m_text;
    QFont m_font;
    QColor m_top = Qt::white;
    QColor m_bottom = Qt::white;
};
