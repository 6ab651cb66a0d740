// The update entry end to end against a loopback update server: the checking dialog, the
// short messages, the new-version dialog and the download dialog in each of its states.
#include "features/update/UpdatePrompt.h"
#include "platform/AppPackageInfo.h"
#include "storage/PreferenceStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "ui/shell/SnackBar.h"
#include "ui/theme/AppTheme.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace PageProbe;

using Response = LoopbackHttpServer::Response;
// Lets a Response be a column in the data tables of checkFailures() and downloadFailures(). The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {
// An item that does not exist counts as not shown. isVisible() also takes the parents into
// account, so an item inside a hidden one is reported as hidden.
bool shows(ShellHarness &h, const QString &name)
{
    QQuickItem *item = h.item(name);
    return item && item->isVisible();
}
QByteArray packageBytes(qsizetype size)
{
    // The loop below writes every byte, so the buffer needs no initial value. The pattern starts
    // 0, 138, 25 and repeats after 251 bytes, a length that does not divide common block sizes, so
    // a lost or doubled block shows up in the comparison.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) % 251);
    return bytes;
}
} // namespace

// Drives the update entry of the loaded app shell and plays the update server on the loopback
// interface. init() gives each test a new server and an empty package folder, and points the app
// at that server through an environment variable. A test queues its answers in the order they will
// be requested, manifest first and package second, then goes through openSettings(), reachOffer()
// and a tap on the update button. The outcome is read from the prompt's state, the dialogs' items,
// the package folder and the recorded URL opener. Queue an answer before the tap that requests it.
class TestUpdatePrompt : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void runningVersionComesFromTheBuild();
    void noNewerVersion();
    void packageInfoUnreadable();
    void checkFailures_data();
    void checkFailures();
    void offer_data();
    void offer();
    void megabytes_data();
    void megabytes();
    void downloadAndHandOver();
    void downloadFailures_data();
    void downloadFailures();
    void noContentLengthStaysAtZero();
    void handOverRefused();
    void cancelKeepsNothing_data();
    void cancelKeepsNothing();

private:
    // The settings tab in language, with the prompt's package folder in a temporary folder.
    bool openSettings(ShellHarness &h, const QString &language = QStringLiteral("en"));
    // A manifest offering 1.4.0 (build 2) with the package on the loopback server.
    QByteArray manifest(const QByteArray &extra = {}) const;
    // Taps the update entry and waits for the new-version dialog.
    bool reachOffer(ShellHarness &h);
    UpdatePrompt *prompt(ShellHarness &h) const;
    QString packagePath() const;

    // One folder for the whole run, while the two members below are replaced before each test.
    QTemporaryDir m_runtimeDir;
    std::unique_ptr<QTemporaryDir> m_documents;
    std::unique_ptr<LoopbackHttpServer> m_server;
};

void TestUpdatePrompt::initTestCase()
{
    // Qt warns when the runtime folder is open to other users, and init() turns any warning into a
    // failure. So the folder is made private to its owner before the first test runs.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestUpdatePrompt::init()
{
    // Holds for the current test function only, which is why it is set here each time. A test that
    // expects a warning has to announce it with ignoreMessage(), as checkFailures() does.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Replacing the old object deletes its folder, so a package from one test cannot satisfy the
    // next.
    m_documents = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<LoopbackHttpServer>();
    QVERIFY(m_server->isListening());
    // Set again for each test, because the new server has its own address and checkFailures()
    // overwrites the variable.
    qputenv("QUILLO_UPDATE_BASE_URL", m_server->baseUrl().toString().toUtf8());
}

bool TestUpdatePrompt::openSettings(ShellHarness &h, const QString &language)
{
    // Both preferences are written before load(), so the shell comes up past the configuration
    // screen and in the wanted language.
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    if (!h.load() || !h.waitUntilReady() || !h.click(QStringLiteral("navItem_settings")))
        return false;
    // The settings page may not be there yet when the click returns, so the entry is waited for.
    if (!QTest::qWaitFor([&] { return h.item(QStringLiteral("updateEntry")) != nullptr; }))
        return false;
    // From here on packages are written below m_documents, where packagePath() looks, and not in
    // the user's own documents.
    prompt(h)->setProperty("documentsDir", m_documents->path());
    return true;
}

// Looks the object up by name on each call and gives null if it is not there, so it is used after
// openSettings() has succeeded.
UpdatePrompt *TestUpdatePrompt::prompt(ShellHarness &h) const
{
    return qobject_cast<UpdatePrompt *>(h.object(QStringLiteral("updatePrompt")));
}

QString TestUpdatePrompt::packagePath() const
{
    // The local name is fixed; it does not follow the quillo-1.4.0.apk of the manifest's address.
    return m_documents->path() + QStringLiteral("/update/quillo-latest.apk");
}

QByteArray TestUpdatePrompt::manifest(const QByteArray &extra) const
{
    // extra is pasted as raw JSON behind the last field, so it must be empty or start with a
    // comma. For example, ,"file_size":0 ends up between the address and the closing brace.
    return R"({"version_name":"1.4.0","version_code":2,"file_url":")" +
           m_server->baseUrl().toString().toUtf8() + "/quillo-1.4.0.apk\"" + extra + "}";
}

