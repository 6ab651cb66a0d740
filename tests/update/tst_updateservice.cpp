/*
 * Runs the update check against a local HTTP server and tests the parts it rests on: the manifest
 * address, the JSON record, the offer decision and the version order. A network test queues a
 * response on the shared server and calls check(), which runs the event loop until the callback
 * has answered, then compares the collected result and reports. The base address comes from an
 * environment variable, so init() resets both server and variable before every row. The
 * table-driven tests take their rows from the _data function of the same name.
 */
#include "support/LoopbackHttpServer.h"
#include "telemetry/SentryService.h"
#include "update/UpdateService.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

using Response = LoopbackHttpServer::Response;

namespace {
// One call of the error reporter. Its second argument is dropped when the record is made, so no
// test here can compare it.
struct Report {
    QString error;
    OrderedMap data;

    // Walks the list from the front and returns the first match. A missing key gives an invalid
    // QVariant, which reads as an empty string or 0, so a lost entry shows up as a failed
    // comparison.
    [[nodiscard]] QVariant value(const QString &key) const
    {
        for (const auto &[k, v] : data)
            if (k == key)
                return v;
        return {};
    }
};

// What one check handed back. The flags are separate because three endings must be told apart: an
// offer (info set), nothing newer (no info, not failed) and a failed check (no info, failed). With
// answered false the other fields mean nothing.
struct CheckResult {
    bool answered = false;
    bool failed = false;
    std::optional<UpdateInfo> info;
    QList<Report> reports;
};

// Build 8 is one above the build 7 that check() claims by default, so this body yields an offer
// wherever it is accepted. The size tests also use it as the start of their padded bodies.
const QByteArray kOffer = R"({"version_name":"1.4.0","version_code":8,
    "file_url":"https://dl.example.com/quillo-1.4.0.zip"})";
} // namespace

class TestUpdateService : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and, for table-driven ones, before each row.
    void init();

    void manifestCheck_data();
    void manifestCheck();
    void offeredRecordCarriesManifestFields();
    void slowServerTimesOut();
    void oversizedManifest_data();
    void oversizedManifest();
    void noBaseAddressAsksNobody();
    void checkFailsWithoutAnAnswer_data();
    void checkFailsWithoutAnAnswer();
    void answersWithoutReporter();
    void manifestAddress_data();
    void manifestAddress();

    void fromJson_data();
    void fromJson();
    void decision_data();
    void decision();
    void compareVersions_data();
    void compareVersions();

private:
    // The defaults describe an installation older than kOffer by both build and name. Tests that
    // need a short timeout or another running version override them.
    CheckResult check(int runningBuild = 7, const QString &runningVersion = QStringLiteral("1.3.2"),
                      int timeoutMs = UpdateService::defaultTimeoutMs);

    // Shared by all tests in the class, so queued responses and request counts would carry over
    // from one row to the next without init().
    LoopbackHttpServer _server;
    QNetworkAccessManager _network;
};

void TestUpdateService::init()
{
    // A failed check in init() makes Qt Test skip the test function, so a server that could not
    // start is reported here and not as many odd network errors.
    QVERIFY(_server.isListening());
    _server.reset();
    // A request for which no test queued an answer gets a 500, so it ends as a failed check and
    // cannot pass for "no update".
    _server.setDefaultResponse(Response::withStatus(500));
    // Tests that change this variable need not restore it, because it is set again before the next
    // row.
    qputenv("QUILLO_UPDATE_BASE_URL", _server.baseUrl().toString().toUtf8());
}

