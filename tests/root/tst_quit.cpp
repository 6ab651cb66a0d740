// The real program with a tray host on the bus, where closing the window only hides it: the
// tray's Quit, SIGTERM (a logout) and SIGINT each save the day and end the process.
#include "core/InstantText.h"
#include "core/SystemClock.h"
#include "platform/StatusNotifierTypes.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/FakeStatusNotifierWatcher.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#ifndef QUILLO_HOST_PROGRAM
#error "QUILLO_HOST_PROGRAM must name the host program"
#endif

namespace {
// Name of the Qt connection to the private bus. initTestCase opens it once, and later code gets
// the same connection by building QDBusConnection from this name, so the two must match.
const QString kBusName = QStringLiteral("panel");
} // namespace

class TestQuit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void endsAndSaves_data();
    void endsAndSaves();

private:
    QDBusMessage call(const QString &service, const QString &method, const QVariantList &args);

    // Declared first, so it is destroyed last: the watcher and the program, which both use the
    // bus, go before it.
    PrivateBus m_bus;
    std::unique_ptr<FakeStatusNotifierWatcher> m_watcher;
    std::unique_ptr<QProcess> m_program;
    // Everything the program has printed in the current row. It is emptied between rows, or a line
    // from an earlier run would satisfy the waits on the log.
    QByteArray m_output;
};

void TestQuit::initTestCase()
{
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
    QVERIFY(QDBusConnection::connectToBus(m_bus.address(), kBusName).isConnected());
    registerStatusNotifierTypes();
}

// Runs after each row, failed ones included. A failed QVERIFY leaves the test early with the
// program still running, and SIGKILL ends it even when the quit under test did not work.
void TestQuit::cleanup()
{
    if (m_program && m_program->state() != QProcess::NotRunning) {
        m_program->kill();
        m_program->waitForFinished(5000);
    }
    m_program.reset();
    m_watcher.reset();
    m_output.clear();
}

// Calls the item's menu and returns its reply, or an error message after 5 s. Waiting in the event
// loop keeps this process serving the bus and collecting output; the outer 6 s leave the call time
// to report its own timeout.
QDBusMessage TestQuit::call(const QString &service, const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        service, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"), method);
    message.setArguments(args);
    QDBusPendingCall pending = QDBusConnection(kBusName).asyncCall(message, 5000);
    (void)QTest::qWaitFor([&] { return pending.isFinished(); }, 6000);
    return pending.reply();
}

void TestQuit::endsAndSaves_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("tray Quit") << QStringLiteral("tray");
    QTest::newRow("SIGTERM") << QStringLiteral("SIGTERM");
    QTest::newRow("SIGINT") << QStringLiteral("SIGINT");
}

void TestQuit::endsAndSaves()
{
    QFETCH(QString, way);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString dbPath = data.filePath(QStringLiteral("quillo.db"));
    {
        // The inner block destroys the store before the program opens the same file.
        PreferenceStore prefs(data.filePath(QStringLiteral("preferences.ini")));
        prefs.setBool(QStringLiteral("isConfigDone"), true);
        prefs.setString(QStringLiteral("language"), QStringLiteral("en"));
        // The tray's Quit has asked once before what quitting does to a running day.
        prefs.setBool(QStringLiteral("quit_question_seen"), true);
    }
    // A session running for a minute already, in this boot.
    SystemClock clock;
    // The start and the boot reading below both lie 60,000 ms back, so wall clock and boot clock
    // tell the same story about the session.
    const QDateTime started = QDateTime::fromMSecsSinceEpoch(clock.nowMs() - 60'000);
    {
        StorageService storage(dbPath);
        storage.init();
        storage.saveSession({0,
                             QStringLiteral("working"),
                             InstantText::of(started.toMSecsSinceEpoch()),
                             started.date().toString(Qt::ISODate),
                             clock.bootId(),
                             clock.bootMs() - 60'000,
                             {},
                             {},
                             {}});
    }
    m_watcher = std::make_unique<FakeStatusNotifierWatcher>();
    m_watcher->host = true;
    QVERIFY(m_watcher->start(QDBusConnection(kBusName)));

    m_program = std::make_unique<QProcess>();
    // Starts from the caller's environment, then points data and bus at the test's own, so the
    // user's ledger and desktop stay out of it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLO_DATA_DIR"), data.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    env.insert(QStringLiteral("QUILLO_SENTRY_DSN"), QString());
    env.insert(QStringLiteral("QUILLO_UPDATE_BASE_URL"), QString());
    m_program->setProcessEnvironment(env);
    // The log lines searched for below may come on either stream.
    m_program->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_program.get(), &QProcess::readyRead, this,
            [this] { m_output += m_program->readAll(); });
    m_program->start(QStringLiteral(QUILLO_HOST_PROGRAM), {});
    QVERIFY(m_program->waitForStarted(10000));
    // In the tray, so closing the window would only hide it.
    QTRY_VERIFY_WITH_TIMEOUT(m_output.contains("Restored session") && !m_watcher->items.isEmpty(),
                             20000);
    // Read before the request, so the time spent shutting down is not demanded of the stored day.
    const qint64 askedMs = clock.nowMs();

    if (way == u"tray") {
        const QString item = m_watcher->items.first();
        // Parent 0 is the menu's root, depth -1 asks for the whole tree, and an empty list asks
        // for all properties. The reply holds a revision first and the layout second.
        const QDBusMessage layout = call(item, QStringLiteral("GetLayout"), {0, -1, QStringList()});
        QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
        DBusMenuLayoutItem root;
        layout.arguments().at(1).value<QDBusArgument>() >> root;
        // Stays -1 when no top-level entry has the label. Id 0 is the root, so a real entry is
        // above 0. The label is English because the language was stored above.
        int quitId = -1;
        for (const DBusMenuLayoutItem &child : root.children) {
            if (child.properties.value(QStringLiteral("label")).toString() == u"Quit")
                quitId = child.id;
        }
        QVERIFY(quitId > 0);
        QCOMPARE(call(item, QStringLiteral("Event"),
                      {quitId, QStringLiteral("clicked"),
                       QVariant::fromValue(QDBusVariant(QString())), 0u})
                     .type(),
                 QDBusMessage::ReplyMessage);
    } else {
        ::kill(static_cast<pid_t>(m_program->processId()), way == u"SIGTERM" ? SIGTERM : SIGINT);
    }

    QTRY_VERIFY2_WITH_TIMEOUT(m_program->state() == QProcess::NotRunning, m_output.constData(),
                              15000);
    // A process killed by an unhandled signal reports CrashExit, so this shows that SIGTERM and
    // SIGINT were handled.
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
    QVERIFY(m_output.contains("Quit: saving and ending the run"));

    // The day holds the minute before the start and the time the program ran.
    StorageService storage(dbPath);
    storage.init();
    const auto row = storage.loadDailyRecord(QDateTime::currentDateTime());
    QVERIFY(row.has_value());
    // With the request 3,400 ms after the launch preparations, 63,400 ms have passed since the
    // start: 63 whole seconds, less one for rounding, so at least 62 must be stored.
    QVERIFY2(row->workDuration >= (askedMs - started.toMSecsSinceEpoch()) / 1000 - 1,
             qPrintable(QString::number(row->workDuration)));
    // Quitting is not clocking out: the session row stays for the next start to restore.
    QVERIFY(storage.loadSession().has_value());
}

QTEST_GUILESS_MAIN(TestQuit)
#include "tst_quit.moc"