bool TestUpdatePrompt::reachOffer(ShellHarness &h)
{
    // The manifest must already be queued on the server, or no offer can appear and the wait runs
    // out.
    return h.click(QStringLiteral("updateEntry")) &&
           QTest::qWaitFor([&] { return isOpen(h.object(QStringLiteral("updateOffer"))); });
}

// The version and build number the check compares come from the package (0.2.7 and 1).
void TestUpdatePrompt::runningVersionComesFromTheBuild()
{
    ShellHarness h;
    QVERIFY(openSettings(h));
    const AppPackageInfo package = AppPackageInfo::current();
    QCOMPARE(prompt(h)->property("runningVersion").toString(), package.version);
    QCOMPARE(prompt(h)->property("runningBuild").toString(), package.buildNumber);
    // Ties the package's version to the one the build was configured with, so the two cannot drift
    // apart unnoticed.
    QCOMPARE(package.version, QStringLiteral(QUILLO_VERSION));
}

// Build 1 offered to build 1: the checking dialog closes and a two-second message says so.
void TestUpdatePrompt::noNewerVersion()
{
    ShellHarness h;
    QVERIFY(openSettings(h));
    // The name 9.9.9 is far ahead while the build number equals the running one. That no update is
    // offered shows that version_code decides, not the name.
    Response answer = Response::json(R"({"version_name":"9.9.9","version_code":)" +
                                     AppPackageInfo::current().buildNumber.toUtf8() +
                                     R"(,"file_url":"https://a.example/q"})");
    answer.delayMs = 200; // long enough to see the checking dialog
    m_server->enqueue(answer);

    QVERIFY(h.click(QStringLiteral("updateEntry")));
    // Shown at once, before the answer.
    QObject *checking = h.object(QStringLiteral("updateChecking"));
    // Read without waiting: the dialog has to be up as soon as the click returns, while the answer
    // is still 200 ms away.
    QVERIFY(checking->property("visible").toBool());
    QCOMPARE(textOf(h.object(QStringLiteral("updateCheckingText"))),
             QStringLiteral("Checking for Updates"));
    QCOMPARE(checking->property("closePolicy").toInt(), 0); // no tap outside, no Escape
    QCOMPARE(h.analytics.named(QStringLiteral("check_update")).size(), 1);
    QVERIFY(h.analytics.named(QStringLiteral("check_update"))[0].data.isEmpty());

    SnackBar *bar = h.app().snackBar();
    QTRY_VERIFY(bar->shown());
    QCOMPARE(bar->text(), QStringLiteral("Already the Latest Version"));
    QCOMPARE(bar->durationMs(), 2000);
    QTRY_VERIFY(isClosed(checking));
    QVERIFY(!isOpen(h.object(QStringLiteral("updateOffer"))));
    // The app appends this path to the base address it was given.
    QCOMPARE(m_server->lastRequest().path, QByteArray("/ornwick/quillo/quillo-latest.json"));
}

void TestUpdatePrompt::packageInfoUnreadable()
{
    ShellHarness h;
    QVERIFY(openSettings(h, QStringLiteral("zh")));
    // An empty version takes the place of package information that could not be read.
    prompt(h)->setProperty("runningVersion", QString());
    QVERIFY(h.click(QStringLiteral("updateEntry")));
    QCOMPARE(h.app().snackBar()->text(), QStringLiteral("检查更新失败"));
    QCOMPARE(h.app().snackBar()->durationMs(), SnackBar::kShortMs);
    QTRY_VERIFY(isClosed(h.object(QStringLiteral("updateChecking"))));
    // The check gives up before it contacts the server.
    QCOMPARE(m_server->requestCount(), 0);
}

void TestUpdatePrompt::checkFailures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("base"); // "server": the loopback one; "closed": nobody there
    QTest::addColumn<Response>("answer");
    QTest::addColumn<QString>("shown");

    // A filler for the rows in which the loopback server is not contacted.
    const Response none = Response::withStatus(200);
    QTest::newRow("no update address") << "en" << QByteArray() << none << "Update check failed";
    QTest::newRow("unreachable") << "en" << QByteArray("closed") << none << "Update check failed";
    QTest::newRow("server error") << "zh" << QByteArray("server") << Response::withStatus(500)
                                  << QStringLiteral("检查更新失败");
    // The answer has status 200 but its JSON stops after the first key, so this failure comes from
    // reading the manifest and not from the transfer.
    QTest::newRow("broken manifest")
        << "en" << QByteArray("server") << Response::json(R"({"version_name":)")
        << "Update check failed";
}