CheckResult TestUpdateService::check(int runningBuild, const QString &runningVersion, int timeoutMs)
{
    // Both callbacks hold a share of the result. If the wait below gives up first, a late answer
    // still writes into a living object and not into a dead stack frame.
    auto result = std::make_shared<CheckResult>();
    UpdateService::checkForUpdate(
        &_network, runningBuild, runningVersion,
        [result](std::optional<UpdateInfo> info, bool failed) {
            result->answered = true;
            result->failed = failed;
            result->info = std::move(info);
        },
        timeoutMs,
        [result](const QString &error, const QString &, const OrderedMap &data) {
            result->reports.append({error, data});
        });
    // Runs the event loop until the answer is in. After 10 seconds there is only a warning:
    // answered stays false and the caller's own check fails. The limit must stay above the longest
    // timeout passed in, which is 8 seconds in the size test.
    if (!QTest::qWaitFor([&] { return result->answered; }, 10000))
        qWarning("no answer from checkForUpdate");
    // Returns a copy, so whatever a callback might still write afterwards does not change what the
    // test compares.
    return *result;
}

void TestUpdateService::manifestCheck_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("offeredUrl"); // empty: no update
    QTest::addColumn<QString>("reportHas");  // empty: nothing reported
    QTest::addColumn<int>("reportedStatus"); // 0: no status in the report
    QTest::addColumn<bool>("failed");        // no readable manifest: the check failed

    const QString file = QStringLiteral("https://dl.example.com/quillo-1.4.0.zip");
    const QString alt = QStringLiteral("http://mirror.example.com/q.zip");
    // Offered because build 8 is greater than the running build 7. The version names are not
    // needed for that.
    QTest::newRow("offer") << 200 << kOffer << file << QString() << 0 << false;
    QTest::newRow("url only") << 200 << QByteArray(R"({"version_name":"1.4.0","version_code":8,
                                  "url":"http://mirror.example.com/q.zip"})")
                              << alt << QString() << 0 << false;
    QTest::newRow("file_url wins over url")
        << 200 << QByteArray(R"({"version_name":"1.4.0","version_code":8,
                "url":"http://mirror.example.com/q.zip",
                "file_url":"https://dl.example.com/quillo-1.4.0.zip"})")
        << file << QString() << 0 << false;
    // A null counts as absent, so the second key is used and the row still ends in an offer.
    QTest::newRow("null file_url falls back")
        << 200 << QByteArray(R"({"version_name":"1.4.0","version_code":8,"file_url":null,
                "url":"http://mirror.example.com/q.zip"})")
        << alt << QString() << 0 << false;

    // Valid JSON that is no manifest: not reported, still a failed check.
    QTest::newRow("array") << 200 << QByteArray(R"([{"version_name":"9.0"}])") << QString()
                           << QString() << 0 << true;
    QTest::newRow("lone number") << 200 << QByteArray("42") << QString() << QString() << 0 << true;
    // Build 8 is newer and the address is fine, yet nothing is offered without a version name.
    // This is neither a failure nor worth a report.
    QTest::newRow("no version name")
        << 200 << QByteArray(R"({"version_code":8,"file_url":"https://a.example/q.zip"})")
        << QString() << QString() << 0 << false;
    // A newer version offered without a web address is a broken manifest: the check fails
    // (it is not "already the latest").
    QTest::newRow("no address") << 200 << QByteArray(R"({"version_name":"1.4.0","version_code":8})")
                                << QString() << QStringLiteral("not a web address") << 0 << true;
    // The address matters only once the version is newer. Code 0 leaves the decision to the names,
    // 0.0.1 is older than 1.3.2, and so the file address is never complained about.
    QTest::newRow("not newer, no web address")
        << 200 << QByteArray(R"({"version_name":"0.0.1","version_code":0,"file_url":"file:///q"})")
        << QString() << QString() << 0 << false;
    // The address is later opened by the platform: only web addresses count.
    for (const char *address :
         {"file:///C:/Windows/System32/calc.exe", "javascript:alert(1)", "smb://host/share/q.exe",
          "/relative/q.zip", "ftp://h/q.zip", "https:///no-host"}) {
        // Each address becomes a row of its own, named after it. The body is glued together as
        // text, so an address added here must not contain quotes or backslashes, which would break
        // the JSON.
        QTest::addRow("refused %s", address)
            << 200
            << QByteArray(R"({"version_name":"1.4.0","version_code":8,"file_url":")") + address +
                   "\"}"
            << QString() << QStringLiteral("not a web address") << 0 << true;
    }

    // The body is a complete offer on purpose: the status alone must fail the check, whatever the
    // body says.
    QTest::newRow("404") << 404 << kOffer << QString() << QStringLiteral("check_update http 404")
                         << 404 << true;
    QTest::newRow("503") << 503 << QByteArray() << QString()
                         << QStringLiteral("check_update http 503") << 503 << true;
    // Digits inside a string are not converted. The whole manifest is refused, although 12 would
    // have been newer than 7.
    QTest::newRow("version_code as text")
        << 200 << QByteArray(R"({"version_name":"1.4.0","version_code":"12",
                "file_url":"https://a.example/q.zip"})")
        << QString() << QStringLiteral("\"version_code\" is not a number") << 0 << true;
    // The size plays no part in deciding on an offer, but a wrong type in it still fails the
    // check.
    QTest::newRow("file_size as bool")
        << 200 << QByteArray(R"({"version_name":"1.4.0","file_size":true,
                "file_url":"https://a.example/q.zip"})")
        << QString() << QStringLiteral("\"file_size\" is not a number") << 0 << true;
    // The byte E9 is an accented e in Latin-1. In UTF-8 it opens a three-byte sequence, and the
    // quote that follows cannot continue it, so the body must be refused and not repaired with a
    // replacement character.
    QTest::newRow("invalid utf-8") << 200
                                   << QByteArray("{\"version_name\":\"1.4.0\",\"version_code\":8,"
                                                 "\"file_url\":\"https://a.example/q.zip\","
                                                 "\"update_desc\":\"caf\xe9\"}")
                                   << QString() << QStringLiteral("UTF-8") << 0 << true;
    QTest::newRow("invalid json") << 200 << QByteArray(R"({"version_name":)") << QString()
                                  << QStringLiteral("JSON") << 0 << true;
    // A 200 without content is a JSON error, not a quiet "no update".
    QTest::newRow("empty body") << 200 << QByteArray() << QString() << QStringLiteral("JSON") << 0
                                << true;
}

