// The package download and the hand-over of its address: what lands on disk, and when it
// does not.
#include "support/LoopbackHttpServer.h"
#include "support/RecordingUrlOpener.h"
#include "update/UpdateService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Response = LoopbackHttpServer::Response;
// Test rows hold their values by meta type, which is what lets a whole server response be a
// column.
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

namespace {
// What the two callbacks of one download delivered. While answered is false the empty strings mean
// nothing, since the result callback has not run; progress holds pairs of bytes received and
// total, in the order they came.
struct DownloadResult {
    bool answered = false;
    QString path;
    QString error;
    QList<QPair<qint64, qint64>> progress;
};

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The array may
// start uninitialized because the loop writes each byte.
QByteArray packageBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char &b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which fails the comparisons below, as they
    // expect some content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Placed under the final name before each download row, so that a failed download can be shown to
// leave it alone.
const QByteArray kEarlier = "an earlier, complete package";

// The process's peak resident memory so far, from /proc/self/status (VmHWM), in bytes.
qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The kernel gives the value in kB: "VmHWM:   51200 kB" becomes 51200 * 1024 = 52428800 bytes.
    // A result of -1 means the value could not be read.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}
} // namespace

// The server and the network manager are shared by the slots, and init() resets the server before
// each slot and row. Tests that write files make their own temporary folder. Most go through
// run(), which waits for the answer; the cancel test calls downloadApk itself because it needs the
// returned object.
class TestUpdateDownload : public QObject {
    Q_OBJECT
private slots:
    void init();

    void download_data();
    void download();
    void endlessBodyStopsAtTheCap();
    void cancelKeepsNothing();
    void noRoomForThePackage();
    void refusesOtherAddresses_data();
    void refusesOtherAddresses();
    void packageGoesToTheDocumentsFolder();
    void install_data();
    void install();

private:
    // stallLimitMs and capBytes are handed to the download, while waitMs is only how long the test
    // waits for an answer. It has to be longer than the stall limit, or a stall would look like a
    // missing answer.
    DownloadResult run(const UpdateInfo &info, const QString &destination, int stallLimitMs,
                       qint64 capBytes = PackageDownload::defaultCapBytes, int waitMs = 10000);
    [[nodiscard]] UpdateInfo offer() const;

    LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
};

void TestUpdateDownload::init()
{
    // Qt Test drops this setting at the end of each test function, so it is made here rather than
    // once for the class. It also turns the qWarning in run() into a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(m_server.isListening());
    m_server.reset();
}

// fileSize and sha256 stay at their defaults here; tests that need them set them on the returned
// copy. download() checks the path of the address against the request the server got.
UpdateInfo TestUpdateDownload::offer() const
{
    UpdateInfo info;
    info.versionName = QStringLiteral("1.4.0");
    info.url = m_server.baseUrl().toString() + QStringLiteral("/quillo-1.4.0.apk");
    return info;
}

DownloadResult TestUpdateDownload::run(const UpdateInfo &info, const QString &destination,
                                       int stallLimitMs, qint64 capBytes, int waitMs)
{
    // Shared with the callbacks rather than kept on the stack: if the wait runs out, run() returns
    // while the download may still be alive, and a late callback then still has a valid object to
    // write to.
    auto result = std::make_shared<DownloadResult>();
    UpdateService::downloadApk(
        &m_network, info, destination,
        [result](qint64 received, qint64 total) {
            result->progress.append({received, total});
        },
        [result](const QString &path, const QString &error) {
            result->answered = true;
            result->path = path;
            result->error = error;
        },
        stallLimitMs, capBytes);
    // qWaitFor processes events while it waits, which the transfer needs to advance.
    if (!QTest::qWaitFor([&] { return result->answered; }, waitMs))
        qWarning("no answer from downloadApk");
    return *result;
}

