// The desktop opener answers only with what really happened: the portal's answer where the bus
// has a portal, otherwise the opener program's exit status.
#include "platform/DesktopUrlOpener.h"
#include "support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

// org.freedesktop.portal.OpenURI as a test wants it: records the address and answers the
// request with `response` (0 opened, 1 cancelled, 2 failed).
class FakeOpenUriPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    // Copied while a call is handled, so it must be set before the address is opened.
    uint response = 0;
    QStringList uris;

public slots:
    // Returns the request's path first and sends its Response signal afterwards. The path is built
    // from the caller's bus name and its token: sender :1.42 with token t gives
    // .../request/1_42/t.
    QDBusObjectPath OpenURI(const QString &, const QString &uri, const QVariantMap &options)
    {
        uris << uri;
        // Drops the leading colon and replaces the dots, as neither may appear in an object path.
        QString sender = message().service().mid(1).replace(u'.', u'_');
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        // QDBusContext is valid only while the call is being handled, so the timer's lambda gets
        // its own copies of the connection, path and code.
        const QDBusConnection bus = connection();
        const uint code = response;
        // The zero timer fires once control is back in the event loop, so the method's reply
        // leaves before the signal does.
        QTimer::singleShot(0, this, [bus, path, code] {
            QDBusMessage signal = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            signal << code << QVariantMap();
            QDBusConnection(bus).send(signal);
        });
        return QDBusObjectPath(path);
    }
};

// Runs the opener against a private bus, through named connections opened once in initTestCase().
// The portal is registered only while portal() runs, so the other tests find none and fall to the
// program made by script().
class TestDesktopUrlOpener : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void program_data();
    void program();
    void portal_data();
    void portal();
    void notAnAddress();

private:
    // Opens the address and waits for the answer.
    static std::optional<bool> open(DesktopUrlOpener &opener, const QUrl &url);
    // An opener program that records its arguments and exits with `exitCode`.
    QString script(int exitCode);

    PrivateBus m_bus;
    // Holds the scripts and their recorded arguments for the whole run. Files are named by exit
    // code, so tests that use the same code share them.
    QTemporaryDir m_dir;
};

void TestDesktopUrlOpener::initTestCase()
{
    QVERIFY2(m_bus.start(), qPrintable(m_bus.error()));
    // Later code looks these connections up by name alone. The portal and the opener get separate
    // ones, so their calls really cross the bus.
    for (const char *name : {"portal", "app", "empty"})
        QVERIFY(QDBusConnection::connectToBus(m_bus.address(), QLatin1String(name)).isConnected());
}

// Gives nullopt both when the answer comes inside the call and when none comes within 15 seconds.
// Neither equals an expected true or false, so the caller's comparison fails.
std::optional<bool> TestDesktopUrlOpener::open(DesktopUrlOpener &opener, const QUrl &url)
{
    std::optional<bool> outcome;
    QObject context;
    opener.openUrl(url, &context, [&outcome](bool opened) { outcome = opened; });
    // Never inside the call.
    if (outcome.has_value())
        return std::nullopt;
    (void)QTest::qWaitFor([&] { return outcome.has_value(); }, 15000);
    return outcome;
}

// For exit code 3 this writes opener-3, which records its arguments, one per line, in
// opener-3.args. An empty path means the script could not be written. The file is closed on
// return, so its text is complete before anyone runs it.
QString TestDesktopUrlOpener::script(int exitCode)
{
    const QString path = m_dir.filePath(QStringLiteral("opener-%1").arg(exitCode));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.args\"\nexit %2\n")
                   .arg(path)
                   .arg(exitCode)
                   .toUtf8());
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

void TestDesktopUrlOpener::program_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("opened");
    QTest::newRow("opened") << 0 << true;
    QTest::newRow("no method available") << 3 << false;
    QTest::newRow("the action failed") << 4 << false;
}

// No portal on the bus: the program's exit status is the answer; the address is one argument.
void TestDesktopUrlOpener::program()
{
    QFETCH(int, exitCode);
    QFETCH(bool, opened);
    const QString program = script(exitCode);
    QVERIFY(!program.isEmpty());
    DesktopUrlOpener opener(QDBusConnection(QStringLiteral("empty")), program);
    // The space, ampersand and escaped %26 would be split or changed if the address went through a
    // shell or were decoded on the way.
    const QUrl url(QStringLiteral("mailto:desk@example.org?subject=Hi%20there&body=a%26b"));
    QCOMPARE(open(opener, url), std::optional<bool>(opened));
    QFile args(program + QStringLiteral(".args"));
    QVERIFY(args.open(QIODevice::ReadOnly));
    // One line equal to the encoded address proves a single, unaltered argument; a second argument
    // would add a line.
    QCOMPARE(args.readAll(), url.toEncoded() + '\n');
}

void TestDesktopUrlOpener::portal_data()
{
    QTest::addColumn<uint>("response");
    QTest::addColumn<bool>("opened");
    QTest::newRow("done") << 0u << true;
    QTest::newRow("cancelled") << 1u << false;
    QTest::newRow("failed") << 2u << false;
}

// With a portal the program is not run: the request's answer decides.
void TestDesktopUrlOpener::portal()
{
    QFETCH(uint, response);
    QFETCH(bool, opened);
    QDBusConnection portalBus(QStringLiteral("portal"));
    FakeOpenUriPortal portal;
    portal.response = response;
    QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                     QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    // This program would exit with 0, so in the cancelled and failed rows falling back to it would
    // wrongly report success.
    const QString program = script(0);
    // An earlier test may have run the same script, and its record would spoil the check that the
    // program stayed unused.
    QFile::remove(program + QStringLiteral(".args"));
    DesktopUrlOpener opener(QDBusConnection(QStringLiteral("app")), program);
    const QUrl url(QStringLiteral("https://store.example.test/app?id=1"));
    const std::optional<bool> outcome = open(opener, url);
    // Unregistered before the comparisons, because a failing QCOMPARE returns at once and would
    // leave the portal on the bus for later tests.
    portalBus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    portalBus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    QCOMPARE(outcome, std::optional<bool>(opened));
    QCOMPARE(portal.uris, QStringList{url.toString()});
    QVERIFY(!QFile::exists(program + QStringLiteral(".args")));
}

// The text has no scheme and looks like an option. The program would exit with 0, so the expected
// false cannot be its exit status. The refusal must still arrive after the call returns, or open()
// gives nullopt.
void TestDesktopUrlOpener::notAnAddress()
{
    const QString program = script(0);
    DesktopUrlOpener opener(QDBusConnection(QStringLiteral("empty")), program);
    QCOMPARE(open(opener, QUrl(QStringLiteral("--help"))), std::optional<bool>(false));
}

QTEST_GUILESS_MAIN(TestDesktopUrlOpener)
#include "tst_desktopurlopener.moc"