void TestUpdateService::manifestCheck()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, offeredUrl);
    QFETCH(QString, reportHas);
    QFETCH(int, reportedStatus);
    QFETCH(bool, failed);

    _server.enqueue(Response::json(body, status));
    const CheckResult result = check();
    QVERIFY(result.answered);
    // Exactly one request per check: a failing answer must not set off a retry, which would meet
    // the server's default 500.
    QCOMPARE(_server.requestCount(), 1);
    QCOMPARE(result.failed, failed);

    // An empty expected address stands for "no offer", so the one column gives both whether there
    // is an offer and where it points.
    QCOMPARE(result.info.has_value(), !offeredUrl.isEmpty());
    if (result.info)
        QCOMPARE(result.info->url, offeredUrl);

    // One failure gives one report, and an outcome without a failure text gives none. The rest of
    // the function may then rely on the first report being there.
    QCOMPARE(result.reports.size(), reportHas.isEmpty() ? 0 : 1);
    if (reportHas.isEmpty())
        return;
    const Report &report = result.reports.first();
    QVERIFY2(report.error.contains(reportHas), qPrintable(report.error));
    // The position is checked as well as the content, since the data is an ordered list and the
    // address is meant to lead it.
    QCOMPARE(report.data.value(0).first, QStringLiteral("url"));
    QCOMPARE(report.value(QStringLiteral("url")).toString(),
             UpdateService::manifestUrl().toString());
    // HTTP failures are held to the exact text and carry two entries, url and status. The other
    // failures come with the url alone, and for them a part of the text is enough, as checked
    // above.
    if (reportedStatus) {
        QCOMPARE(report.error, reportHas);
        QCOMPARE(report.data.size(), 2);
        QCOMPARE(report.value(QStringLiteral("status")).toInt(), reportedStatus);
    } else {
        QCOMPARE(report.data.size(), 1);
    }
}

