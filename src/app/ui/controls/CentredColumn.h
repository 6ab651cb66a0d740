#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Where a page's content column sits in its scrolling viewport: at most maxWidth wide with
// at least margin on either side, centred horizontally; padding above (and below, unless
// bottomPadding says otherwise); centred vertically when it fits and the rule asks for it.
// The page binds the viewport and the column's height in, and the placement out.
class CentredColumn : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal viewportWidth MEMBER m_viewportWidth NOTIFY changed)
    Q_PROPERTY(qreal viewportHeight MEMBER m_viewportHeight NOTIFY changed)
    Q_PROPERTY(qreal contentHeight MEMBER m_contentHeight NOTIFY changed)

    Q_PROPERTY(qreal maxWidth MEMBER m_maxWidth NOTIFY changed)
    Q_PROPERTY(qreal margin MEMBER m_margin NOTIFY changed)
    Q_PROPERTY(qreal padding MEMBER m_padding NOTIFY changed)
    // Padding on wide viewports; negative: the same as padding.
    Q_PROPERTY(qreal widePadding MEMBER m_widePadding NOTIFY changed)
    // Below the column; negative: the same as above it.
    Q_PROPERTY(qreal bottomPadding MEMBER m_bottomPadding NOTIFY changed)
    // Viewports at least this wide count as wide.
    Q_PROPERTY(qreal wideFrom MEMBER m_wideFrom NOTIFY changed)
    Q_PROPERTY(Centring centring MEMBER m_centring NOTIFY changed)
    // How far a vertically centred column sits above the middle.
    Q_PROPERTY(qreal raise MEMBER m_raise NOTIFY changed)

    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    Q_PROPERTY(qreal x READ x NOTIFY changed)
    Q_PROPERTY(qreal y READ y NOTIFY changed)
    Q_PROPERTY(qreal width READ width NOTIFY changed)
    // The scrolling extent: the column with the padding above and below it.
    Q_PROPERTY(qreal extent READ extent NOTIFY changed)

public:
    enum Centring { Never, WhenWide, Always };
    Q_ENUM(Centring)

    explicit CentredColumn(QObject *parent = nullptr);

    [[nodiscard]] bool wide() const { return m_viewportWidth >= m_wideFrom; }
    [[nodiscard]] qreal width() const;
    [[nodiscard]] qreal x() const;
    [[nodiscard]] qreal y() const;
    [[nodiscard]] qreal extent() const;

signals:
    void changed();

private:
    [[nodiscard]] qreal top() const;
    [[nodiscard]] qreal bottom() const;

    qreal m_viewportWidth = 0, m_viewportHeight = 0, m_contentHeight = 0;
    qreal m_maxWidth = 560, m_margin = 20, m_padding = 20, m_widePadding = -1;
    qreal m_bottomPadding = -1, m_wideFrom = 700, m_raise = 0;
    Centring m_centring = Never;
};