// A check that could not read a manifest never claims "Already the Latest Version".
void TestUpdatePrompt::checkFailures()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, base);
    QFETCH(Response, answer);
    QFETCH(QString, shown);
    // The rows hold words in place of addresses, because the data function runs before init() has
    // created this test's server.
    if (base == "server") {
        base = m_server->baseUrl().toString().toUtf8();
    } else if (base == "closed") {
        // Listening without a port number gets a free one from the system. Its number is noted and
        // the socket closed, so connecting to that port is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        base = "http://127.0.0.1:" + QByteArray::number(probe.serverPort());
        probe.close();
    }
    // Set before the harness is created, so the app sees this row's address from the start. The
    // first row sets it to an empty value.
    qputenv("QUILLO_UPDATE_BASE_URL", base);
    // Every failure but the missing address is logged (and reported).
    if (!base.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^checkForUpdate failed: ")));
    m_server->enqueue(answer);

    ShellHarness h;
    QVERIFY(openSettings(h, language));
    QVERIFY(h.click(QStringLiteral("updateEntry")));
    SnackBar *bar = h.app().snackBar();
    QTRY_VERIFY(bar->shown());
    QCOMPARE(bar->text(), shown);
    QCOMPARE(bar->durationMs(), SnackBar::kShortMs);
    QTRY_VERIFY(isClosed(h.object(QStringLiteral("updateChecking"))));
    // A failed check must end at the message and not go on to the offer.
    QVERIFY(!isOpen(h.object(QStringLiteral("updateOffer"))));
}

void TestUpdatePrompt::offer_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("whatsNew"); // empty: hidden, with the description
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("sizeLine"); // empty: hidden
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("updateNow");

    // An empty description and a size of 0 count as not given, so both parts of the dialog are
    // hidden.
    QTest::newRow("bare") << "en" << QByteArray(R"(,"update_desc":"","file_size":0)")
                          << "New Version Available v1.4.0" << QString() << QString() << QString()
                          << "Later"
                          << "Update Now";
    // 23.4 MB is 24536678.4 bytes, so this size lies just below it and the next row's just above.
    // Both must read 23.4; cutting off the decimals would turn this one into 23.3. The \n in the
    // raw string is a JSON escape, which the dialog shows as a line break.
    QTest::newRow("en, 23.4 MB")
        << "en" << QByteArray(R"(,"update_desc":"Faster start\nFixes","file_size":24536678)")
        << "New Version Available v1.4.0"
        << "What's New"
        << "Faster start\nFixes"
        << "Version: 1.4.0    File Size: 23.4 MB"
        << "Later"
        << "Update Now";
    QTest::newRow("zh, size only")
        << "zh" << QByteArray(R"(,"file_size":24536679)") << QStringLiteral("发现新版本 v1.4.0")
        << QString() << QString() << QStringLiteral("版本: 1.4.0    文件大小: 23.4 MB")
        << QStringLiteral("稍后") << QStringLiteral("立即更新");
}