// The body is UTF-8 even when the server claims another charset.
void TestUpdateService::offeredRecordCarriesManifestFields()
{
    // Each value has its purpose: 8.9 and 1048576.7 must lose their fractions, the hash has blanks
    // around it, updateDesc must lose to update_desc, and the number in md5, the null channel and
    // the unknown array must not make the record fail.
    Response response = Response::withStatus(200, R"({
        "version_name": "1.4.0", "version_code": 8.9, "file_size": 1048576.7,
        "file_url": "https://dl.example.com/quillo-1.4.0.zip",
        "sha256": " ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef0123456789 ",
        "update_desc": "新功能\n修复", "updateDesc": "ignored",
        "md5": 12345, "flavor": "prod", "channel": null, "build_time": "2024-05-01",
        "unknown": [1, 2]})");
    // If this charset were honoured, the Chinese description would come out as Latin-1 characters,
    // one per byte, and the updateDesc comparison below would fail.
    response.headers.emplaceBack("Content-Type", "application/json; charset=iso-8859-1");
    _server.enqueue(response);

    const CheckResult result = check();
    // Must come first: on failure it leaves the function before the empty optional is
    // dereferenced.
    QVERIFY(result.info);
    QVERIFY(result.reports.isEmpty());
    QCOMPARE(result.info->versionName, QStringLiteral("1.4.0"));
    QCOMPARE(result.info->versionCode, 8);
    QCOMPARE(result.info->fileSize, 1048576);
    QCOMPARE(result.info->url, QStringLiteral("https://dl.example.com/quillo-1.4.0.zip"));
    QCOMPARE(result.info->updateDesc, QStringLiteral("新功能\n修复"));
    // The blanks around the hash are gone, but its mixed upper and lower case is kept as sent.
    QCOMPARE(result.info->sha256,
             QStringLiteral("ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef0123456789"));
    QVERIFY(!result.failed);

    QCOMPARE(_server.requestCount(), 1);
    QCOMPARE(_server.lastRequest().method, QByteArray("GET"));
    // The base address here has no path of its own, so the request path is just the fixed part
    // that the service appends.
    QCOMPARE(_server.lastRequest().path, QByteArray("/ornwick/quillo/quillo-latest.json"));
}

void TestUpdateService::slowServerTimesOut()
{
    // No answer ever arrives for this request, so only the 300 ms limit can end the check.
    _server.enqueue(Response::silent());
    const CheckResult result = check(7, QStringLiteral("1.3.2"), 300);
    QVERIFY(result.answered);
    QVERIFY(!result.info);
    QVERIFY(result.failed);
    QCOMPARE(result.reports.size(), 1);
    QVERIFY2(result.reports.first().error.contains(QStringLiteral("timed out")),
             qPrintable(result.reports.first().error));
    // There was no HTTP answer and so no status to report: the address is the only entry.
    QCOMPARE(result.reports.first().data.size(), 1);
    QCOMPARE(result.reports.first().value(QStringLiteral("url")).toString(),
             UpdateService::manifestUrl().toString());

    // An answer that comes too late is no answer either.
    Response late = Response::json(kOffer);
    // Far beyond the 300 ms limit, so the check is over well before this valid offer is sent. It
    // must count as failed, with a single report.
    late.delayMs = 2000;
    _server.enqueue(late);
    const CheckResult lateResult = check(7, QStringLiteral("1.3.2"), 300);
    QVERIFY(lateResult.answered);
    QVERIFY(!lateResult.info);
    QVERIFY(lateResult.failed);
    QCOMPARE(lateResult.reports.size(), 1);
}

