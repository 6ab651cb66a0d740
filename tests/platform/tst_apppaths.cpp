// The data folder and the files in it are readable by their owner alone, whatever the umask
// (the process runs with 022, the usual default, which leaves new files readable by all).
#include "platform/AppPaths.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// The permission bits as the system holds them, e.g. 0600.
int modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

void make(const QString &path, int mode)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
}
} // namespace

class TestAppPaths : public QObject {
    Q_OBJECT
private slots:
    // A first start: the folder, the ledger with its write-ahead files and the preferences
    // are made private from the start, and stay so as they are rewritten.
    void newFilesArePrivate()
    {
        QTemporaryDir base;
        const QString dir = base.filePath(QStringLiteral("share/quillo"));
        qputenv("QUILLO_DATA_DIR", QFile::encodeName(dir));
        QCOMPARE(AppPaths::dataDir(), dir);
        QCOMPARE(modeOf(dir), 0700);

        StorageService ledger(AppPaths::databasePath());
        ledger.init();
        ledger.saveDailyRecord(QDateTime(QDate(2025, 3, 4), QTime(9, 0)), 60s, 0s, 0.5);
        for (const char *name : {"quillo.db", "quillo.db-wal", "quillo.db-shm"})
            QCOMPARE(modeOf(dir + u'/' + QLatin1String(name)), 0600);

        PreferenceStore prefs(AppPaths::preferencesPath());
        QVERIFY(prefs.setString(QStringLiteral("language"), QStringLiteral("en")));
        QCOMPARE(modeOf(AppPaths::preferencesPath()), 0600);
        QVERIFY(prefs.setBool(QStringLiteral("privacy_mode"), true)); // replaces the file
        QCOMPARE(modeOf(AppPaths::preferencesPath()), 0600);
        QCOMPARE(prefs.getString(QStringLiteral("language")), std::optional(QStringLiteral("en")));
    }

    void existingFilesAreTightened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("ledger") << "quillo.db" << 0644 << 0600;
        QTest::newRow("write-ahead log") << "quillo.db-wal" << 0664 << 0600;
        QTest::newRow("shared memory") << "quillo.db-shm" << 0666 << 0600;
        QTest::newRow("preferences") << "preferences.ini" << 0644 << 0600;
        // Access is only taken away: a ledger nobody may write stays read-only.
        QTest::newRow("read-only ledger") << "quillo.db" << 0444 << 0400;
        QTest::newRow("already private") << "preferences.ini" << 0600 << 0600;
        QTest::newRow("not ours") << "notes.txt" << 0644 << 0644;
    }

    void existingFilesAreTightened()
    {
        QFETCH(QString, name);
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        make(path, before);
        if (before != after)
            QTest::ignoreMessage(
                QtInfoMsg,
                QRegularExpression(QStringLiteral("^Made .*/%1 readable by its owner alone$")
                                       .arg(QRegularExpression::escape(name))));
        QVERIFY(AppPaths::makePrivate(dir.path()));
        QCOMPARE(modeOf(path), after);
    }

    // An administrator running the app on another user's folder changes nothing of theirs.
    void anotherUsersFilesKeepTheirAccess()
    {
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quillo.db"));
        make(path, 0644);
        QVERIFY(::chown(QFile::encodeName(path).constData(), 4242, 4242) == 0);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("it belongs to another user$"));
        QVERIFY(AppPaths::makePrivate(dir.path()));
        QCOMPARE(modeOf(path), 0644);
        QCOMPARE(QFileInfo(path).ownerId(), 4242u);
    }
};

int main(int argc, char **argv)
{
    ::umask(022);
    QCoreApplication app(argc, argv);
    TestAppPaths test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_apppaths.moc"