void TestUpdatePrompt::offer()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, extra);
    QFETCH(QString, title);
    QFETCH(QString, whatsNew);
    QFETCH(QString, description);
    QFETCH(QString, sizeLine);
    QFETCH(QString, later);
    QFETCH(QString, updateNow);

    ShellHarness h;
    QVERIFY(openSettings(h, language));
    m_server->enqueue(Response::json(manifest(extra)));
    QVERIFY(reachOffer(h));
    QObject *dialog = h.object(QStringLiteral("updateOffer"));
    QCOMPARE(dialog->property("title").toString(), title);
    QCOMPARE(dialog->property("closePolicy").toInt(), 0);
    QTRY_VERIFY(isClosed(h.object(QStringLiteral("updateChecking"))));

    // The heading and the description appear together or not at all, and the size line is
    // independent of them, as the last row shows.
    QCOMPARE(shows(h, QStringLiteral("updateWhatsNew")), !whatsNew.isEmpty());
    QCOMPARE(shows(h, QStringLiteral("updateDescription")), !description.isEmpty());
    QCOMPARE(shows(h, QStringLiteral("updateSizeLine")), !sizeLine.isEmpty());
    if (!whatsNew.isEmpty()) {
        QCOMPARE(textOf(h.object(QStringLiteral("updateWhatsNew"))), whatsNew);
        QCOMPARE(textOf(h.object(QStringLiteral("updateDescription"))), description);
    }
    if (!sizeLine.isEmpty()) {
        QCOMPARE(textOf(h.object(QStringLiteral("updateSizeLine"))), sizeLine);
        // A screen reader has to get the same line that is drawn.
        QCOMPARE(accessibleName(h.item(QStringLiteral("updateSizeLine"))), sizeLine);
    }
    QCOMPARE(textOf(h.object(QStringLiteral("updateLater"))), later);
    QCOMPARE(textOf(h.object(QStringLiteral("updateNow"))), updateNow);

    QVERIFY(h.click(QStringLiteral("updateLater")));
    QTRY_VERIFY(isClosed(dialog));
    // The one request is the manifest.
    QCOMPARE(m_server->requestCount(), 1); // nothing downloaded
}

void TestUpdatePrompt::megabytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("23.4 x 1024 x 1024") << qint64(24536678) << "23.4";
    // 24540774 / 1048576 is about 23.404, which still rounds to 23.4.
    QTest::newRow("slightly more") << qint64(24536678 + 4096) << "23.4";
    // A size above zero may still be shown as 0.0, since one byte is about a millionth of a
    // megabyte.
    QTest::newRow("one byte") << qint64(1) << "0.0";
    QTest::newRow("one MB") << qint64(1024 * 1024) << "1.0";
}

void TestUpdatePrompt::megabytes()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, shown);
    QCOMPARE(UpdatePrompt::megabytes(bytes), shown);
}

// Update now: the bar fills, the package lands byte for byte under its name, the package
// address goes to the browser and the dialog closes.
void TestUpdatePrompt::downloadAndHandOver()
{
    ShellHarness h;
    QVERIFY(openSettings(h));
    const QByteArray package = packageBytes(512 * 1024);
    m_server->enqueue(Response::json(manifest()));
    m_server->enqueue(Response::withStatus(200, package));
    QVERIFY(reachOffer(h));

    // Attached before the click so that the reset to 0% on opening is counted too.
    QSignalSpy progress(prompt(h), &UpdatePrompt::progressChanged);
    QVERIFY(h.click(QStringLiteral("updateNow")));
    QObject *dialog = h.object(QStringLiteral("updateDownload"));
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Downloading update"));
    QCOMPARE(dialog->property("closePolicy").toInt(), 0);
    QTRY_VERIFY(isClosed(dialog));
    QTRY_COMPARE(prompt(h)->state(), UpdatePrompt::Idle);

    // The reset on opening is one change, so at least one more must come from the transfer itself.
    QVERIFY(progress.size() >= 2);
    // Going back to Idle does not clear the progress; noContentLengthStaysAtZero() shows that the
    // next opening does.
    QCOMPARE(prompt(h)->progress(), 1.0);
    QCOMPARE(prompt(h)->percentText(), QStringLiteral("100%"));
    QFile file(packagePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == package);
    // The package is the only file left, so no partial or temporary file remains beside it.
    QCOMPARE(QDir(m_documents->path() + QStringLiteral("/update")).entryList(QDir::Files),
             QStringList{QStringLiteral("quillo-latest.apk")});
    // What is opened is the address from the manifest, not the downloaded file.
    QCOMPARE(h.urlOpener.opened, QList<QUrl>{QUrl(m_server->baseUrl().toString() +
                                                  QStringLiteral("/quillo-1.4.0.apk"))});
}

