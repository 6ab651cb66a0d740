// The real program's command line: answers and errors come before any window, with the exit
// codes a shell script can rely on.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each row runs the built program as a child process with one argument list and checks exit code,
// first line of stdout and first line of stderr. The answers_data table feeds answers(), which
// strips the display settings from the child's environment and points its data folder at a path
// that does not exist yet. Success rows expect 0 and an empty first line on stderr; refused
// arguments expect 2, an empty first line on stdout and one line on stderr.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutFirstLine");
    QTest::addColumn<QString>("stderrFirstLine");

    // Adjacent literals are joined at compile time, so both macros must expand to string literals.
    const QString version = QStringLiteral("quillo " QUILLO_VERSION "+" QUILLO_BUILD_NUMBER);
    const QString usage = QStringLiteral("Usage: quillo [--minimized]");
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("--minimized then --version")
        << QStringList{"--minimized", "--version"} << 0 << version << QString();
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << 2 << QString()
        << QStringLiteral("quillo: unknown option '--frobnicate' (try 'quillo --help')");
    // Qt's own options are not taken from the user.
    QTest::newRow("Qt's -platform")
        << QStringList{"-platform", "offscreen"} << 2 << QString()
        << QStringLiteral("quillo: unknown option '-platform' (try 'quillo --help')");
    QTest::newRow("stray argument")
        << QStringList{"notes.txt"} << 2 << QString()
        << QStringLiteral("quillo: unexpected argument 'notes.txt' (try 'quillo --help')");
    // A pasted page of text is echoed cut to 80 characters.
    QTest::newRow("long option") << QStringList{QStringLiteral("--") + QString(200, u'x')} << 2
                                 << QString()
                                 << QStringLiteral(
                                        "quillo: unknown option '--%1\u2026' (try 'quillo --help')")
                                        .arg(QString(77, u'x'));
    // Arguments are judged from left to right: the bad one comes first and wins, so the later
    // --help prints no usage.
    QTest::newRow("error before --help")
        << QStringList{"--bogus", "--help"} << 2 << QString()
        << QStringLiteral("quillo: unknown option '--bogus' (try 'quillo --help')");
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutFirstLine);
    QFETCH(QString, stderrFirstLine);

    // No display at all: an answer that touched one would fail to start instead.
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The folder is a child that does not exist yet, since the temporary directory itself is
    // always there; only then does its absence at the end prove anything.
    env.insert(QStringLiteral("QUILLO_DATA_DIR"), data.path() + QStringLiteral("/data"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUILLO_HOST_PROGRAM), args);
    QVERIFY(program.waitForFinished(30'000));
    // An exit code means something only after a normal exit, so a crash is ruled out before the
    // code is compared.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // Text without a newline comes back whole and empty output gives an empty string, which
    // compares equal to the null QString() in the table.
    QCOMPARE(out.section(u'\n', 0, 0), stdoutFirstLine);
    QCOMPARE(err.section(u'\n', 0, 0), stderrFirstLine);
    if (exitCode == 2)
        QCOMPARE(err.count(u'\n'), 1); // one line
    // Nothing was started: no data folder was made.
    QVERIFY(!QFileInfo::exists(data.path() + QStringLiteral("/data")));
}

// The test itself needs no display either, as it only starts a process and reads its pipes.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
