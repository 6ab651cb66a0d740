// The idle and lock sources that talk D-Bus, against services of the test's own on a private
// bus: which idle source is chosen, what each reports, the lock, and that nothing is asked
// while no threshold is set.
#include "platform/CompositeIdleMonitor.h"
#include "platform/IdleSources.h"
#include "platform/ScreenSaverIdleMonitor.h"
#include "support/FakeLogind.h"
#include "support/FakeMutterIdleMonitor.h"
#include "support/FakeScreenSaver.h"
#include "support/ManualIdleMonitor.h"
#include "support/PrivateBus.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

class TestIdleSources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choice_data();
    void choice();
    void mutterWatches();
    void lock_data();
    void lock();
    void screenSaverPolling();
    void appsMonitorOnTheSessionBus();

private:
    QDBusConnection bus(const char *name) const
    {
        return QDBusConnection(QLatin1String(name) + m_round);
    }
    // A composite on the test's bus; the display source is a manual one when asked for.
    std::unique_ptr<CompositeIdleMonitor> makeMonitor(bool display);
    // Starts it and waits for its choice.
    bool decide(CompositeIdleMonitor &monitor);
    // Returns once everything the services sent before it has reached the monitor's connection
    // (and everything the monitor sent before it has reached the services).
    bool barrier();

    PrivateBus m_bus;
    QString m_round;
    int m_rounds = 0;
};

void TestIdleSources::initTestCase()
{
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
    // What the app's own monitor finds as its session and system buses.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus.address().toUtf8());
}

// Fresh connections each time, so no late reply of one test reaches the next.
void TestIdleSources::init()
{
    m_round = QString::number(++m_rounds);
    for (const char *name : {"app", "desk"})
        QVERIFY(QDBusConnection::connectToBus(m_bus.address(), QLatin1String(name) + m_round)
                    .isConnected());
}

void TestIdleSources::cleanup()
{
    for (const char *name : {"app", "desk"})
        QDBusConnection::disconnectFromBus(QLatin1String(name) + m_round);
}

std::unique_ptr<CompositeIdleMonitor> TestIdleSources::makeMonitor(bool display)
{
    CompositeIdleMonitor::DisplaySource source;
    if (display)
        source = [](QObject *parent) { return new ManualIdleMonitor(parent); };
    // The same private bus stands for the system bus (logind).
    return std::make_unique<CompositeIdleMonitor>(bus("app"), bus("app"), source);
}

bool TestIdleSources::decide(CompositeIdleMonitor &monitor)
{
    monitor.start();
    return QTest::qWaitFor([&] { return monitor.isDecided(); }, 5000);
}

bool TestIdleSources::barrier()
{
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        bus("desk").baseService(), QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
        QStringLiteral("Ping"));
    QDBusPendingCall call = bus("app").asyncCall(ping, 5000);
    const bool answered = QTest::qWaitFor([&] { return call.isFinished(); }, 6000);
    QCoreApplication::processEvents();
    return answered && !call.isError();
}

void TestIdleSources::choice_data()
{
    QTest::addColumn<bool>("mutter");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("screenSaver"); // 0 none, 1 answers, 2 refuses the idle time
    QTest::addColumn<QString>("chosen");

    const QString mutter = QStringLiteral("org.gnome.Mutter.IdleMonitor");
    const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
    QTest::newRow("GNOME first") << true << true << 1 << mutter;
    QTest::newRow("the display before the screen saver") << false << true << 1 << "manual";
    QTest::newRow("the screen saver last") << false << false << 1 << screenSaver;
    QTest::newRow("a screen saver without idle time") << false << false << 2 << QString();
    QTest::newRow("nothing answers") << false << false << 0 << QString();
}

