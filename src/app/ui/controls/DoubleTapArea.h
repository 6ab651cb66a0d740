#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Reports a double tap (a double click) anywhere over it while it is visible, without
// taking a single event from the items under or over it: it watches its window's input
// rather than receiving it, so buttons, lists and scrolling areas keep working.
class DoubleTapArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DoubleTapArea(QQuickItem *parent = nullptr);
    ~DoubleTapArea() override;

signals:
    void doubleTapped();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);

    QPointer<QQuickWindow> m_window;
};