void TestUpdateService::oversizedManifest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addColumn<bool>("refused");
    // The limit itself is still allowed: 1024 * 1024 = 1048576 bytes pass, and only a larger body
    // is refused.
    QTest::newRow("exactly 1 MiB") << "framed" << qint64(1024 * 1024) << false;
    QTest::newRow("16 MiB with its length") << "framed" << qint64(16 * 1024 * 1024) << true;
    // Without a length the client cannot know the size beforehand, so the cap has to be applied to
    // the bytes as they come in.
    QTest::newRow("16 MiB without a length") << "unframed" << qint64(16 * 1024 * 1024) << true;
    // Only the announcement arrives, the body never does: refused at once, not at the timeout.
    QTest::newRow("announced 4 MiB") << "announced" << qint64(4 * 1024 * 1024) << true;
}

// The 1 MiB cap holds while reading: as soon as more has arrived or is announced.
void TestUpdateService::oversizedManifest()
{
    QFETCH(QString, kind);
    QFETCH(qint64, bodyBytes);
    QFETCH(bool, refused);
    // Valid JSON of the wanted size: an offer padded with blanks.
    QByteArray body = kOffer;
    // Blanks after the closing brace are still valid JSON, so size is the only thing that can be
    // wrong with the body. The wanted size must be larger than the offer, or the count would turn
    // negative.
    body.append(QByteArray(bodyBytes - body.size(), ' '));
    Response response = Response::json(body);
    // "framed" has no branch: it sends the response as built above, with its full body.
    if (kind == u"unframed") {
        response.unframed = true;
    } else if (kind == u"announced") {
        // Sends 100 bytes while the header promises 4194304. The received bytes stay far below the
        // cap, so only the announced length can trigger the refusal.
        response.body = body.left(100);
        response.headers.append({"Content-Length", QByteArray::number(bodyBytes)});
    }
    _server.enqueue(response);
    QElapsedTimer elapsed;
    elapsed.start();
    // The running version is set low so that the accepted body is an offer. The 8 second timeout
    // is deliberately longer than the 6 seconds allowed below: a refusal that came only from the
    // timeout would be too late and fail.
    const CheckResult result = check(1, QStringLiteral("1.0.0"), 8000);
    QVERIFY(result.answered);
    QVERIFY(elapsed.elapsed() < 6000);
    QCOMPARE(result.info.has_value(), !refused);
    QCOMPARE(result.failed, refused);
    QCOMPARE(result.reports.size(), refused ? 1 : 0);
    // The exact text matters here, because a timeout would also give one failed check with one
    // report.
    if (refused)
        QCOMPARE(result.reports.first().error,
                 QStringLiteral("manifest larger than 1048576 bytes"));
}

void TestUpdateService::noBaseAddressAsksNobody()
{
    // An empty value switches the check off: the manifest address becomes empty, and no request
    // may go out.
    qputenv("QUILLO_UPDATE_BASE_URL", "");
    QVERIFY(UpdateService::manifestUrl().isEmpty());
    bool answered = false;
    UpdateService::checkForUpdate(&_network, 7, QStringLiteral("1.3.2"),
                                  [&](std::optional<UpdateInfo> info, bool failed) {
                                      // Set before the checks, because a failing QVERIFY returns
                                      // from the lambda. Otherwise one wrong value would also look
                                      // like a missing answer.
                                      answered = true;
                                      QVERIFY(!info);
                                      QVERIFY(failed); // nothing was checked
                                  });
    QVERIFY(!answered); // never from inside the call
    // Runs the event loop, which is what delivers the answer. Callers can count on checkForUpdate
    // having returned before their callback runs.
    QTRY_VERIFY(answered);
    QCOMPARE(_server.requestCount(), 0);
}

void TestUpdateService::checkFailsWithoutAnAnswer_data()
{
    QTest::addColumn<QByteArray>("base");   // "closed": a port nobody listens on
    QTest::addColumn<QString>("reportHas"); // empty: nothing reported
    // Fails without a report: having no address is a setting and not an error, but the caller must
    // still not show "up to date".
    QTest::newRow("no update address (the default build)") << QByteArray("") << QString();
    QTest::newRow("unreachable") << QByteArray("closed") << QStringLiteral("refused");
    // The blank makes the host invalid, so the check fails on the address itself. Unlike an empty
    // address, this one is reported.
    QTest::newRow("invalid address")
        << QByteArray("http://exa mple.com") << QStringLiteral("invalid manifest address");
}

