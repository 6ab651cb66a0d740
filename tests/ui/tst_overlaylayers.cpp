/*
 * Opens a popup under Qt Quick's software renderer and checks that the layers on its background
 * and on an item inside its content are switched off, while a plain item of the window keeps its
 * own. The scene comes from an inline QML string, OverlayLayers is attached to its window, and
 * only then is the popup opened. With another renderer in use the test skips itself.
 */
#include "ui/shell/OverlayLayers.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

// The style's popups (the file dialog among them) cast their shadow through a layer, which
// Qt Quick's software renderer skips together with the popup's background.
class TestOverlayLayers : public QObject {
    Q_OBJECT

private slots:
    void popupOpenedInSoftwareLosesItsLayers();
};

void TestOverlayLayers::popupOpenedInSoftwareLosesItsLayers()
{
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            width: 300; height: 200; visible: true
            property alias popup: popup
            property alias page: page
            Rectangle { id: page; width: 10; height: 10; layer.enabled: true }
            Popup {
                id: popup
                width: 100; height: 100
                background: Rectangle { objectName: "shadowed"; layer.enabled: true }
                contentItem: Item { Rectangle { objectName: "inner"; layer.enabled: true } }
            }
        })");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        QSKIP("needs Qt Quick's software renderer (QT_QUICK_BACKEND=software)");
    // Attached before the popup opens, so that the opening happens under its watch. Nothing below
    // calls it, so the pointer is not kept.
    new OverlayLayers(window);

    QObject *popup = window->property("popup").value<QObject *>();
    QMetaObject::invokeMethod(popup, "open");
    // "opened" turns true once the enter transition has finished, so the layers are read on a
    // settled popup.
    QTRY_VERIFY(popup->property("opened").toBool());
    const auto layerOn = [&](const char *name) {
        auto *item = window->findChild<QQuickItem *>(QString::fromLatin1(name));
        return item && item->property("layer").value<QObject *>()->property("enabled").toBool();
    };
    QVERIFY(!layerOn("shadowed"));
    QVERIFY(!layerOn("inner"));
    // The window's own items are left as they are: only the style's popups need this.
    auto *page = window->property("page").value<QQuickItem *>();
    QVERIFY(page->property("layer").value<QObject *>()->property("enabled").toBool());
}

QTEST_MAIN(TestOverlayLayers)
#include "tst_overlaylayers.moc"