void TestUpdateDownload::download_data()
{
    QTest::addColumn<Response>("response");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("errorHas");
    QTest::addColumn<qint64>("announced"); // the total every progress call carries
    QTest::addColumn<qint64>("fileSize");  // what the manifest says; 0: nothing
    QTest::addColumn<QString>("sha256");   // what the manifest says; empty: nothing
    QTest::addColumn<qint64>("capBytes");

    const qint64 cap = PackageDownload::defaultCapBytes;
    const QByteArray body = packageBytes(256 * 1024);
    Response whole = Response::withStatus(200, body);
    QTest::newRow("complete") << whole << true << QString() << qint64(body.size()) << qint64(0)
                              << QString() << cap;

    // With no length the client cannot know the total, so progress calls must carry 0, and a limit
    // can act only on the bytes counted as they arrive.
    Response noLength = whole;
    noLength.unframed = true;
    QTest::newRow("no content length")
        << noLength << true << QString() << qint64(0) << qint64(0) << QString() << cap;

    // An empty answer, framed or not, is no package.
    QTest::newRow("empty body") << Response::withStatus(200) << false << QStringLiteral("empty")
                                << qint64(0) << qint64(0) << QString() << cap;
    Response emptyUnframed = Response::withStatus(200);
    emptyUnframed.unframed = true;
    emptyUnframed.closeConnection = true;
    QTest::newRow("empty body, no content length")
        << emptyUnframed << false << QStringLiteral("empty") << qint64(0) << qint64(0) << QString()
        << cap;

    QTest::newRow("404") << Response::withStatus(404, "not here") << false << QStringLiteral("404")
                         << qint64(0) << qint64(0) << QString() << cap;

    // A tenth of the package, then silence: the stall limit ends it.
    Response stalled = whole;
    // 26214 of 262144 bytes are sent. download() sets a stall limit of 300 ms, so this row ends
    // long before the 10 s wait does.
    stalled.sendOnly = body.size() / 10;
    QTest::newRow("stalls after 10%") << stalled << false << QStringLiteral("stalled")
                                      << qint64(body.size()) << qint64(0) << QString() << cap;

    // The connection closes before the announced length.
    Response shortBody = whole;
    // Half the body, 131072 bytes, and then the connection closes. The row names no error text,
    // and any string contains the empty one, so the empty path and the untouched earlier file
    // carry the check.
    shortBody.sendOnly = body.size() / 2;
    shortBody.closeConnection = true;
    QTest::newRow("short body") << shortBody << false << QString() << qint64(body.size())
                                << qint64(0) << QString() << cap;

    // The manifest's size and checksum hold the body to what was offered.
    QTest::newRow("the manifest's size") << whole << true << QString() << qint64(body.size())
                                         << qint64(body.size()) << QString() << cap;
    // 262144 bytes are announced against 1000 in the manifest, so the headers alone are enough to
    // refuse. The expected total of 0 enforces that: a progress call carrying the announced length
    // would fail the row.
    QTest::newRow("announced past the manifest's size")
        << whole << false << QStringLiteral("announced") << qint64(0) << qint64(1000) << QString()
        << cap;
    // The same limit with no length to judge by, so the error must come from counting what
    // arrives.
    QTest::newRow("unframed past the manifest's size")
        << noLength << false << QStringLiteral("more than") << qint64(0) << qint64(1000)
        << QString() << cap;
    // The manifest gives no size here, which leaves the cap of 65536 bytes as the only limit for
    // the 262144 byte body.
    QTest::newRow("announced past the cap")
        << whole << false << QStringLiteral("announced") << qint64(0) << qint64(0) << QString()
        << qint64(64 * 1024);
    QTest::newRow("unframed past the cap")
        << noLength << false << QStringLiteral("more than") << qint64(0) << qint64(0) << QString()
        << qint64(64 * 1024);
    // sha256Of() writes lower-case hex, so the upper-case copy requires a comparison that ignores
    // case.
    QTest::newRow("checksum matches") << whole << true << QString() << qint64(body.size())
                                      << qint64(0) << sha256Of(body).toUpper() << cap;
    // A well-formed checksum of different bytes, the body without its last one. It can be found
    // wrong only after the whole body is in, so progress calls with the full total are expected
    // here.
    QTest::newRow("checksum mismatch")
        << whole << false << QStringLiteral("checksum") << qint64(body.size()) << qint64(0)
        << sha256Of(body.left(body.size() - 1)) << cap;
    // This has 32 characters where SHA-256 in hex has 64, so it must be refused up front; the test
    // expects no request at all.
    QTest::newRow("checksum that is none")
        << whole << false << QStringLiteral("checksum") << qint64(0) << qint64(0)
        << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e") << cap;
}