// However the check fails, it says so: the caller must not read it as "up to date".
void TestUpdateService::checkFailsWithoutAnAnswer()
{
    QFETCH(QByteArray, base);
    QFETCH(QString, reportHas);
    if (base == "closed") {
        // Lets the system pick a free port, notes its number and closes the listener again. A
        // connection to that port is then refused at once, with no need to wait for a timeout.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        base = "http://127.0.0.1:" + QByteArray::number(probe.serverPort());
        probe.close();
    }
    // Replaces the value from init() and has to happen before check(), which starts the request.
    qputenv("QUILLO_UPDATE_BASE_URL", base);
    const CheckResult result = check();
    QVERIFY(result.answered);
    QVERIFY(result.failed);
    QVERIFY(!result.info);
    QCOMPARE(result.reports.size(), reportHas.isEmpty() ? 0 : 1);
    // The wording of a refused connection comes from the network layer, so case is ignored and
    // only a part has to match.
    if (!reportHas.isEmpty())
        QVERIFY2(result.reports.first().error.contains(reportHas, Qt::CaseInsensitive),
                 qPrintable(result.reports.first().error));
}

// Leaves out the reporter on a 404, a failure that would otherwise be reported. The callback must
// be answered all the same.
void TestUpdateService::answersWithoutReporter()
{
    _server.enqueue(Response::withStatus(404));
    bool answered = false;
    UpdateService::checkForUpdate(&_network, 7, QStringLiteral("1.3.2"),
                                  [&](std::optional<UpdateInfo> info, bool failed) {
                                      answered = true;
                                      QVERIFY(!info);
                                      QVERIFY(failed);
                                  });
    QTRY_VERIFY(answered);
}

void TestUpdateService::manifestAddress_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QString>("manifest");
    QTest::newRow("host") << QByteArray("https://updates.example.com")
                          << "https://updates.example.com/ornwick/quillo/quillo-latest.json";
    // A slash at the end of the base must not be doubled in front of the appended path.
    QTest::newRow("trailing slash")
        << QByteArray("https://updates.example.com/")
        << "https://updates.example.com/ornwick/quillo/quillo-latest.json";
    // A path in the base is kept and the fixed part goes behind it, so a mirror can live in a
    // subfolder.
    QTest::newRow("with a path")
        << QByteArray("http://127.0.0.1:8080/mirror")
        << "http://127.0.0.1:8080/mirror/ornwick/quillo/quillo-latest.json";
    QTest::newRow("empty") << QByteArray("") << QString();
}

void TestUpdateService::manifestAddress()
{
    QFETCH(QByteArray, base);
    QFETCH(QString, manifest);
    qputenv("QUILLO_UPDATE_BASE_URL", base);
    QCOMPARE(UpdateService::manifestUrl().toString(), manifest);
}

