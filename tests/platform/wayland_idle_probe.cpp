// The compositor's idle notification as a Wayland client sees it, run by wayland_idle.py under
// a headless sway: the source is offered, reports idle after the threshold without input and
// active after a key from the compositor's virtual keyboard (wtype).
#include "platform/WaylandIdleMonitor.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

class TestWaylandIdleMonitor : public QObject {
    Q_OBJECT
private slots:
    void idleThenKey();
};

void TestWaylandIdleMonitor::idleThenKey()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    std::unique_ptr<WaylandIdleMonitor> monitor(WaylandIdleMonitor::create(nullptr));
    QVERIFY(monitor);
    QSignalSpy idle(monitor.get(), &IdleMonitor::idle);
    QSignalSpy active(monitor.get(), &IdleMonitor::active);
    // The compositor's events reach the monitor on its own thread, as Qt dispatches them.
    QList<QThread *> threads;
    const auto noteThread = [&] { threads << QThread::currentThread(); };
    connect(monitor.get(), &IdleMonitor::idle, this, noteThread, Qt::DirectConnection);
    connect(monitor.get(), &IdleMonitor::active, this, noteThread, Qt::DirectConnection);

    // The threshold may come before the compositor's offer is read.
    monitor->setThreshold(1000);
    QTRY_VERIFY_WITH_TIMEOUT(monitor->isAvailable(), 5000);
    qInfo("Source: %s", qPrintable(monitor->sourceName()));
    QVERIFY(!monitor->sourceName().isEmpty());

    // The compositor tells when a second passes without input.
    QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, 10000);
    QCOMPARE(idle.first().at(0).toLongLong(), 1000);
    QCOMPARE(active.count(), 0);

    // A key through the compositor's virtual keyboard.
    QProcess wtype;
    wtype.start(QStringLiteral("wtype"), {QStringLiteral("-k"), QStringLiteral("Shift_L")});
    QVERIFY2(wtype.waitForFinished(10000) && wtype.exitCode() == 0,
             qPrintable(QStringLiteral("wtype (package wtype): ") +
                        QString::fromLocal8Bit(wtype.readAllStandardError())));
    QTRY_COMPARE_WITH_TIMEOUT(active.count(), 1, 10000);
    QCOMPARE(threads, (QList<QThread *>{thread(), thread()}));

    // Zero: the notification is dropped; no more reports.
    monitor->setThreshold(0);
    QVERIFY(monitor->isAvailable());
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "wayland");
    QGuiApplication app(argc, argv);
    TestWaylandIdleMonitor test;
    return QTest::qExec(&test, argc, argv);
}

#include "wayland_idle_probe.moc"
