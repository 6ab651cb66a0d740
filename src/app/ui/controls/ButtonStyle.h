#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// How the theme's button looks in each of its kinds and states: filled (the main action),
// tonal (tinted ground and border in the accent) or plain (text only). The button binds
// its kind, colours and state in and its look out.
class ButtonStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Kind kind MEMBER m_kind NOTIFY changed)
    Q_PROPERTY(QColor accent MEMBER m_accent NOTIFY changed)
    Q_PROPERTY(QColor accentInk MEMBER m_accentInk NOTIFY changed)
    Q_PROPERTY(bool focused MEMBER m_focused NOTIFY changed)
    Q_PROPERTY(bool pressed MEMBER m_pressed NOTIFY changed)
    Q_PROPERTY(bool hovered MEMBER m_hovered NOTIFY changed)

    Q_PROPERTY(QColor fill READ fill NOTIFY changed)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(int borderWidth READ borderWidth NOTIFY changed)
    Q_PROPERTY(QColor overlay READ overlay NOTIFY changed)
    Q_PROPERTY(int sidePadding READ sidePadding NOTIFY changed)

public:
    enum Kind { Filled, Tonal, Plain };
    Q_ENUM(Kind)

    explicit ButtonStyle(QObject *parent = nullptr);

    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor foreground() const;
    // A focus ring in the text colour while focused by keyboard; tonal buttons keep a thin
    // border in their accent.
    [[nodiscard]] QColor border() const;
    [[nodiscard]] int borderWidth() const;
    [[nodiscard]] QColor overlay() const;
    [[nodiscard]] int sidePadding() const { return m_kind == Plain ? 14 : 22; }

signals:
    void changed();

private:
    Kind m_kind = Filled;
    QColor m_accent, m_accentInk;
    bool m_focused = false, m_pressed = false, m_hovered = false;
};
