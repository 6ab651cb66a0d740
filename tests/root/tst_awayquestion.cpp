// The user is back from an absence: the question waits in the window, which comes forward;
// hidden in the tray, a notification says where the question waits.
#include "session/AppProvider.h"
#include "storage/PreferenceStore.h"
#include "support/ShellHarness.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

class TestAwayQuestion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void questionWaitsInTheWindow_data();
    void questionWaitsInTheWindow();

private:
    QTemporaryDir m_runtimeDir;
};

void TestAwayQuestion::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestAwayQuestion::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestAwayQuestion::questionWaitsInTheWindow_data()
{
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QStringList>("notified");
    QTest::newRow("window shown") << true << false << QStringList();
    QTest::newRow("hidden in the tray") << true << true << QStringList{"notifyAway(23)"};
    // Without a tray the window cannot be hidden by closing it; nothing to say where.
    QTest::newRow("hidden, no tray") << false << true << QStringList();
}

void TestAwayQuestion::questionWaitsInTheWindow()
{
    QFETCH(bool, tray);
    QFETCH(bool, hidden);
    QFETCH(QStringList, notified);
    ShellHarness h;
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.tray.available = tray;
    QVERIFY(h.load() && h.waitUntilReady());
    QTRY_VERIFY(h.item(QStringLiteral("focusWorkButton")));
    AppProvider *app = h.app().appProvider();
    app->startWork();
    // Beats as a hidden window gives them (every 15 s): a longer gap is a sleep.
    for (int i = 0; i < 40; ++i) {
        h.clock.advance(15);
        h.ticker.fire();
    }
    h.idle.goIdle(600'000);
    // Beats as a hidden window gives them (every 15 s): a longer gap is a sleep.
    for (int i = 0; i < 52; ++i) {
        h.clock.advance(15);
        h.ticker.fire();
    }
    if (hidden)
        h.window()->hide();

    h.idle.comeBack();
    QCoreApplication::processEvents();
    QCOMPARE(h.notifications.matching(QStringLiteral("notifyAway")), notified);
    QCOMPARE(h.window()->isVisible(), !hidden);
    // The dialog is open in the window, shown or not, until it is answered.
    QObject *dialog = h.object(QStringLiteral("awayDialog"));
    QTRY_VERIFY(dialog && dialog->property("opened").toBool());
    QVERIFY(app->isAwayAsked());
}

QTEST_MAIN(TestAwayQuestion)
#include "tst_awayquestion.moc"