void TestIdleSources::choice()
{
    QFETCH(bool, mutter);
    QFETCH(bool, display);
    QFETCH(int, screenSaver);
    QFETCH(QString, chosen);

    FakeMutterIdleMonitor fakeMutter;
    if (mutter)
        QVERIFY(fakeMutter.start(bus("desk")));
    FakeScreenSaver fakeScreenSaver;
    fakeScreenSaver.refuseIdleTime = screenSaver == 2;
    if (screenSaver != 0)
        QVERIFY(fakeScreenSaver.start(bus("desk")));

    auto monitor = makeMonitor(display);
    QSignalSpy available(monitor.get(), &IdleMonitor::availableChanged);
    QVERIFY(!monitor->isAvailable()); // nothing is known before the desktop answers
    if (!chosen.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Idle source: ") + chosen));
    else
        QTest::ignoreMessage(QtInfoMsg, "Idle source: none on this desktop");
    QVERIFY(decide(*monitor));
    QCOMPARE(monitor->sourceName(), chosen);
    QCOMPARE(monitor->isAvailable(), !chosen.isEmpty());
    QCOMPARE(available.count(), chosen.isEmpty() ? 0 : 1);
}

void TestIdleSources::mutterWatches()
{
    FakeMutterIdleMonitor mutter;
    QVERIFY(mutter.start(bus("desk")));
    auto monitor = makeMonitor(false);
    QSignalSpy idle(monitor.get(), &IdleMonitor::idle);
    QSignalSpy active(monitor.get(), &IdleMonitor::active);

    // Set before the choice: applied once Mutter is chosen.
    monitor->setThreshold(600000);
    QVERIFY(decide(*monitor));
    QTRY_COMPARE(mutter.idleWatches.values(), QList<quint64>{600000});
    QVERIFY(mutter.activeWatches.isEmpty());

    // Idle, back, idle again, back: each once, in order.
    for (int round = 1; round <= 2; ++round) {
        mutter.goIdle(600000);
        QTRY_COMPARE(idle.count(), round);
        QCOMPARE(idle.last().at(0).toLongLong(), 600000);
        QTRY_COMPARE(mutter.activeWatches.size(), 1);
        mutter.input();
        QTRY_COMPARE(active.count(), round);
    }

    // A new threshold replaces the watch.
    monitor->setThreshold(300000);
    QTRY_COMPARE(mutter.idleWatches.values(), QList<quint64>{300000});

    // Zero stops: every watch removed, a stray fire of the old id is not reported.
    const uint oldId = mutter.idleWatches.firstKey();
    monitor->setThreshold(0);
    QTRY_VERIFY(mutter.idleWatches.isEmpty() && mutter.activeWatches.isEmpty());
    const int callsAfterStop = mutter.calls;
    emit mutter.WatchFired(oldId);
    QVERIFY(barrier());
    QCOMPARE(idle.count(), 2);
    QCOMPARE(mutter.calls, callsAfterStop);
}

void TestIdleSources::lock_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("freedesktop screen saver") << QStringLiteral("freedesktop");
    QTest::newRow("GNOME screen saver") << QStringLiteral("gnome");
    QTest::newRow("logind") << QStringLiteral("logind");
}

void TestIdleSources::lock()
{
    QFETCH(QString, source);
    FakeScreenSaver freedesktop(FakeScreenSaver::Kind::Freedesktop);
    FakeScreenSaver gnome(FakeScreenSaver::Kind::Gnome);
    FakeLogind logind;
    QVERIFY(freedesktop.start(bus("desk")));
    QVERIFY(gnome.start(bus("desk")));
    QVERIFY(logind.start(bus("desk")));
    const auto setLocked = [&](const QString &which, bool locked) {
        if (which == QLatin1String("freedesktop"))
            freedesktop.setActive(locked);
        else if (which == QLatin1String("gnome"))
            gnome.setActive(locked);
        else
            logind.session.setLockedHint(locked);
    };

    auto monitor = makeMonitor(true);
    QSignalSpy locked(monitor.get(), &IdleMonitor::lockedChanged);
    QVERIFY(decide(*monitor));

    // Not watching: a lock goes unheard.
    setLocked(source, true);
    setLocked(source, false);
    QVERIFY(barrier());
    QVERIFY(locked.isEmpty());

    monitor->setThreshold(600000);
    // The watcher listens once it knows where: logind's session path is asked for first.
    QVERIFY(QTest::qWaitFor(
        [&] {
            logind.session.setLockedHint(true);
            return barrier() && !locked.isEmpty();
        },
        5000));
    logind.session.setLockedHint(false);
    QTRY_COMPARE(locked.size(), 2);
    locked.clear();

    setLocked(source, true);
    QTRY_COMPARE(locked.size(), 1);
    QCOMPARE(locked.takeFirst().at(0).toBool(), true);
    setLocked(source, false);
    QTRY_COMPARE(locked.size(), 1);
    QCOMPARE(locked.takeFirst().at(0).toBool(), false);

    // Any source counts: locked while one of them still says so.
    const QString other = source == QLatin1String("logind") ? QStringLiteral("freedesktop")
                                                            : QStringLiteral("logind");
    setLocked(source, true);
    QTRY_COMPARE(locked.size(), 1);
    setLocked(other, true);
    setLocked(source, false);
    QVERIFY(barrier());
    QCOMPARE(locked.size(), 1);
    setLocked(other, false);
    QTRY_COMPARE(locked.size(), 2);
    QCOMPARE(locked.at(1).at(0).toBool(), false);
}