void TestUpdateService::fromJson_data()
{
    // In rows with ok set to false the remaining columns are only fillers: the test returns before
    // it compares them.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("versionName");
    QTest::addColumn<qint64>("versionCode");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("updateDesc");
    QTest::addColumn<qint64>("fileSize");

    // A record without any field still parses, giving empty texts and zeros. Refusing a manifest
    // without a name or address is left to the check, as the rows of manifestCheck show.
    QTest::newRow("empty object") << QByteArray("{}") << true << QString() << qint64(0) << QString()
                                  << QString() << qint64(0);
    // Text fields take numbers and booleans in their written form, while the two number fields do
    // not accept text. The rows near the end of this table show the strict side.
    QTest::newRow("text form of other values")
        << QByteArray(R"({"version_name":2,"file_url":true,"update_desc":1.5})") << true << "2"
        << qint64(0) << "true"
        << "1.5" << qint64(0);
    // Cut off, not rounded: 12.9 becomes 12, and -3.7 becomes -3 where rounding down would give
    // -4. A negative size is not refused here.
    QTest::newRow("fractions truncate toward zero")
        << QByteArray(R"({"version_code":12.9,"file_size":-3.7})") << true << QString()
        << qint64(12) << QString() << QString() << qint64(-3);
    // This is 2^53 + 1, the first whole number a double cannot hold. Reading it by way of a double
    // would give a neighbouring value.
    QTest::newRow("large integer exact")
        << QByteArray(R"({"file_size":9007199254740993})") << true << QString() << qint64(0)
        << QString() << QString() << qint64(9007199254740993);
    QTest::newRow("alternative keys")
        << QByteArray(R"({"url":"u","updateDesc":"d"})") << true << QString() << qint64(0) << "u"
        << "d" << qint64(0);
    QTest::newRow("null falls back")
        << QByteArray(R"({"file_url":null,"url":"u","update_desc":null,"updateDesc":"d",
                "version_code":null,"version_name":null})")
        << true << QString() << qint64(0) << "u"
        << "d" << qint64(0);
    QTest::newRow("main keys win")
        << QByteArray(R"({"file_url":"f","url":"u","update_desc":"a","updateDesc":"d"})") << true
        << QString() << qint64(0) << "f"
        << "a" << qint64(0);
    QTest::newRow("version_code text")
        << QByteArray(R"({"version_code":"12"})") << false << QString() << qint64(0) << QString()
        << QString() << qint64(0);
    QTest::newRow("file_size object") << QByteArray(R"({"file_size":{}})") << false << QString()
                                      << qint64(0) << QString() << QString() << qint64(0);
    // Valid as a JSON number but far beyond 64 bits. It must be refused, not clamped to the
    // largest value.
    QTest::newRow("number out of range")
        << QByteArray(R"({"file_size":1e300})") << false << QString() << qint64(0) << QString()
        << QString() << qint64(0);
}

void TestUpdateService::fromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QString, versionName);
    QFETCH(qint64, versionCode);
    QFETCH(QString, url);
    QFETCH(QString, updateDesc);
    QFETCH(qint64, fileSize);

    QString error;
    const std::optional<UpdateInfo> info =
        UpdateInfo::fromJson(QJsonDocument::fromJson(json).object(), &error);
    QCOMPARE(info.has_value(), ok);
    // The error text is set exactly when there is no record, so a caller may go by either.
    QCOMPARE(error.isEmpty(), ok);
    if (!ok)
        return;
    QCOMPARE(info->versionName, versionName);
    QCOMPARE(info->versionCode, versionCode);
    QCOMPARE(info->url, url);
    QCOMPARE(info->updateDesc, updateDesc);
    QCOMPARE(info->fileSize, fileSize);
}

void TestUpdateService::decision_data()
{
    QTest::addColumn<qint64>("versionCode");
    QTest::addColumn<int>("runningBuild");
    QTest::addColumn<QString>("versionName");
    QTest::addColumn<QString>("runningVersion");
    QTest::addColumn<bool>("offered");

    // With a positive build on both sides only the builds count: 8 is above 7, so even the lower
    // name 1.0.0 is offered.
    QTest::newRow("higher build, lower name") << qint64(8) << 7 << "1.0.0"
                                              << "2.0.0" << true;
    QTest::newRow("equal build, higher name") << qint64(8) << 8 << "9.9.9"
                                              << "1.0.0" << false;
    QTest::newRow("lower build, higher name") << qint64(5) << 8 << "9.9.9"
                                              << "1.0.0" << false;
    // A running build of 0 means unknown, so the names decide. They are compared piece by piece:
    // 10 is above 9, though as plain text 1.10.0 would sort before 1.9.3.
    QTest::newRow("no running build") << qint64(8) << 0 << "1.10.0"
                                      << "1.9.3" << true;
    QTest::newRow("no running build, same name") << qint64(8) << 0 << "1.2"
                                                 << "1.2.0" << false;
    QTest::newRow("no version code") << qint64(0) << 7 << "1.10.0"
                                     << "1.9.3" << true;
    QTest::newRow("no version code, same name") << qint64(0) << 7 << "1.2"
                                                << "1.2.0" << false;
    QTest::newRow("neither, older name") << qint64(0) << 0 << "1.9"
                                         << "1.10" << false;
    // A negative code is treated like a missing one. Compared as a build, -1 against 7 would
    // refuse the update, but 1.4 is newer than 1.3.2.
    QTest::newRow("negative code, names decide") << qint64(-1) << 7 << "1.4"
                                                 << "1.3.2" << true;
}

