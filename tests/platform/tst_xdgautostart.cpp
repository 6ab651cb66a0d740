// Start at login through an XDG autostart entry: written, removed, its absence and a desktop's
// "off" detected, the configuration folder chosen by the XDG base-directory rules, Exec quoted.
#include "platform/XdgAutostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
bool write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

class TestXdgAutostart : public QObject {
    Q_OBJECT
private slots:
    void init();

    void writtenAndRemoved();
    void readsWhatIsOnDisk_data();
    void readsWhatIsOnDisk();
    void configFolder_data();
    void configFolder();
    void execArgument_data();
    void execArgument();
    void failureSaysWhy();

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestXdgAutostart::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
}

// On: the entry exists, names this program with --minimized and passes the desktop's own
// check; off: it is gone. Every change is announced, so the switch reads the disk again.
void TestXdgAutostart::writtenAndRemoved()
{
    XdgAutostart start(m_home->path(), QStringLiteral("/opt/my apps/quillo"));
    const QString path = m_home->filePath(QStringLiteral("autostart/com.tessaly.quillo.desktop"));
    QCOMPARE(start.filePath(), path);
    QCOMPARE(start.location(), path);
    QVERIFY(!start.isEnabled());
    QSignalSpy changed(&start, &LoginStart::changed);

    QVERIFY(start.setEnabled(true));
    QVERIFY(start.isEnabled());
    QCOMPARE(changed.count(), 1);
    const QByteArray text = readAll(path);
    QVERIFY2(text.startsWith("[Desktop Entry]\n"), text.constData());
    QVERIFY2(text.contains("\nExec=\"/opt/my apps/quillo\" --minimized\n"), text.constData());
    QVERIFY(text.contains("\nType=Application\n"));
    QVERIFY(text.contains("\nIcon=com.tessaly.quillo\n"));
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess check;
        check.start(validator, {path});
        QVERIFY(check.waitForFinished(20000));
        QVERIFY2(check.exitCode() == 0, check.readAll().constData());
    }

    // Again: written anew, not doubled.
    QVERIFY(start.setEnabled(true));
    QCOMPARE(readAll(path), text);

    QVERIFY(start.setEnabled(false));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!start.isEnabled());
    QCOMPARE(changed.count(), 3);
    // Off when there is nothing is no failure.
    QVERIFY(start.setEnabled(false));
}

void TestXdgAutostart::readsWhatIsOnDisk_data()
{
    QTest::addColumn<QByteArray>("entry"); // empty: no file
    QTest::addColumn<bool>("enabled");
    const QByteArray base =
        "[Desktop Entry]\nType=Application\nName=Quillo\nExec=quillo --minimized\n";
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("ours") << base << true;
    QTest::newRow("hidden by the desktop") << base + "Hidden=true\n" << false;
    QTest::newRow("switched off in GNOME") << base + "X-GNOME-Autostart-enabled=false\n" << false;
    QTest::newRow("switched on in GNOME") << base + "X-GNOME-Autostart-enabled=true\n" << true;
    QTest::newRow("Hidden in another group") << base + "[Desktop Action x]\nHidden=true\n" << true;
    QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\n") << false;
    QTest::newRow("not an entry") << QByteArray("garbage") << false;
}

void TestXdgAutostart::readsWhatIsOnDisk()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, enabled);
    XdgAutostart start(m_home->path(), QStringLiteral("/usr/bin/quillo"));
    if (!entry.isEmpty())
        QVERIFY(write(start.filePath(), entry));
    QCOMPARE(start.isEnabled(), enabled);
    // Switching on replaces whatever was there with a working entry.
    QVERIFY(start.setEnabled(true));
    QVERIFY(start.isEnabled());
}

void TestXdgAutostart::configFolder_data()
{
    QTest::addColumn<QByteArray>("xdgConfigHome");
    QTest::addColumn<QString>("expected"); // relative to the home folder, or absolute
    QTest::newRow("unset") << QByteArray() << "HOME/.config";
    QTest::newRow("absolute") << QByteArray("/srv/cfg") << "/srv/cfg";
    QTest::newRow("relative is ignored") << QByteArray("cfg") << "HOME/.config";
}

void TestXdgAutostart::configFolder()
{
    QFETCH(QByteArray, xdgConfigHome);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    if (xdgConfigHome.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfigHome);
    const QString folder = XdgAutostart::defaultConfigHome();
    qputenv("XDG_CONFIG_HOME", saved);
    if (saved.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(folder, QString(expected).replace(QStringLiteral("HOME"), QDir::homePath()));
}

void TestXdgAutostart::execArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "/usr/bin/quillo"
                           << "/usr/bin/quillo";
    QTest::newRow("space") << "/opt/my apps/quillo"
                           << "\"/opt/my apps/quillo\"";
    // Inside quotes \" ` $ \\ get a backslash, and every backslash is doubled again as the
    // line is a string value.
    QTest::newRow("quote and dollar") << "/a\"b$c/q"
                                      << "\"/a\\\\\"b\\\\$c/q\"";
    QTest::newRow("backslash") << "/a\\b"
                               << "\"/a\\\\\\\\b\"";
    QTest::newRow("percent") << "/100%/q"
                             << "/100%%/q";
    QTest::newRow("Chinese") << "/home/张三/quillo"
                             << "/home/张三/quillo";
}

void TestXdgAutostart::execArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, written);
    QCOMPARE(XdgAutostart::execArgument(argument), written);
}

// A file where the folder should be: nothing is written, and the reason is kept.
void TestXdgAutostart::failureSaysWhy()
{
    QVERIFY(write(m_home->filePath(QStringLiteral("autostart")), "in the way"));
    XdgAutostart start(m_home->path(), QStringLiteral("/usr/bin/quillo"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^setStartAtLogin failed: ")));
    QVERIFY(!start.setEnabled(true));
    QVERIFY(!start.errorString().isEmpty());
    QVERIFY(!start.isEnabled());
}

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "tst_xdgautostart.moc"