void TestUpdatePrompt::downloadFailures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<Response>("package");
    QTest::addColumn<QString>("shownBefore"); // the percentage while it stalls; empty: skip
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("ok");

    // No percentage is expected here, because the server refuses the package outright.
    QTest::newRow("404") << "en" << Response::withStatus(404, "gone") << QString()
                         << "Download failed"
                         << "OK";
    const QByteArray body = packageBytes(1000);
    Response tenth = Response::withStatus(200, body);
    // The full length of 1000 bytes is announced but just 100 are sent: 100 / 1000 is 10%, and
    // then the transfer stalls.
    tenth.sendOnly = 100;
    QTest::newRow("10% then silence") << "zh" << tenth << QStringLiteral("10%")
                                      << QStringLiteral("下载失败") << QStringLiteral("确定");
    Response part = Response::withStatus(200, body);
    // 372 / 1000 is 37.2%, and the text drops the fraction.
    part.sendOnly = 372;
    QTest::newRow("37.2% shows 37%") << "en" << part << QStringLiteral("37%") << "Download failed"
                                     << "OK";
}

// Every failure ends in the failed state: the error in the error colour and one "ok". A
// stalled server no longer holds the dialog (and the app behind it) for ever.
void TestUpdatePrompt::downloadFailures()
{
    QFETCH(QString, language);
    QFETCH(Response, package);
    QFETCH(QString, shownBefore);
    QFETCH(QString, error);
    QFETCH(QString, ok);

    ShellHarness h;
    QVERIFY(openSettings(h, language));
    // Long enough to read the percentage, short enough for a quick test.
    prompt(h)->setProperty("stallLimitMs", 400);
    m_server->enqueue(Response::json(manifest()));
    m_server->enqueue(package);
    QVERIFY(reachOffer(h));

    QStringList percentages;
    connect(prompt(h), &UpdatePrompt::progressChanged, this,
            [&] { percentages << prompt(h)->percentText(); });
    QVERIFY(h.click(QStringLiteral("updateNow")));
    QObject *dialog = h.object(QStringLiteral("updateDownload"));
    QTRY_VERIFY(isOpen(dialog));
    // Has to be read while the transfer stalls, since the failed state hides the percentage.
    if (!shownBefore.isEmpty())
        QTRY_COMPARE(textOf(h.object(QStringLiteral("updatePercent"))), shownBefore);
    QTRY_COMPARE(prompt(h)->state(), UpdatePrompt::Failed);
    // The failure announces no further percentage, so the last one recorded is still the one at
    // which the transfer stopped.
    if (!shownBefore.isEmpty())
        QCOMPARE(percentages.last(), shownBefore);

    // In the failed state the error takes the place of the bar and the percentage in the same
    // dialog.
    QVERIFY(!shows(h, QStringLiteral("updateProgressBar")));
    QVERIFY(!shows(h, QStringLiteral("updatePercent")));
    QVERIFY(shows(h, QStringLiteral("updateError")));
    QCOMPARE(textOf(h.object(QStringLiteral("updateError"))), error);
    // Compared with the theme in use, so the check does not depend on a fixed colour value.
    QCOMPARE(h.object(QStringLiteral("updateError"))->property("color").value<QColor>(),
             AppTheme::shown().error);
    QCOMPARE(textOf(h.object(QStringLiteral("updateOk"))), ok);
    // A broken transfer leaves nothing under the package name, and the browser is not asked to
    // open anything.
    QVERIFY(!QFile::exists(packagePath()));
    QVERIFY(h.urlOpener.opened.isEmpty());

    // Confirming the error puts the prompt back to Idle, so a new check can start from there.
    QVERIFY(h.click(QStringLiteral("updateOk")));
    QTRY_VERIFY(isClosed(dialog));
    QCOMPARE(prompt(h)->state(), UpdatePrompt::Idle);
}

// Without an announced length the bar cannot move: 0 % until the dialog closes.
void TestUpdatePrompt::noContentLengthStaysAtZero()
{
    ShellHarness h;
    QVERIFY(openSettings(h));
    const QByteArray package = packageBytes(300 * 1024);
    Response unsized = Response::withStatus(200, package);
    // Sends the body without announcing its length, so there is no total to divide the received
    // bytes by.
    unsized.unframed = true;
    m_server->enqueue(Response::json(manifest()));
    m_server->enqueue(unsized);
    QVERIFY(reachOffer(h));

    QStringList percentages;
    connect(prompt(h), &UpdatePrompt::progressChanged, this,
            [&] { percentages << prompt(h)->percentText(); });
    QVERIFY(h.click(QStringLiteral("updateNow")));
    QCOMPARE(textOf(h.object(QStringLiteral("updatePercent"))), QStringLiteral("0%"));
    QTRY_COMPARE(prompt(h)->state(), UpdatePrompt::Idle);
    QCOMPARE(percentages, QStringList{QStringLiteral("0%")}); // only the reset on opening
    // The missing percentage affects the display alone: the package still arrives whole and its
    // address is handed over.
    QFile file(packagePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == package);
    QCOMPARE(h.urlOpener.opened.size(), 1);
}

