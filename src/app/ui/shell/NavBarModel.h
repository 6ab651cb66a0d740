#pragma once

#include "ui/shell/Pages.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The shell's two tabs and the look of its floating navigation bar.
class NavBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The page the current tab shows; its file comes from the Navigator.
    Q_PROPERTY(Pages::Page currentPage READ currentPage NOTIFY currentIndexChanged)
    // The current page lies on the glowing backdrop, which runs on behind the bar.
    Q_PROPERTY(bool currentBackdrop READ currentBackdrop NOTIFY currentIndexChanged)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int maxWidth READ maxWidth CONSTANT)
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(qreal labelPointSize READ labelPointSize CONSTANT)
    Q_PROPERTY(int animationMs READ animationMs CONSTANT)

public:
    struct Item {
        QString page; // telemetry and objectName
        QString labelKey;
        QString icon;
        QString selectedIcon;
        Pages::Page content;
        bool backdrop = false;
    };

    explicit NavBarModel(QObject *parent = nullptr);

    [[nodiscard]] static const QList<Item> &items();
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] Pages::Page currentPage() const;
    [[nodiscard]] bool currentBackdrop() const { return items().at(m_currentIndex).backdrop; }
    [[nodiscard]] int count() const;
    [[nodiscard]] static int maxWidth() { return 420; }
    [[nodiscard]] static int barHeight() { return 62; }
    [[nodiscard]] static int iconSize() { return 21; }
    [[nodiscard]] static qreal labelPointSize() { return 10.5; }
    [[nodiscard]] static int animationMs() { return 180; }

    Q_INVOKABLE QString labelKey(int index) const;
    Q_INVOKABLE QString page(int index) const;
    Q_INVOKABLE QString icon(int index, bool selected) const;
    // The index of the tab with that page name; -1 for none.
    Q_INVOKABLE static int indexOf(const QString &page);
    // The keyboard action (KeyTable) that shows the tab; empty for none.
    Q_INVOKABLE static QString shortcutAction(int index);
    // Selection colours: green on a 10 % green ground, grey on nothing.
    Q_INVOKABLE static QColor foreground(bool selected);
    Q_INVOKABLE static QColor background(bool selected);
    Q_INVOKABLE static int labelWeight(bool selected);

    // Shows the tab; tapping the tab already shown changes nothing. False when nothing changed.
    Q_INVOKABLE bool select(int index);

signals:
    void currentIndexChanged();

private:
    int m_currentIndex = 0;
};