void TestUpdateDownload::download()
{
    QFETCH(Response, response);
    QFETCH(bool, succeeds);
    QFETCH(QString, errorHas);
    QFETCH(qint64, announced);
    QFETCH(qint64, fileSize);
    QFETCH(QString, sha256);
    QFETCH(qint64, capBytes);

    QTemporaryDir documents;
    const QString destination = UpdateService::packagePath(documents.path());
    QVERIFY(QDir().mkpath(QFileInfo(destination).absolutePath()));
    {
        // The inner block closes the file, and so flushes it, before the download starts to work
        // on the same name.
        QFile earlier(destination);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(kEarlier);
    }
    m_server.enqueue(response);
    UpdateInfo info = offer();
    info.fileSize = fileSize;
    info.sha256 = sha256;

    const DownloadResult result = run(info, destination, 300, capBytes);
    QVERIFY(result.answered);
    // A checksum that cannot be tested fails before asking.
    QCOMPARE(m_server.requestCount(), sha256.size() == 64 || sha256.isEmpty() ? 1 : 0);
    if (m_server.requestCount() == 0)
        m_server.reset();
    if (m_server.requestCount() == 1) {
        QCOMPARE(m_server.lastRequest().method, QByteArray("GET"));
        QCOMPARE(m_server.lastRequest().path, QByteArray("/quillo-1.4.0.apk"));
    }
    // Whatever happened, nothing but the package itself stays in the folder.
    QCOMPARE(QDir(QFileInfo(destination).absolutePath()).entryList(QDir::Files),
             QStringList{QStringLiteral("quillo-latest.apk")});

    if (succeeds) {
        QCOMPARE(result.error, QString());
        QCOMPARE(result.path, destination);
        QVERIFY(readAll(destination) == response.body); // byte for byte
        // The user's alone, from the temporary file on.
        QCOMPARE(QFile::permissions(destination) &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFileDevice::Permissions());
        QVERIFY(!result.progress.isEmpty());
        // The last progress call has to account for the whole body, so a display that follows it
        // ends at the full size.
        QCOMPARE(result.progress.last().first, qint64(response.body.size()));
    } else {
        QVERIFY(result.path.isEmpty());
        QVERIFY2(result.error.contains(errorHas), qPrintable(result.error));
        // The earlier package is untouched: no partial file under the real name.
        QCOMPARE(readAll(destination), kEarlier);
    }
    // Counts must rise strictly from 0: a first call with 0 bytes, or two calls with the same
    // count, fails. A row with no progress calls passes this loop whatever its announced value is.
    qint64 previous = 0;
    for (const auto &[received, total] : result.progress) {
        QCOMPARE(total, announced);
        QVERIFY(received > previous);
        previous = received;
    }
}

// A body that never ends, as fast as loopback carries it: read through a small buffer, it is
// stopped at the cap with memory flat, and nothing is kept.
void TestUpdateDownload::endlessBodyStopsAtTheCap()
{
    QTemporaryDir documents;
    const QString destination = UpdateService::packagePath(documents.path());
    Response endless = Response::withStatus(200);
    endless.endless = true;
    m_server.enqueue(endless);

    const qint64 cap = 64 * 1024 * 1024;
    // The 60 s wait replaces the default of 10 s, as 64 MiB have to pass through before the cap
    // stops the body.
    const DownloadResult result = run(offer(), destination, 5000, cap, 60000);
    QVERIFY(result.answered);
    QVERIFY2(result.error.contains(QStringLiteral("more than")), qPrintable(result.error));
    QVERIFY(result.path.isEmpty());
    QVERIFY(!result.progress.isEmpty());
    // Together these two lines put the last report above 63 MiB and at most 64 MiB: bytes over the
    // cap are not reported, and the stop does not come early.
    QVERIFY(result.progress.last().first <= cap);
    QVERIFY(result.progress.last().first > cap - 1024 * 1024);
    QCOMPARE(
        QDir(documents.filePath(QStringLiteral("update"))).entryList(QDir::Files | QDir::Hidden),
        QStringList());
    // The peak belongs to the process since its start, so tests that ran earlier count towards the
    // 150 MiB too. A reading of -1 fails on the first half of the condition.
    const qint64 peak = peakMemory();
    QVERIFY2(peak > 0 && peak < 150LL * 1024 * 1024, qPrintable(QString::number(peak)));
    // The transfer has really stopped: the server sees the connection go.
    QTRY_COMPARE(m_server.connectionCount(), 0);
}

// Cancelled mid-way: no answer, no file, and the transfer stops.
void TestUpdateDownload::cancelKeepsNothing()
{
    QTemporaryDir documents;
    const QString destination = UpdateService::packagePath(documents.path());
    Response slow = Response::withStatus(200);
    slow.endless = true;
    // A slow trickle keeps the transfer running when cancel() is called, while its short interval
    // stays far below the 5000 ms stall limit.
    slow.streamBytes = 4096;
    slow.streamIntervalMs = 10;
    m_server.enqueue(slow);

    bool answered = false;
    qint64 received = 0;
    // The download object deletes itself when it is over, and QPointer turns null at that moment.
    // A plain pointer could not show that and would be left dangling.
    QPointer<PackageDownload> download = UpdateService::downloadApk(
        &m_network, offer(), destination, [&](qint64 bytes, qint64) { received = bytes; },
        [&](const QString &, const QString &) { answered = true; }, 5000);
    // Waits for the first bytes, so the cancel hits a transfer in progress and not one that has
    // yet to start.
    QTRY_VERIFY(received > 0);
    QVERIFY(download);
    download->cancel();
    QTRY_VERIFY(!download);
    QTRY_COMPARE(m_server.connectionCount(), 0);
    // Checked only after the object and the connection are gone, so an answer sent during the
    // shutdown would be noticed.
    QVERIFY(!answered);
    QCOMPARE(
        QDir(documents.filePath(QStringLiteral("update"))).entryList(QDir::Files | QDir::Hidden),
        QStringList());
}