// Nothing takes the package address: that is a failed update, not a silent close.
void TestUpdatePrompt::handOverRefused()
{
    ShellHarness h;
    // The opener still records the address but reports that nothing took it.
    h.urlOpener.accepts = false;
    QVERIFY(openSettings(h));
    m_server->enqueue(Response::json(manifest()));
    m_server->enqueue(Response::withStatus(200, "package"));
    QVERIFY(reachOffer(h));
    QVERIFY(h.click(QStringLiteral("updateNow")));
    QTRY_COMPARE(prompt(h)->state(), UpdatePrompt::Failed);
    // The wording differs from the "Download failed" of downloadFailures(), since here the
    // transfer itself succeeded.
    QCOMPARE(textOf(h.object(QStringLiteral("updateError"))), QStringLiteral("Update failed"));
    QCOMPARE(h.urlOpener.opened.size(), 1);
    // The package itself is in place.
    QVERIFY(QFile::exists(packagePath()));
}

void TestUpdatePrompt::cancelKeepsNothing_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("escape"); // else the button
    QTest::newRow("Cancel") << "en" << false;
    QTest::newRow("取消") << "zh" << false;
    QTest::newRow("Escape") << "en" << true;
}

// Cancel (or Escape) stops a slow download at once: the dialog closes, nothing is kept or
// opened, and the server sees the transfer end.
void TestUpdatePrompt::cancelKeepsNothing()
{
    QFETCH(QString, language);
    QFETCH(bool, escape);

    ShellHarness h;
    QVERIFY(openSettings(h, language));
    Response slow = Response::withStatus(200);
    // 100000000 bytes in steps of 4096 every 10 ms would take about four minutes, so the download
    // cannot finish before it is cancelled. The announced length is needed as well, because
    // without it progress() would stay at 0.
    slow.endless = true;
    slow.streamBytes = 4096;
    slow.streamIntervalMs = 10;
    slow.headers.append({QByteArray("Content-Length"), QByteArray("100000000")});
    m_server->enqueue(Response::json(manifest()));
    m_server->enqueue(slow);
    QVERIFY(reachOffer(h));
    QVERIFY(h.click(QStringLiteral("updateNow")));
    QObject *dialog = h.object(QStringLiteral("updateDownload"));
    QTRY_VERIFY(isOpen(dialog));
    // Waits until data has arrived, so the cancel hits a running transfer. One step is about
    // 0.004%, so the fraction is checked here and not the rounded text.
    QTRY_VERIFY(prompt(h)->progress() > 0.0);
    // The OK button belongs to the failed state; while the download runs, Cancel is offered
    // instead.
    QVERIFY(!shows(h, QStringLiteral("updateOk")));
    QVERIFY(shows(h, QStringLiteral("updateCancel")));
    QCOMPARE(textOf(h.object(QStringLiteral("updateCancel"))),
             language == u"zh" ? QStringLiteral("取消") : QStringLiteral("Cancel"));

    // The download dialog has a closePolicy of 0, so the popup does not close on Escape by itself.
    // The key has to lead to the same cancel as the button.
    if (escape)
        QTest::keyClick(static_cast<QWindow *>(h.window()), Qt::Key_Escape);
    else
        QVERIFY(h.click(QStringLiteral("updateCancel")));
    // Compared without waiting: the prompt must be Idle as soon as the key or click has been
    // handled. The dialog and the connection below may take a moment longer.
    QCOMPARE(prompt(h)->state(), UpdatePrompt::Idle);
    QTRY_VERIFY(isClosed(dialog));
    // The connection is dropped and not left to run on in the background.
    QTRY_COMPARE(m_server->connectionCount(), 0);
    QVERIFY(h.urlOpener.opened.isEmpty());
    // Hidden files are listed too, so a partial file with a dot name would be noticed. A folder
    // that does not exist also gives an empty list.
    QCOMPARE(
        QDir(m_documents->path() + QStringLiteral("/update")).entryList(QDir::Files | QDir::Hidden),
        QStringList());
}

// These tests load the shell in a window and send it clicks and keys, so they need a GUI
// application.
QTEST_MAIN(TestUpdatePrompt)
#include "tst_updateprompt.moc"
