// Started at login (--minimized): when the tray holds the app the window is not even built
// until it is first opened, and it shows minimised, within reach, when the desktop has no
// tray. Either way nothing shows the figures, so the session beats slowly until the window is
// shown.
#include "session/AppProvider.h"
#include "storage/PreferenceStore.h"
#include "support/ShellHarness.h"
#include "ui/shell/LaunchState.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

class TestStartMinimized : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startsHidden_data();
    void startsHidden();

private:
    QTemporaryDir m_runtimeDir;
};

void TestStartMinimized::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestStartMinimized::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestStartMinimized::startsHidden_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("with a tray") << true;
    QTest::newRow("without a tray") << false;
}

void TestStartMinimized::startsHidden()
{
    QFETCH(bool, tray);
    ShellHarness h;
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.tray.available = tray;
    AppRoot::Options options;
    options.startMinimized = true;
    QVERIFY(h.load(options));
    // The tray has been asked (the services start without waiting for a frame).
    QTRY_COMPARE(h.tray.starts, 1);
    QCoreApplication::processEvents();
    QQuickWindow *w = h.window();
    if (tray) {
        QVERIFY(!w);
        // Its launch time is the time to the tray.
        QTRY_VERIFY(h.app().launchState()->launchReported());
    } else {
        QTRY_VERIFY(w = h.window());
        QTRY_VERIFY(w->isVisible());
        QVERIFY(w->windowStates() & Qt::WindowMinimized);
    }
    // The day goes on either way: the tray's menu acts on the engine.
    AppProvider *app = h.app().appProvider();
    QVERIFY(h.tray.choose(QStringLiteral("focusWork")));
    QVERIFY(app->isWorking());
    QVERIFY(app->isResting());
    QCOMPARE(h.ticker.interval(), AppProvider::kRestingBeatMs);
    if (tray) {
        // The compact view, opened from the tray, needs the windows built; the main window
        // stays hidden.
        QVERIFY(h.tray.choose(QStringLiteral("compactView")));
        QVERIFY(w = h.window());
        QTRY_VERIFY(std::ranges::any_of(QGuiApplication::topLevelWindows(), [w](QWindow *other) {
            return other != w && other->isVisible();
        }));
        QVERIFY(!w->isVisible());
        QVERIFY(!app->isResting());
        QVERIFY(h.tray.choose(QStringLiteral("compactView")));
        QTRY_VERIFY(app->isResting());
        // Shown from the tray, built and brought to the front (which the test's platform
        // cannot do), the session's state already on it.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        h.tray.click();
        QVERIFY(w = h.window());
        QTRY_VERIFY(w->isVisible());
        QVERIFY(h.item(QStringLiteral("homePage")));
    } else {
        w->showNormal();
    }
    QTRY_VERIFY(!app->isResting());
    QCOMPARE(h.ticker.interval(), AppProvider::kBeatMs);
}

QTEST_MAIN(TestStartMinimized)
#include "tst_startminimized.moc"