void TestIdleSources::screenSaverPolling()
{
    FakeScreenSaver screenSaver;
    QVERIFY(screenSaver.start(bus("desk")));
    ScreenSaverIdleMonitor monitor(bus("app"));
    QSignalSpy idle(&monitor, &IdleMonitor::idle);
    QSignalSpy active(&monitor, &IdleMonitor::active);
    QTimer *timer = monitor.pollTimer();
    const auto answered = [&](int calls) {
        return QTest::qWaitFor([&] { return screenSaver.idleTimeCalls == calls; }, 5000) &&
               QTest::qWaitFor([&] { return timer->isActive(); }, 5000);
    };

    // No threshold, no questions.
    monitor.poll();
    QVERIFY(barrier());
    QCOMPARE(screenSaver.idleTimeCalls, 0);

    // One look right away; then sleep until the threshold could be reached.
    monitor.setThreshold(60000);
    monitor.poll(); // a question is still out: not asked twice
    QVERIFY(answered(1));
    QCOMPARE(timer->interval(), 60000);

    // Close to the threshold: never sooner than every 10 s.
    screenSaver.idleSeconds = 59;
    timer->stop();
    monitor.poll();
    QVERIFY(answered(2));
    QCOMPARE(timer->interval(), 10000);

    // Idle: once, however often it is asked.
    screenSaver.idleSeconds = 75;
    for (int calls = 3; calls <= 4; ++calls) {
        timer->stop();
        monitor.poll();
        QVERIFY(answered(calls));
        QCOMPARE(timer->interval(), 10000);
        screenSaver.idleSeconds += 10;
    }
    QCOMPARE(idle.count(), 1);
    QCOMPARE(idle.first().at(0).toLongLong(), 75000);

    // The idle time went down: input.
    screenSaver.idleSeconds = 4;
    timer->stop();
    monitor.poll();
    QVERIFY(answered(5));
    QCOMPARE(active.count(), 1);
    QCOMPARE(timer->interval(), 56000);

    // Zero stops: no timer, no question.
    monitor.setThreshold(0);
    QVERIFY(!timer->isActive());
    monitor.poll();
    QVERIFY(barrier());
    QCOMPARE(screenSaver.idleTimeCalls, 5);
}

// The app's monitor: the session bus, the choice in the log, watching once a threshold is set.
void TestIdleSources::appsMonitorOnTheSessionBus()
{
    FakeMutterIdleMonitor mutter;
    QVERIFY(mutter.start(bus("desk")));
    QObject owner;
    QTest::ignoreMessage(QtInfoMsg, "Idle source: org.gnome.Mutter.IdleMonitor");
    IdleMonitor *monitor = createIdleMonitor(&owner);
    QCOMPARE(monitor->parent(), &owner);
    QSignalSpy available(monitor, &IdleMonitor::availableChanged);
    QTRY_VERIFY(monitor->isAvailable());
    QCOMPARE(available.count(), 1);
    QCOMPARE(monitor->sourceName(), QStringLiteral("org.gnome.Mutter.IdleMonitor"));
    QVERIFY(barrier());
    QVERIFY(mutter.idleWatches.isEmpty());
    monitor->setThreshold(300000);
    QTRY_COMPARE(mutter.idleWatches.values(), QList<quint64>{300000});
}

QTEST_GUILESS_MAIN(TestIdleSources)
#include "tst_idlesources.moc"
