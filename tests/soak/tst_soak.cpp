// The real program, killed again and again while a session runs: SIGKILL at random moments,
// SIGTERM with a SIGKILL 0-40 ms behind it, and clean SIGTERMs. At the end the stored seconds
// must equal the wall-clock span of the session (a restart counts the time the program was
// down), never more, and the file must pass SQLite's integrity check. Seeded; prints what it
// measured.
#include "core/SystemClock.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <ctime>

#ifndef QUILLO_HOST_PROGRAM
#error "QUILLO_HOST_PROGRAM must name the host program"
#endif

namespace {
constexpr int kCycles = 20;
constexpr quint32 kSeed = 20250304;

QString instantText(const QDateTime &t)
{
    const int minutes = qAbs(t.offsetFromUtc()) / 60;
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           (t.offsetFromUtc() < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void killedAgainAndAgain();

private:
    // Starts the program; true once it has restored the running session.
    bool launch(QProcess &process);

    QTemporaryDir m_data;
};

bool TestSoak::launch(QProcess &process)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLO_DATA_DIR"), m_data.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QUILLO_SENTRY_DSN"), QString());
    env.insert(QStringLiteral("QUILLO_UPDATE_BASE_URL"), QString());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(QUILLO_HOST_PROGRAM), {});
    if (!process.waitForStarted(10000))
        return false;
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        process.waitForReadyRead(100);
        output += process.readAll();
        if (output.contains("Restored session: status=WorkStatus.working"))
            return true;
        if (process.state() == QProcess::NotRunning)
            break;
    }
    qWarning("the program did not restore its session:\n%s", output.constData());
    return false;
}

void TestSoak::killedAgainAndAgain()
{
    QVERIFY(m_data.isValid());
    const QString dbPath = m_data.filePath(QStringLiteral("quillo.db"));
    {
        PreferenceStore prefs(m_data.filePath(QStringLiteral("preferences.ini")));
        prefs.setBool(QStringLiteral("isConfigDone"), true);
    }
    // A session that starts now, in this boot.
    SystemClock clock;
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(clock.nowMs());
    // Read with t0, not after the database is made: the program counts from this boot
    // reading, and a later one would start the session late by the time the set-up took.
    const qint64 t0BootMs = clock.bootMs();
    {
        StorageService storage(dbPath);
        storage.init();
        storage.saveSession({0,
                             QStringLiteral("working"),
                             instantText(t0),
                             t0.date().toString(Qt::ISODate),
                             clock.bootId(),
                             t0BootMs,
                             {},
                             {},
                             {}});
    }

    QRandomGenerator rng(kSeed);
    int kills = 0;
    int termKills = 0;
    int cleanStops = 0;
    QElapsedTimer total;
    total.start();
    qint64 termSentMs = 0;
    for (int cycle = 0; cycle <= kCycles; ++cycle) {
        QProcess program;
        QVERIFY2(launch(program), qPrintable(QStringLiteral("cycle %1").arg(cycle)));
        QTest::qWait(300 + int(rng.bounded(1500)));
        const bool last = cycle == kCycles;
        const quint32 how = last ? 2 : rng.bounded(3);
        if (how == 0) {
            program.kill();
            ++kills;
        } else if (how == 1) {
            program.terminate();
            QTest::qWait(int(rng.bounded(41)));
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                ++termKills;
            } else {
                ++cleanStops;
            }
        } else {
            termSentMs = clock.nowMs();
            program.terminate();
            ++cleanStops;
        }
        QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(20000));
    }
    const qint64 exitedMs = clock.nowMs();

    qint64 stored = -1;
    QString integrity;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "soak");
        raw.setDatabaseName(dbPath);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        integrity = q.value(0).toString();
        QVERIFY(q.prepare(QStringLiteral("SELECT workDuration FROM daily_record WHERE date = ?")));
        q.addBindValue(t0.date().toString(Qt::ISODate));
        QVERIFY(q.exec() && q.next());
        stored = q.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase("soak");

    // The last stop is clean: the program counts up to its save, between the signal and
    // its end. Each kill may lose at most the 30 s since the last save; each clean restart
    // at most one second. Nothing may be invented.
    const double spanAtSignal = double(termSentMs - t0.toMSecsSinceEpoch()) / 1000.0;
    const double spanAtExit = double(exitedMs - t0.toMSecsSinceEpoch()) / 1000.0;
    const int allowedLoss = 30 * (kills + termKills) + cleanStops;
    std::printf("soak: seed %u, %d cycles in %.1f s: %d SIGKILL, %d SIGTERM+SIGKILL, %d clean "
                "stops\n",
                kSeed, kCycles + 1, double(total.elapsed()) / 1000.0, kills, termKills, cleanStops);
    std::printf("soak: wall-clock span %.1f s (to the last signal) .. %.1f s (to the exit), "
                "stored %lld s, lost %.1f s (allowed %d s), integrity %s\n",
                spanAtSignal, spanAtExit, static_cast<long long>(stored),
                spanAtSignal - double(stored), allowedLoss, qPrintable(integrity));
    std::fflush(stdout);
    QCOMPARE(integrity, QStringLiteral("ok"));
    QVERIFY2(double(stored) <= spanAtExit, "seconds were invented");
    QVERIFY2(double(stored) >= spanAtSignal - allowedLoss, "more was lost than allowed");
    // A restart counts the time the program was down, and the fraction of a second is kept:
    // in fact nothing but the last fraction is lost.
    QVERIFY2(double(stored) > spanAtSignal - 1.0, "a kill or a restart lost time");
}

int main(int argc, char **argv)
{
    // A zone in which it is about noon now, so that the run never crosses midnight.
    const int offset = 12 - QDateTime::currentDateTimeUtc().time().hour();
    qputenv("TZ", QStringLiteral("SOAK%1").arg(-offset).toLatin1());
    tzset();
    QCoreApplication app(argc, argv);
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
