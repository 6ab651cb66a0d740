// The main window within its screen's free area at scale 1, 1.5 and 2; the whole window under
// a scale factor of 2 on the test screen.
#include "storage/PreferenceStore.h"
#include "support/ShellHarness.h"
#include "ui/shell/MainWindowFit.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

namespace {
// A 1600 x 900 screen with a 32 px panel at the top, in logical pixels at that scale.
QRect freeArea(double scale)
{
    return QRect(0, int(32 / scale), int(1600 / scale), int(868 / scale));
}
} // namespace

class TestMainWindowFit : public QObject {
    Q_OBJECT
private slots:
    void firstAndMinimum_data();
    void firstAndMinimum();
    void pulledBack_data();
    void pulledBack();
    void windowAtScaleTwo();
};

void TestMainWindowFit::firstAndMinimum_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QSize>("minimum");
    QTest::newRow("1") << 1.0 << QRect(160, 106, 1280, 720) << QSize(400, 560);
    QTest::newRow("1.5") << 1.5 << QRect(0, 21, 1066, 578) << QSize(400, 560);
    QTest::newRow("2") << 2.0 << QRect(0, 16, 800, 434) << QSize(400, 434);
}

void TestMainWindowFit::firstAndMinimum()
{
    QFETCH(double, scale);
    QFETCH(QRect, first);
    QFETCH(QSize, minimum);
    const QRect available = freeArea(scale);
    const QRect got = MainWindowFit::first(QSize(1280, 720), available);
    QCOMPARE(got, first);
    QVERIFY(available.contains(got));
    QCOMPARE(MainWindowFit::minimum(QSize(400, 560), available), minimum);
}

void TestMainWindowFit::pulledBack_data()
{
    QTest::addColumn<QRect>("remembered");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("fits: unchanged")
        << QRect(100, 100, 600, 500) << 1.0 << QRect(100, 100, 600, 500);
    QTest::newRow("off the right and bottom")
        << QRect(1400, 800, 600, 500) << 1.0 << QRect(1000, 400, 600, 500);
    QTest::newRow("above the panel, left of the screen")
        << QRect(-300, 0, 600, 500) << 1.0 << QRect(0, 32, 600, 500);
    QTest::newRow("too large after a scale change")
        << QRect(160, 106, 1280, 720) << 2.0 << QRect(0, 16, 800, 434);
    QTest::newRow("on a screen that is gone")
        << QRect(2000, 300, 600, 500) << 1.5 << QRect(466, 99, 600, 500);
}

void TestMainWindowFit::pulledBack()
{
    QFETCH(QRect, remembered);
    QFETCH(double, scale);
    QFETCH(QRect, expected);
    const QRect got = MainWindowFit::pulledBack(remembered, freeArea(scale));
    QCOMPARE(got, expected);
    QVERIFY(freeArea(scale).contains(got));
}

// The real window: its size and minimum fit the test screen's free area at scale 2.
void TestMainWindowFit::windowAtScaleTwo()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    ShellHarness h;
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load());
    QVERIFY(h.waitUntilReady());
    const QRect available = h.window()->screen()->availableGeometry();
    // The frame is the platform's: the window itself fits.
    QVERIFY2(available.contains(
                 h.window()->geometry().translated(-h.window()->position() + available.topLeft())),
             qPrintable(QDebug::toString(h.window()->geometry())));
    QVERIFY(h.window()->minimumHeight() <= available.height());
    QVERIFY(h.window()->minimumWidth() <= available.width());
    QCOMPARE(h.window()->minimumWidth(), 400);
}

int main(int argc, char **argv)
{
    // Before the application: the scale applies to the screens it finds.
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    TestMainWindowFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindowfit.moc"