void TestUpdateService::decision()
{
    QFETCH(qint64, versionCode);
    QFETCH(int, runningBuild);
    QFETCH(QString, versionName);
    QFETCH(QString, runningVersion);
    QFETCH(bool, offered);

    UpdateInfo info;
    info.versionName = versionName;
    info.versionCode = versionCode;
    // A valid address, so that the versions are the only thing left to decide the row.
    info.url = QStringLiteral("https://dl.example.com/q.zip");
    QCOMPARE(UpdateService::offersUpdate(info, runningBuild, runningVersion), offered);
}

void TestUpdateService::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Not just a sign: for short pieces the result is the difference of the first two that differ,
    // and the rows below pin its size too.
    QTest::addColumn<int>("result");
    QTest::newRow("1.10 > 1.9") << "1.10"
                                << "1.9" << 1;
    QTest::newRow("1.9 < 1.10") << "1.9"
                                << "1.10" << -1;
    QTest::newRow("1.2 = 1.2.0") << "1.2"
                                 << "1.2.0" << 0;
    QTest::newRow("beta suffix is 0") << "1.2.0-beta"
                                      << "1.2.0" << 0;
    // A piece that is not purely digits counts as 0, so "3-beta" against 3 gives 0 - 3 = -3.
    // Together with the row above, a suffix can thus make a version equal or older.
    QTest::newRow("3-beta is 0") << "1.3-beta"
                                 << "1.3.0" << -3;
    QTest::newRow("first difference decides") << "2"
                                              << "1.9.9" << 1;
    // Pieces are compared as numbers, 3 - 10 = -7. As text, "3" would come after "10".
    QTest::newRow("difference of pieces") << "1.2.3"
                                          << "1.2.10" << -7;
    // The gap between the two dots counts as 0, which makes 1..2 the same as 1.0.2.
    QTest::newRow("empty pieces") << "1..2"
                                  << "1.0.2" << 0;
    QTest::newRow("both empty") << ""
                                << "0.0" << 0;
    // Pieces too large for an int, or for 64 bits, are still numbers.
    QTest::newRow("above int") << "1.3000000000"
                               << "1.2999999999" << 1;
    QTest::newRow("above int, older") << "1.2147483648"
                                      << "1.2147483649" << -1;
    QTest::newRow("above 64 bits") << "1.99999999999999999999"
                                   << "1.99999999999999999998" << 1;
    // The long piece is 2^64. Squeezed into 64 bits it would wrap to 0 and look older than 5.
    QTest::newRow("above 64 bits against small") << "2.18446744073709551616"
                                                 << "2.5" << 1;
    // These are 2^63 - 1 and 2^63, the last value a signed 64-bit number can hold and the first it
    // cannot. The order must hold across that border.
    QTest::newRow("small against above 64 bits") << "2.9223372036854775807"
                                                 << "2.9223372036854775808" << -1;
    QTest::newRow("leading zeros") << "1.00099999999999999999999"
                                   << "1.99999999999999999999999" << -1;
    // Leading zeros carry no value, so pieces of different length can still be equal.
    QTest::newRow("equal long pieces") << "1.000123456789012345678901"
                                       << "1.123456789012345678901" << 0;
}

void TestUpdateService::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, result);
    QCOMPARE(UpdateService::compareVersions(a, b), result);
}

// Starts a QCoreApplication without a display, which is enough for the event loop the network
// needs. The moc include below is required because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestUpdateService)
#include "tst_updateservice.moc"