// A package the disk cannot hold is not even asked for.
void TestUpdateDownload::noRoomForThePackage()
{
    QTemporaryDir documents;
    UpdateInfo info = offer();
    // The cast comes before the shift, because 1 << 55 does not fit an int. The cap passed below
    // is 1 << 60, larger than this size, so that the cap does not refuse the package before free
    // space is considered.
    info.fileSize = qint64(1) << 55; // 32 PiB
    const DownloadResult result =
        run(info, UpdateService::packagePath(documents.path()), 5000, qint64(1) << 60);
    QVERIFY2(result.error.contains(QStringLiteral("free")), qPrintable(result.error));
    QCOMPARE(m_server.requestCount(), 0);
    QVERIFY(!QFile::exists(UpdateService::packagePath(documents.path())));
}

void TestUpdateDownload::refusesOtherAddresses_data()
{
    // Two addresses with a scheme other than HTTP, one with no scheme or host, and none at all.
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/q.apk");
    QTest::newRow("relative") << QStringLiteral("/q.apk");
    QTest::newRow("empty") << QString();
}

void TestUpdateDownload::refusesOtherAddresses()
{
    QFETCH(QString, url);
    QTemporaryDir documents;
    UpdateInfo info = offer();
    info.url = url;
    // The same address goes through both ways out, the download here and installApk below, and
    // each has to refuse it by itself.
    const DownloadResult result = run(info, UpdateService::packagePath(documents.path()), 300);
    QVERIFY(result.answered);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(result.path.isEmpty());
    QVERIFY(!QFile::exists(UpdateService::packagePath(documents.path())));

    RecordingUrlOpener opener;
    // The answer may come after the call returns. The optional tells no answer yet from an answer
    // of false, which a plain bool could not.
    std::optional<bool> opened;
    UpdateService::installApk(&opener, {}, info, this, [&opened](bool o) { opened = o; });
    QTRY_VERIFY(opened.has_value());
    QVERIFY(!*opened);
    // An answer of false is not enough: the address must never have reached the opener.
    QVERIFY(opener.opened.isEmpty());
}

// <documents>/update/quillo-latest.apk, with <documents> as the desktop names it.
void TestUpdateDownload::packageGoesToTheDocumentsFolder()
{
    QTemporaryDir config;
    QTemporaryDir documents;
    // user-dirs.dirs in the XDG configuration folder is where a Linux desktop records the user's
    // folders. Pointing XDG_CONFIG_HOME at a temporary folder makes the lookup independent of the
    // account running the test.
    QFile dirs(config.filePath(QStringLiteral("user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.path().toUtf8() + "\"\n");
    // Closed by hand because writes are buffered and documentsDir() reads the file while this
    // object still exists.
    dirs.close();
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    QCOMPARE(UpdateService::documentsDir(), documents.path());
    const QString destination = UpdateService::packagePath(UpdateService::documentsDir());
    QCOMPARE(destination, documents.path() + QStringLiteral("/update/quillo-latest.apk"));
    qputenv("XDG_CONFIG_HOME", previous);

    // The folder is made when missing.
    m_server.enqueue(Response::withStatus(200, "package"));
    // Nothing has made the update folder in this test, unlike in download(), which creates it
    // beforehand, so the download has to do it.
    const DownloadResult result = run(offer(), destination, 5000);
    QCOMPARE(result.error, QString());
    QCOMPARE(readAll(destination), QByteArray("package"));
    // With no documents folder known the path must be empty too, not one such as
    // /update/quillo-latest.apk at the root of the disk.
    QVERIFY(UpdateService::packagePath(QString()).isEmpty());
}

void TestUpdateDownload::install_data()
{
    QTest::addColumn<bool>("accepts");
    QTest::newRow("opened") << true;
    QTest::newRow("nothing can open it") << false;
}

// The package address goes to the browser; the downloaded file is not opened.
void TestUpdateDownload::install()
{
    QFETCH(bool, accepts);
    RecordingUrlOpener opener;
    opener.accepts = accepts;
    std::optional<bool> opened;
    UpdateService::installApk(&opener, QStringLiteral("/tmp/quillo-latest.apk"), offer(), this,
                              [&opened](bool o) { opened = o; });
    QTRY_VERIFY(opened.has_value());
    // The opener's own answer must come through to the callback unchanged, for success and for
    // refusal.
    QCOMPARE(*opened, accepts);
    // Comparing the whole list shows that the address was opened exactly once, also when the
    // opener refuses, and that the local path was not passed on.
    QCOMPARE(opener.opened, QList<QUrl>{QUrl(offer().url)});
}

// Network and file work need only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestUpdateDownload)
#include "tst_updatedownload.moc"
