// One running copy per data folder, checked with real processes: this program, started with
// "--claim <folder>", claims the folder and prints what happened ("first", then "show <token>"
// for each later start; or "running" when another copy holds it).
#include "platform/QuitSignalWatcher.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

int runClaimant(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // SIGTERM ends the run as the app's own watcher does: a clean exit.
    QuitSignalWatcher quitSignals;
    QObject::connect(&quitSignals, &QuitSignalWatcher::quitRequested, &app,
                     &QCoreApplication::quit);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    switch (instance.claim(SingleInstance::startupActivationToken())) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::AlreadyRunning:
        std::printf("running\n");
        return 0;
    case SingleInstance::Claim::LockIsLink:
        std::printf("refused: link\n");
        return 1;
    case SingleInstance::Claim::NotAnswering:
        std::printf("refused: not answering\n");
        return 1;
    }
    QObject::connect(&instance, &SingleInstance::showRequested, [](const QByteArray &token) {
        std::printf("show %s\n", token.constData());
        std::fflush(stdout);
    });
    std::printf("first\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;

    QProcess *start(const QString &dataDir, const QByteArray &token = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
        if (token.isEmpty())
            env.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        else
            env.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(token));
        process->setProcessEnvironment(env);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--claim"), dataDir});
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    static QByteArray nextLine(QProcess *process)
    {
        while (!process->canReadLine())
            if (!process->waitForReadyRead(10000))
                return "<nothing: " + process->readAllStandardError() + ">";
        return process->readLine().trimmed();
    }

    // A later start on the same folder ends with 0 within 2 s and the first is asked to show.
    void expectSecondStartShows(const QString &dataDir, QProcess *first)
    {
        QElapsedTimer timer;
        timer.start();
        QProcess *second = start(dataDir, "token-42");
        QVERIFY(second->waitForFinished(2000));
        QCOMPARE_LT(timer.elapsed(), 2000);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(second->readAllStandardOutput().trimmed(), QByteArray("running"));
        QCOMPARE(nextLine(first), QByteArray("show token-42"));
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cleanup()
    {
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
        m_processes.clear();
    }

    void secondStartShowsTheFirst()
    {
        const QString dataDir = m_dir.filePath(QStringLiteral("one"));
        QProcess *first = start(dataDir);
        QCOMPARE(nextLine(first), QByteArray("first"));
        expectSecondStartShows(dataDir, first);
        // However long the first has been running (an old lock file), and without a token.
        QFile lock(dataDir + QStringLiteral("/quillo.lock"));
        QVERIFY(lock.open(QIODevice::ReadOnly));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                 QFileDevice::FileModificationTime));
        lock.close();
        QProcess *third = start(dataDir);
        QVERIFY(third->waitForFinished(2000));
        QCOMPARE(third->exitCode(), 0);
        QCOMPARE(nextLine(first), QByteArray("show"));
    }

    void lockOfAKilledCopyDoesNotBlock()
    {
        const QString dataDir = m_dir.filePath(QStringLiteral("killed"));
        QProcess *first = start(dataDir);
        QCOMPARE(nextLine(first), QByteArray("first"));
        first->kill(); // SIGKILL: nothing is cleaned up
        QVERIFY(first->waitForFinished());
        QVERIFY(QFile::exists(dataDir + QStringLiteral("/quillo.lock")));

        QProcess *next = start(dataDir);
        QCOMPARE(nextLine(next), QByteArray("first"));
        expectSecondStartShows(dataDir, next);
    }

    // A copy that ends cleanly takes its socket with it; a killed one leaves it for the
    // folder's next start to clear.
    void socketGoesWithACleanExit()
    {
        const QString dataDir = m_dir.filePath(QStringLiteral("clean"));
        const QString socket = QDir(QDir::tempPath()).filePath(SingleInstance::serverName(dataDir));
        QProcess *first = start(dataDir);
        QCOMPARE(nextLine(first), QByteArray("first"));
        QVERIFY(QFileInfo::exists(socket));
        first->terminate();
        QVERIFY(first->waitForFinished());
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        QVERIFY(!QFileInfo::exists(socket));

        QProcess *killed = start(dataDir);
        QCOMPARE(nextLine(killed), QByteArray("first"));
        killed->kill();
        QVERIFY(killed->waitForFinished());
        QVERIFY(QFileInfo::exists(socket));
        QProcess *next = start(dataDir);
        QCOMPARE(nextLine(next), QByteArray("first"));
        next->terminate();
        QVERIFY(next->waitForFinished());
        QVERIFY(!QFileInfo::exists(socket));
    }

    void otherFoldersRunSideBySide()
    {
        QProcess *a = start(m_dir.filePath(QStringLiteral("a")));
        QProcess *b = start(m_dir.filePath(QStringLiteral("b")));
        QCOMPARE(nextLine(a), QByteArray("first"));
        QCOMPARE(nextLine(b), QByteArray("first"));
    }

    void unusableLockIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A power cut can leave the file made but not written, or half written.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("junk") << QByteArray("\x01garbled\nnot a lock\n");
        // A process id that some other program has now (after a restart).
        QTest::newRow("another program's pid")
            << QByteArray::number(QCoreApplication::applicationPid()) + "\nquillo\nhost\n";
    }

    // A lock file that no live process holds never keeps the app from starting.
    void unusableLockIsTakenOver()
    {
        QFETCH(QByteArray, content);
        const QString dataDir =
            m_dir.filePath(QStringLiteral("stale-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(dataDir));
        QFile lock(dataDir + QStringLiteral("/quillo.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(content);
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
        lock.close();
        QProcess *next = start(dataDir);
        QCOMPARE(nextLine(next), QByteArray("first"));
        expectSecondStartShows(dataDir, next);
    }

    // A symbolic link is never followed: the start is refused and what it points at is left.
    void linkedLockIsRefused()
    {
        const QString dataDir = m_dir.filePath(QStringLiteral("linked"));
        QVERIFY(QDir().mkpath(dataDir));
        const QString target = m_dir.filePath(QStringLiteral("precious.txt"));
        QFile precious(target);
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("keep");
        precious.close();
        QVERIFY(QFile::link(target, dataDir + QStringLiteral("/quillo.lock")));
        QProcess *next = start(dataDir);
        QVERIFY(next->waitForFinished(5000));
        QCOMPARE(next->readAllStandardOutput().trimmed(), QByteArray("refused: link"));
        QCOMPARE(next->exitCode(), 1);
        QVERIFY(precious.open(QIODevice::ReadOnly));
        QCOMPARE(precious.readAll(), QByteArray("keep"));
    }

    // A copy that holds the folder but does not answer (stopped, hung) is reported within the
    // time a start waits for an answer, not waited for forever and not ended silently.
    void holderThatDoesNotAnswerIsReported()
    {
#ifdef Q_OS_UNIX
        const QString dataDir = m_dir.filePath(QStringLiteral("hung"));
        QProcess *first = start(dataDir);
        QCOMPARE(nextLine(first), QByteArray("first"));
        QVERIFY(::kill(pid_t(first->processId()), SIGSTOP) == 0);
        QProcess *next = start(dataDir);
        const bool ended = next->waitForFinished(SingleInstance::kReachTimeoutMs + 3000);
        ::kill(pid_t(first->processId()), SIGCONT);
        QVERIFY(ended);
        QCOMPARE(next->readAllStandardOutput().trimmed(), QByteArray("refused: not answering"));
        QCOMPARE(next->exitCode(), 1);
#else
        QSKIP("stopping a process is done the Unix way here");
#endif
    }

    void folderNamesMapToDistinctSockets()
    {
        const QString a = m_dir.filePath(QStringLiteral("a"));
        QCOMPARE(SingleInstance::serverName(a),
                 SingleInstance::serverName(a + QStringLiteral("/")));
        QVERIFY(SingleInstance::serverName(a) !=
                SingleInstance::serverName(m_dir.filePath(QStringLiteral("b"))));
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--claim") == 0)
        return runClaimant(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
