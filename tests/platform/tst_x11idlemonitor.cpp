// The X server's idle time on an Xvfb of the test's own, with real input through XTest
// (xdotool): the idle time grows, a key press resets it and the source says `active`.
#include "platform/X11IdleMonitor.h"
#include "support/XvfbDisplay.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

class TestX11IdleMonitor : public QObject {
    Q_OBJECT
private slots:
    void idleGrowsAndInputResets();
};

void TestX11IdleMonitor::idleGrowsAndInputResets()
{
    std::unique_ptr<X11IdleMonitor> monitor(X11IdleMonitor::create(nullptr));
    QVERIFY2(monitor, "Xvfb offers MIT-SCREEN-SAVER");
    QSignalSpy idle(monitor.get(), &IdleMonitor::idle);
    QSignalSpy active(monitor.get(), &IdleMonitor::active);
    const auto pressKey = [] {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("shift")});
        return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit &&
               xdotool.exitCode() == 0;
    };

    // Nobody touches the display: the idle time grows to the threshold. The timer would take
    // 10 s; the test looks itself, as the timer does.
    constexpr qint64 threshold = 1500;
    QVERIFY2(pressKey(), "xdotool (package xdotool) is needed");
    monitor->setThreshold(threshold);
    QVERIFY(QTest::qWaitFor(
        [&] {
            monitor->poll();
            return !idle.isEmpty();
        },
        10000));
    QCOMPARE(idle.count(), 1);
    QVERIFY(idle.first().at(0).toLongLong() >= threshold);
    QCOMPARE(monitor->pollTimer()->interval(), PolledIdleMonitor::kMinPollMs);
    QCOMPARE(active.count(), 0);

    // A real key press through XTest: the next look sees the idle time reset.
    QVERIFY(pressKey());
    monitor->poll();
    QCOMPARE(active.count(), 1);
    QCOMPARE(idle.count(), 1);
    QCOMPARE(monitor->pollTimer()->interval(), PolledIdleMonitor::kMinPollMs);

    // Zero: no more looks.
    monitor->setThreshold(0);
    QVERIFY(!monitor->pollTimer()->isActive());
}

int main(int argc, char **argv)
{
    XvfbDisplay xvfb;
    if (!xvfb.start()) {
        qCritical("%s", qPrintable(xvfb.error()));
        return 1;
    }
    qputenv("DISPLAY", xvfb.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    TestX11IdleMonitor test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11idlemonitor.moc"
