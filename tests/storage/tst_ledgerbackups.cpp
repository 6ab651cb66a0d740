// The daily backups: one a day, each checked, the last seven days and four weeks kept, and a
// backup cut short by a kill never taken for one.
#include "storage/LedgerBackups.h"
#include "storage/StorageService.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace std::chrono_literals;

namespace {

// The worker a kill test runs in another process: makes the backups of consecutive days of
// the ledger at argv[1] into argv[2], printing each, until it is killed.
int backupWorker(const QString &ledger, const QString &folder)
{
    StorageService storage(ledger);
    storage.init();
    LedgerBackups backups(folder);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (QDate day(2030, 1, 1);; day = day.addDays(1)) {
        backups.makeDaily(storage, day);
        std::printf("made %s\n", qPrintable(day.toString(Qt::ISODate)));
        std::fflush(stdout);
    }
}

} // namespace

class TestLedgerBackups : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void oncePerDayAndChecked();
    void keepsSevenDaysAndFourWeeks();
    void killedMidBackupLeavesTheLastWholeOne();

private:
    QTemporaryDir m_dir;
};

void TestLedgerBackups::oncePerDayAndChecked()
{
    QTemporaryDir dir;
    StorageService storage(dir.filePath(QStringLiteral("quillo.db")));
    storage.init();
    storage.saveDailyRecord(TestSupport::at(2025, 3, 3, 12, 0), 2h, 30min, 40.5);
    storage.saveDailyRecord(TestSupport::at(2025, 3, 4, 12, 0), 1h, 0h, 20.25);
    LedgerBackups backups(dir.filePath(QStringLiteral("backups")));

    QVERIFY(backups.makeDaily(storage, QDate(2025, 3, 4)));
    QVERIFY(!backups.makeDaily(storage, QDate(2025, 3, 4))); // once a day
    const QString made = backups.pathFor(QDate(2025, 3, 4));
    QCOMPARE(backups.list().size(), 1);
    QCOMPARE(backups.list().first().path, made);
    QCOMPARE(QFileInfo(made).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFileDevice::Permissions());
    QCOMPARE(QFileInfo(backups.folder()).permissions() & (QFile::ReadOther | QFile::ExeOther),
             QFileDevice::Permissions());
    QVERIFY(QDir(backups.folder()).entryList({QStringLiteral("*.part")}).isEmpty());

    // What it holds, as the recovery screen shows it.
    const auto summary = LedgerBackups::summarize(made);
    QVERIFY(summary);
    QCOMPARE(summary->lastDay, QDate(2025, 3, 4));
    QCOMPARE(summary->days, 2);
    QCOMPARE(summary->workSeconds, 3 * 3600);
    QCOMPARE(summary->fishSeconds, 30 * 60);
    QCOMPARE(summary->earned, 60.75);
    // A later change of the ledger does not reach the backup.
    storage.saveDailyRecord(TestSupport::at(2025, 3, 4, 13, 0), 5h, 0h, 99.0);
    QCOMPARE(LedgerBackups::summarize(made)->workSeconds, 3 * 3600);

    // A file that is not whole is no backup to offer.
    QFile broken(backups.pathFor(QDate(2025, 3, 1)));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    QVERIFY(!LedgerBackups::summarize(broken.fileName()));
}

// Sixty days of backups: the newest seven days, then the newest of each of four weeks before.
void TestLedgerBackups::keepsSevenDaysAndFourWeeks()
{
    QTemporaryDir dir;
    StorageService storage(dir.filePath(QStringLiteral("quillo.db")));
    storage.init();
    LedgerBackups backups(dir.filePath(QStringLiteral("backups")));
    const QDate first(2025, 1, 1);
    for (int i = 0; i < 60; ++i) {
        storage.saveDailyRecord(QDateTime(first.addDays(i), QTime(12, 0)), 1h, 0h, 1.0);
        QVERIFY(backups.makeDaily(storage, first.addDays(i)));
    }
    QStringList kept;
    for (const LedgerBackups::Backup &b : backups.list())
        kept << b.date.toString(Qt::ISODate);
    // 2025-03-01 is a Saturday: the dailies run back to Sunday 02-23, then one per ISO week.
    const QStringList expected{"2025-03-01", "2025-02-28", "2025-02-27", "2025-02-26",
                               "2025-02-25", "2025-02-24", "2025-02-23", "2025-02-22",
                               "2025-02-16", "2025-02-09", "2025-02-02"};
    QCOMPARE(kept, expected);
    QCOMPARE(QDir(backups.folder()).entryList(QDir::Files).size(), expected.size());
}

// Twenty kills at random moments of a backup on ten years of days: the newest backup named
// is always whole, and a ".part" never passes for one.
void TestLedgerBackups::killedMidBackupLeavesTheLastWholeOne()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString ledger = dir.filePath(QStringLiteral("quillo.db"));
    {
        StorageService storage(ledger);
        storage.init();
    }
    TestSupport::fillDays(ledger, QDate(2016, 1, 1), 3650, [](int i) { return i * 0.01; });
    const QString folder = dir.filePath(QStringLiteral("backups"));
    QRandomGenerator random(20261218);
    int killedMidway = 0;
    for (int round = 0; round < 20; ++round) {
        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUILLO_BACKUP_WORKER"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
        worker.setProcessEnvironment(env);
        worker.start(QCoreApplication::applicationFilePath(), {ledger, folder});
        QVERIFY(worker.waitForStarted());
        QVERIFY(worker.waitForReadyRead(10000));
        // Somewhere inside the next backups (each takes a few milliseconds).
        QTest::qWait(int(random.bounded(5, 60)));
        ::kill(pid_t(worker.processId()), SIGKILL);
        QVERIFY(worker.waitForFinished(10000));
        if (!QDir(folder).entryList({QStringLiteral("*.part")}).isEmpty())
            ++killedMidway;

        const QList<LedgerBackups::Backup> made = LedgerBackups(folder).list();
        if (made.isEmpty())
            continue;
        const auto newest = LedgerBackups::summarize(made.first().path);
        QVERIFY2(newest, qPrintable(made.first().path));
        QCOMPARE(newest->days, 3650);
    }
    // Some kills came mid-copy, or the test proved nothing.
    QVERIFY2(killedMidway > 0, "no kill came while a backup was being made");
#else
    QSKIP("killing a process is done the Unix way here");
#endif
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("QUILLO_BACKUP_WORKER") && argc == 3)
        return backupWorker(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    TestLedgerBackups test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ledgerbackups.moc"
