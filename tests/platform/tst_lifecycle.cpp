// The app's foreground/background phases and the quit signals.
#include "platform/AppLifecycle.h"
#include "platform/QuitSignalWatcher.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a list of event words with the signals expected from them; lifecycle() turns
    // the words into calls.
    void lifecycle_data();
    void lifecycle();
    void quitSignals_data();
    void quitSignals();
};

void TestLifecycle::lifecycle_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("minimise and restore")
        << QStringList{"min", "shown"} << QStringList{"paused", "resumed"};
    QTest::newRow("focus loss is nothing") << QStringList{"inactive", "active"} << QStringList{};
    // Three reports of being out of sight give one "paused": only the first changes the phase, and
    // a single "shown" ends it.
    QTest::newRow("hidden twice saves once")
        << QStringList{"min", "hidden", "app-hidden", "shown"} << QStringList{"paused", "resumed"};
    QTest::newRow("shown while shown") << QStringList{"shown", "active"} << QStringList{};
    QTest::newRow("sleep and wake")
        << QStringList{"sleep", "wake"} << QStringList{"paused", "resumed"};
    // Sleep is reported even when the window is already minimised, and waking gives "resumed"
    // while it still is. So the two causes are not merged: four events, four signals.
    QTest::newRow("sleep while minimised") << QStringList{"min", "sleep", "wake", "shown"}
                                           << QStringList{"paused", "paused", "resumed", "resumed"};
    // Exiting is final: the second "close" and the later "min" and "wake" add nothing.
    QTest::newRow("close once") << QStringList{"close", "close", "min", "wake"}
                                << QStringList{"exiting"};
}

void TestLifecycle::lifecycle()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, expected);
    AppLifecycle lifecycle;
    // One list takes all three signals, so their order is compared as well as their number.
    QStringList seen;
    connect(&lifecycle, &AppLifecycle::paused, this, [&] { seen << QStringLiteral("paused"); });
    connect(&lifecycle, &AppLifecycle::resumed, this, [&] { seen << QStringLiteral("resumed"); });
    connect(&lifecycle, &AppLifecycle::exiting, this, [&] { seen << QStringLiteral("exiting"); });
    // The signals must come from within these calls, since the list is compared without running
    // the event loop. A word with no branch here sends nothing, so a new word in the rows needs a
    // branch too.
    for (const QString &event : events) {
        if (event == u"min")
            lifecycle.onVisibilityChanged(QWindow::Minimized);
        else if (event == u"hidden")
            lifecycle.onVisibilityChanged(QWindow::Hidden);
        else if (event == u"shown")
            lifecycle.onVisibilityChanged(QWindow::Windowed);
        else if (event == u"inactive")
            lifecycle.onApplicationStateChanged(Qt::ApplicationInactive);
        else if (event == u"active")
            lifecycle.onApplicationStateChanged(Qt::ApplicationActive);
        else if (event == u"app-hidden")
            lifecycle.onApplicationStateChanged(Qt::ApplicationHidden);
        else if (event == u"sleep")
            lifecycle.onPrepareForSleep(true);
        else if (event == u"wake")
            lifecycle.onPrepareForSleep(false);
        else if (event == u"close")
            lifecycle.onExit();
    }
    QCOMPARE(seen, expected);
}

void TestLifecycle::quitSignals_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestLifecycle::quitSignals()
{
#if defined(Q_OS_UNIX)
    QFETCH(int, signalNumber);
    QuitSignalWatcher watcher;
    QVERIFY(watcher.isActive());
    // Listening has to start before the signal is raised, or the report could be missed.
    QSignalSpy quit(&watcher, &QuitSignalWatcher::quitRequested);
    std::raise(signalNumber); // would end the process without the watcher
    // wait() counts only what is emitted while it runs, so the watcher must report from the event
    // loop and not from inside raise().
    QVERIFY(quit.wait(5000));
    QCOMPARE(quit.first().first().toInt(), signalNumber);
#else
    QSKIP("Unix signals only");
#endif
}

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
