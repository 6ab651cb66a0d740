#include "core/ManualClock.h"
#include "storage/PreferenceStore.h"
#include "support/LoopbackHttpServer.h"
#include "telemetry/SentryDsn.h"
#include "telemetry/SentryService.h"
#include "telemetry/SentryStackTrace.h"
#include "telemetry/SentryTransport.h"
#include "update/UpdateService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Kind = SentryService::NetworkKind;
Q_DECLARE_METATYPE(OrderedMap)
Q_DECLARE_METATYPE(QList<SentryService::NetworkKind>)

namespace {
const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");
const QRegularExpression kHex32(QStringLiteral("^[0-9a-f]{32}$"));
const QRegularExpression kHex16(QStringLiteral("^[0-9a-f]{16}$"));
#if defined(Q_OS_WIN)
#define PLATFORM "windows"
#else
#define PLATFORM "linux"
#endif

QJsonObject parseObject(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// One envelope as the ingest service would read it.
struct Envelope {
    QJsonObject header;
    QJsonObject itemHeader;
    QByteArray payloadBytes;
    QJsonObject payload;
    bool framed = false; // header line, item header line, exactly `length` bytes, final '\n'

    explicit Envelope(const QByteArray &body)
    {
        const qsizetype first = body.indexOf('\n');
        const qsizetype second = body.indexOf('\n', first + 1);
        if (first < 0 || second < 0)
            return;
        header = parseObject(body.left(first));
        itemHeader = parseObject(body.mid(first + 1, second - first - 1));
        const qsizetype length = itemHeader.value(QStringLiteral("length")).toInteger(-1);
        payloadBytes = body.mid(second + 1, length);
        payload = parseObject(payloadBytes);
        framed = length >= 0 && body.size() == second + 1 + length + 1 && body.endsWith('\n');
    }

    [[nodiscard]] QString type() const
    {
        return itemHeader.value(QStringLiteral("type")).toString();
    }
    [[nodiscard]] QString message() const
    {
        return payload.value(QStringLiteral("message"))
            .toObject()
            .value(QStringLiteral("formatted"))
            .toString();
    }
    [[nodiscard]] QJsonObject tags() const
    {
        return payload.value(QStringLiteral("tags")).toObject();
    }
    [[nodiscard]] QJsonObject trace() const
    {
        return payload.value(QStringLiteral("contexts"))
            .toObject()
            .value(QStringLiteral("trace"))
            .toObject();
    }
    [[nodiscard]] QJsonArray breadcrumbs() const
    {
        return payload.value(QStringLiteral("breadcrumbs"))
            .toObject()
            .value(QStringLiteral("values"))
            .toArray();
    }
};

qint64 msBetween(const QString &from, const QString &to)
{
    return QDateTime::fromString(from, Qt::ISODateWithMs)
        .msecsTo(QDateTime::fromString(to, Qt::ISODateWithMs));
}

// A service wired to a loopback ingest server, a manual clock and a fresh preference file.
struct Harness {
    QTemporaryDir dir;
    ManualClock clock;
    std::unique_ptr<PreferenceStore> prefs;
    QNetworkAccessManager network;
    LoopbackHttpServer server;
    std::unique_ptr<SentryService> sentry;

    Harness() : prefs(std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("prefs.ini"))))
    {
        sentry = make();
        sentry->setDsn(dsn());
        sentry->setTracesSampleRate(1.0);
    }

    [[nodiscard]] std::unique_ptr<SentryService> make()
    {
        return std::make_unique<SentryService>(prefs.get(), &clock, &network);
    }

    [[nodiscard]] QString dsn() const
    {
        return QStringLiteral("http://%1@127.0.0.1:%2/42").arg(kKey).arg(server.baseUrl().port());
    }

    // Waits until the server has seen `count` requests in all; false on time-out.
    bool waitForRequests(qsizetype count)
    {
        while (server.requestCount() < count) {
            QSignalSpy spy(&server, &LoopbackHttpServer::requestReceived);
            if (!spy.wait(5000))
                return false;
        }
        return true;
    }

    // Waits until the transport has finished `count` more requests; false on time-out.
    bool waitForResponses(int count)
    {
        QSignalSpy spy(sentry->transport(), &SentryTransport::requestFinished);
        while (spy.count() < count) {
            if (!spy.wait(5000))
                return false;
        }
        return true;
    }

    // Nothing queued and nothing on the wire: whatever was reported last was dropped.
    [[nodiscard]] bool idle() const
    {
        return !sentry->transport()->isBusy() && sentry->transport()->queuedCount() == 0;
    }

    [[nodiscard]] Envelope envelope(qsizetype index) const
    {
        return Envelope(server.requests().value(index).body);
    }
};
} // namespace

class TestSentryService : public QObject {
    Q_OBJECT
private slots:
    void dsn_data();
    void dsn();
    void eventEnvelope();
    void eventMessage_data();
    void eventMessage();
    void breadcrumbs();
    void error_data();
    void error();
    void updateCheckReporter();
    void stackTraceFrames();
    void span_data();
    void span();
    void appLaunch();
    void anonymousIdMadeOnce();
    void packageInfoMissing();
    void reportsBeforeInitDropped();
    void nothingSentWithoutDsn_data();
    void nothingSentWithoutDsn();
    void rateLimitPause_data();
    void rateLimitPause();
    void rateLimitPerCategory_data();
    void rateLimitPerCategory();
    void failedRequestDiscarded_data();
    void failedRequestDiscarded();
    void boundedQueue();
    void deadServer();
    void mapNetwork_data();
    void mapNetwork();
};

void TestSentryService::dsn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("auth");

    const QString plain = QStringLiteral("Sentry sentry_version=7, sentry_client=quillo/1.0, "
                                         "sentry_key=public");
    QTest::newRow("plain") << "https://public@sentry.example.com/1" << true
                           << "https://sentry.example.com/api/1/envelope/" << plain;
    QTest::newRow("secret") << "https://public:secret@sentry.example.com/1" << true
                            << "https://sentry.example.com/api/1/envelope/"
                            << plain + QStringLiteral(", sentry_secret=secret");
    QTest::newRow("path and port") << "http://public@host.example:9000/sub/path/77" << true
                                   << "http://host.example:9000/sub/path/api/77/envelope/" << plain;
    QTest::newRow("no key") << "https://sentry.example.com/1" << false << ""
                            << "";
    QTest::newRow("no project") << "https://public@sentry.example.com/" << false << ""
                                << "";
    QTest::newRow("other scheme") << "ftp://public@sentry.example.com/1" << false << ""
                                  << "";
    QTest::newRow("not a url") << "public at sentry" << false << ""
                               << "";
}

void TestSentryService::dsn()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, endpoint);
    QFETCH(QString, auth);

    const std::optional<SentryDsn> dsn = SentryDsn::parse(text);
    QCOMPARE(dsn.has_value(), valid);
    if (!dsn)
        return;
    QCOMPARE(dsn->envelopeUrl().toString(), endpoint);
    QCOMPARE(QString::fromUtf8(dsn->authHeader(QStringLiteral("quillo/1.0"))), auth);
}

void TestSentryService::eventEnvelope()
{
    Harness h;
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("SentryService initialized: "
                                                               "platform=" PLATFORM " v%1+%2")
                                                    .arg(QUILLO_VERSION, QUILLO_BUILD_NUMBER)));
    h.sentry->init();
    QVERIFY(h.sentry->listensToNetwork()); // with an address, the "network" tag is kept
    h.sentry->updateNetwork({Kind::Ethernet});
    h.sentry->trackEvent(QStringLiteral("checkin"), OrderedMap{{QStringLiteral("streak"), 3}});
    QVERIFY(h.waitForRequests(1));

    const LoopbackHttpServer::Request request = h.server.lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/api/42/envelope/"));
    const QByteArray client = "quillo/" QUILLO_VERSION;
    QCOMPARE(request.header("x-sentry-auth"),
             "Sentry sentry_version=7, sentry_client=" + client + ", sentry_key=" + kKey.toUtf8());
    QCOMPARE(request.header("content-type"), QByteArray("application/x-sentry-envelope"));
    QCOMPARE(request.header("user-agent"), client);

    const Envelope e(request.body);
    QVERIFY(e.framed);
    const QString eventId = e.header.value(QStringLiteral("event_id")).toString();
    QVERIFY(kHex32.match(eventId).hasMatch());
    QCOMPARE(e.header.value(QStringLiteral("dsn")).toString(), h.dsn());
    QCOMPARE(e.header.value(QStringLiteral("sent_at")).toString(),
             h.clock.now().toUTC().toString(Qt::ISODateWithMs));
    QCOMPARE(e.type(), QStringLiteral("event"));
    QCOMPARE(e.itemHeader.value(QStringLiteral("length")).toInteger(), e.payloadBytes.size());

    const QJsonObject &p = e.payload;
    QCOMPARE(p.value(QStringLiteral("event_id")).toString(), eventId);
    QCOMPARE(p.value(QStringLiteral("timestamp")).toString(),
             h.clock.now().toUTC().toString(Qt::ISODateWithMs));
    QCOMPARE(p.value(QStringLiteral("platform")).toString(), QStringLiteral("native"));
    QCOMPARE(p.value(QStringLiteral("level")).toString(), QStringLiteral("info"));
    QCOMPARE(e.message(), QStringLiteral("checkin streak=3"));
    QCOMPARE(p.value(QStringLiteral("release")).toString(),
             QStringLiteral("quillo@" QUILLO_VERSION "+" QUILLO_BUILD_NUMBER));
    QCOMPARE(p.value(QStringLiteral("environment")).toString(), QStringLiteral("production"));
    QCOMPARE(p.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toString(),
             h.sentry->userId());
    const QJsonObject expectedTags{{QStringLiteral("platform"), QStringLiteral(PLATFORM)},
                                   {QStringLiteral("app_version"), QUILLO_VERSION},
                                   {QStringLiteral("app_build"), QUILLO_BUILD_NUMBER},
                                   {QStringLiteral("network"), QStringLiteral("ethernet")}};
    QCOMPARE(e.tags(), expectedTags);
    QVERIFY(e.breadcrumbs().isEmpty()); // its own breadcrumb goes to later reports
}

void TestSentryService::eventMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<OrderedMap>>("data");
    QTest::addColumn<QString>("message");

    QTest::newRow("no data") << "share_card_open" << std::optional<OrderedMap>()
                             << "share_card_open";
    QTest::newRow("bool") << "share_card" << std::optional(OrderedMap{{"ok", true}})
                          << "share_card ok=true";
    QTest::newRow("in order, default forms")
        << "timer_end"
        << std::optional(OrderedMap{{"work_minutes", 95}, {"fish_minutes", 20}, {"earnings", 61.3}})
        << "timer_end work_minutes=95 fish_minutes=20 earnings=61.3";
    QTest::newRow("text and double")
        << "config_saved"
        << std::optional(OrderedMap{{"salary", 12000.5}, {"workDays", 22}, {"lang", "en"}})
        << "config_saved salary=12000.5 workDays=22 lang=en";
    QTest::newRow("empty map") << "rate_app_click" << std::optional(OrderedMap{})
                               << "rate_app_click";
}

void TestSentryService::eventMessage()
{
    QFETCH(QString, name);
    QFETCH(std::optional<OrderedMap>, data);
    QFETCH(QString, message);

    Harness h;
    h.sentry->init();
    h.sentry->trackEvent(name, data);
    QVERIFY(h.waitForRequests(1));
    QCOMPARE(h.envelope(0).message(), message);
}

// Oldest first and bounded; events and page changes both leave one.
void TestSentryService::breadcrumbs()
{
    Harness h;
    h.sentry->init();
    h.sentry->trackEvent(QStringLiteral("language_change"), OrderedMap{{"lang", "en"}});
    for (int i = 0; i < 3; ++i)
        h.sentry->recordNavigation(QStringLiteral("push"), QStringLiteral("Page%1").arg(i));
    h.sentry->trackEvent(QStringLiteral("check_update"));
    for (int i = 3; i < 3 + SentryService::kMaxBreadcrumbs; ++i)
        h.sentry->recordNavigation(QStringLiteral("pop"), QStringLiteral("Page%1").arg(i));
    h.sentry->trackEvent(QStringLiteral("rate_app_click"));
    QVERIFY(h.waitForRequests(3));

    QVERIFY(h.envelope(0).breadcrumbs().isEmpty());
    const QJsonArray second = h.envelope(1).breadcrumbs();
    QCOMPARE(second.size(), 4);
    QJsonObject event = second.at(0).toObject();
    QVERIFY(event.contains(QStringLiteral("timestamp")));
    event.remove(QStringLiteral("timestamp"));
    QCOMPARE(event, (QJsonObject{{"type", "default"},
                                 {"category", "event"},
                                 {"message", "language_change"},
                                 {"level", "info"},
                                 {"data", QJsonObject{{"lang", "en"}}}}));
    const QJsonObject nav = second.at(1).toObject();
    QCOMPARE(nav.value(QStringLiteral("type")).toString(), QStringLiteral("navigation"));
    QCOMPARE(nav.value(QStringLiteral("category")).toString(), QStringLiteral("navigation"));
    QCOMPARE(nav.value(QStringLiteral("data")).toObject(),
             (QJsonObject{{"state", "push"}, {"page", "Page0"}}));

    const QJsonArray third = h.envelope(2).breadcrumbs();
    QCOMPARE(third.size(), SentryService::kMaxBreadcrumbs);
    QCOMPARE(third.first().toObject().value("data").toObject().value("page"), "Page3");
    QCOMPARE(third.last().toObject().value("data").toObject().value("page"),
             QStringLiteral("Page%1").arg(2 + SentryService::kMaxBreadcrumbs));
}

void TestSentryService::error_data()
{
    QTest::addColumn<QString>("stackTrace");
    QTest::addColumn<std::optional<OrderedMap>>("data");

    QTest::newRow("with trace and data")
        << "#0 UpdateService::check (UpdateService.cpp:42)\n#1 SettingsPage::onCheck (qml:7)\n"
        << std::optional(OrderedMap{{"url", "https://u.example/m.json"}, {"status", 404}});
    QTest::newRow("bare") << "" << std::optional<OrderedMap>();
    QTest::newRow("empty data") << "" << std::optional(OrderedMap{});
}

void TestSentryService::error()
{
    QFETCH(QString, stackTrace);
    QFETCH(std::optional<OrderedMap>, data);

    Harness h;
    h.sentry->init();
    h.sentry->trackError(QStringLiteral("HTTP 404"), stackTrace,
                         QStringLiteral("check_update_failed"), data);
    QVERIFY(h.waitForRequests(1));

    const Envelope e = h.envelope(0);
    QVERIFY(e.framed);
    QCOMPARE(e.type(), QStringLiteral("event"));
    QCOMPARE(e.payload.value(QStringLiteral("level")).toString(), QStringLiteral("error"));
    QCOMPARE(e.tags().value(QStringLiteral("error_context")).toString(),
             QStringLiteral("check_update_failed"));
    QCOMPARE(e.tags().value(QStringLiteral("platform")).toString(), QStringLiteral(PLATFORM));

    const QJsonArray values = e.payload.value(QStringLiteral("exception"))
                                  .toObject()
                                  .value(QStringLiteral("values"))
                                  .toArray();
    QCOMPARE(values.size(), 1);
    const QJsonObject exception = values.first().toObject();
    QCOMPARE(exception.value(QStringLiteral("value")).toString(), QStringLiteral("HTTP 404"));
    QVERIFY(exception.value(QStringLiteral("mechanism"))
                .toObject()
                .value(QStringLiteral("handled"))
                .toBool());
    const QJsonArray frames =
        exception.value(QStringLiteral("stacktrace")).toObject().value("frames").toArray();
    QCOMPARE(frames.size(), stackTrace.isEmpty() ? 0 : 2);
    QCOMPARE(exception.contains(QStringLiteral("stacktrace")), !stackTrace.isEmpty());

    const QJsonObject contexts = e.payload.value(QStringLiteral("contexts")).toObject();
    if (data && !data->isEmpty()) {
        QCOMPARE(contexts.value(QStringLiteral("error_data")).toObject(),
                 (QJsonObject{{"url", "https://u.example/m.json"}, {"status", 404}}));
    } else {
        QVERIFY(!contexts.contains(QStringLiteral("error_data")));
    }
}

// A failed update check reaches the service it is handed, under the check's context; without a
// service nothing is reported.
void TestSentryService::updateCheckReporter()
{
    QVERIFY(!UpdateService::reporterFor(nullptr));
    Harness h;
    h.sentry->init();
    const UpdateService::Reporter report = UpdateService::reporterFor(h.sentry.get());
    QVERIFY(report);
    report(QStringLiteral("HTTP 404"), QString(), OrderedMap{{"status", 404}});
    QVERIFY(h.waitForRequests(1));
    QCOMPARE(h.envelope(0).tags().value(QStringLiteral("error_context")).toString(),
             QStringLiteral("check_update_failed"));
}

// Printed innermost first, sent caller first.
void TestSentryService::stackTraceFrames()
{
    const QJsonArray frames =
        SentryStackTrace::frames(QStringLiteral("#0      render (file:///app/card.qml:12:5)\n"
                                                "   at ShareCard::grab (ShareCard.cpp:88)\n"
                                                "\n"
                                                "main\n"));
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames.at(0).toObject(), (QJsonObject{{"function", "main"}}));
    QCOMPARE(frames.at(1).toObject(),
             (QJsonObject{
                 {"function", "ShareCard::grab"}, {"filename", "ShareCard.cpp"}, {"lineno", 88}}));
    QCOMPARE(frames.at(2).toObject(), (QJsonObject{{"function", "render"},
                                                   {"filename", "file:///app/card.qml"},
                                                   {"lineno", 12},
                                                   {"colno", 5}}));
    QVERIFY(SentryStackTrace::frames(QStringLiteral(" \n")).isEmpty());
}

void TestSentryService::span_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("status");
    QTest::newRow("ok") << true << "ok";
    QTest::newRow("failed") << false << "internal_error";
}

void TestSentryService::span()
{
    QFETCH(bool, ok);
    QFETCH(QString, status);

    Harness h;
    h.sentry->init();
    h.sentry->finishSpan(std::nullopt, ok); // no span, nothing to send
    QVERIFY(h.idle());

    const std::optional<SentrySpan> span = h.sentry->startSpan();
    QVERIFY(span);
    h.clock.advanceMs(250);
    h.sentry->finishSpan(span, ok);
    QVERIFY(h.waitForResponses(1));

    const Envelope e = h.envelope(0);
    QVERIFY(e.framed);
    QCOMPARE(e.type(), QStringLiteral("transaction"));
    QCOMPARE(e.header.value(QStringLiteral("event_id")),
             e.payload.value(QStringLiteral("event_id")));
    QCOMPARE(e.payload.value(QStringLiteral("type")).toString(), QStringLiteral("transaction"));
    QCOMPARE(e.payload.value(QStringLiteral("transaction")).toString(),
             QStringLiteral("card_render"));
    QCOMPARE(msBetween(e.payload.value(QStringLiteral("start_timestamp")).toString(),
                       e.payload.value(QStringLiteral("timestamp")).toString()),
             250);
    const QJsonObject trace = e.trace();
    QVERIFY(kHex32.match(trace.value(QStringLiteral("trace_id")).toString()).hasMatch());
    QVERIFY(kHex16.match(trace.value(QStringLiteral("span_id")).toString()).hasMatch());
    QCOMPARE(trace.value(QStringLiteral("op")).toString(), QStringLiteral("card_render"));
    QCOMPARE(trace.value(QStringLiteral("description")).toString(), QStringLiteral("card_render"));
    QCOMPARE(trace.value(QStringLiteral("status")).toString(), status);
    QCOMPARE(e.payload.value(QStringLiteral("release")).toString(), h.sentry->release());

    // Outside the sample a span is still handed out, but nothing is sent for it.
    h.sentry->setTracesSampleRate(0.0);
    const std::optional<SentrySpan> unsampled = h.sentry->startSpan();
    QVERIFY(unsampled);
    h.sentry->finishSpan(unsampled, ok);
    QVERIFY(h.idle());
}

void TestSentryService::appLaunch()
{
    Harness h;
    h.sentry->init();
    h.clock.advanceMs(850);
    h.sentry->trackAppLaunch();
    QVERIFY(h.waitForRequests(2));

    const Envelope launch = h.envelope(0);
    QCOMPARE(launch.type(), QStringLiteral("transaction"));
    QCOMPARE(launch.payload.value(QStringLiteral("transaction")).toString(),
             QStringLiteral("app_launch"));
    QCOMPARE(launch.trace().value(QStringLiteral("op")).toString(), QStringLiteral("app_launch"));
    QCOMPARE(launch.trace().value(QStringLiteral("description")).toString(),
             QStringLiteral("启动耗时 850 ms -> launch_decider"));
    QCOMPARE(launch.trace().value(QStringLiteral("status")).toString(), QStringLiteral("ok"));
    QCOMPARE(msBetween(launch.payload.value(QStringLiteral("start_timestamp")).toString(),
                       launch.payload.value(QStringLiteral("timestamp")).toString()),
             850);

    const Envelope event = h.envelope(1);
    QCOMPARE(event.type(), QStringLiteral("event"));
    QCOMPARE(event.message(), QStringLiteral("app_launch 850 ms page=launch_decider"));
}

void TestSentryService::anonymousIdMadeOnce()
{
    Harness h;
    const QString firstStartMs = QString::number(h.clock.nowMs());
    h.sentry->init();
    const QString id = h.sentry->userId();
    QVERIFY2(QRegularExpression(QStringLiteral("^anon-%1-[0-9a-f]{1,6}$").arg(firstStartMs))
                 .match(id)
                 .hasMatch(),
             qPrintable(id));
    QCOMPARE(h.prefs->getString(QStringLiteral("anon_user_id")), std::optional(id));

    // A later start reads the same file afresh.
    h.clock.advance(3600);
    h.prefs = std::make_unique<PreferenceStore>(h.dir.filePath(QStringLiteral("prefs.ini")));
    std::unique_ptr<SentryService> second = h.make();
    second->setDsn(h.dsn());
    second->init();
    QCOMPARE(second->userId(), id);
    QCOMPARE(h.prefs->getString(QStringLiteral("anon_user_id")), std::optional(id));

    h.sentry = std::move(second);
    h.sentry->trackEvent(QStringLiteral("work_start"));
    QVERIFY(h.waitForRequests(1));
    QCOMPARE(h.envelope(0).payload.value("user").toObject().value("id").toString(), id);
}

void TestSentryService::packageInfoMissing()
{
    Harness h;
    h.sentry->setPackageInfo(std::nullopt);
    h.sentry->init();
    h.sentry->trackEvent(QStringLiteral("work_start"));
    QVERIFY(h.waitForRequests(1));

    const Envelope e = h.envelope(0);
    QCOMPARE(e.payload.value(QStringLiteral("release")).toString(), QStringLiteral("quillo@+"));
    QCOMPARE(e.tags().value(QStringLiteral("app_version")), QJsonValue(QString()));
    QCOMPARE(e.tags().value(QStringLiteral("app_build")), QJsonValue(QString()));
    QCOMPARE(e.message(), QStringLiteral("work_start"));
}

void TestSentryService::reportsBeforeInitDropped()
{
    Harness h;
    QVERIFY(!h.sentry->isInitialized());
    h.sentry->trackEvent(QStringLiteral("timer_start"), OrderedMap{{"type", "work"}});
    h.sentry->trackError(QStringLiteral("boom"), QString(), QStringLiteral("share_card_failed"));
    QVERIFY(!h.sentry->startSpan());
    h.sentry->trackAppLaunch();
    h.sentry->recordNavigation(QStringLiteral("push"), QStringLiteral("SettingsPage"));
    QVERIFY(h.idle());

    h.sentry->init();
    h.sentry->init(); // a second call changes nothing
    h.sentry->trackEvent(QStringLiteral("timer_end"));
    QVERIFY(h.waitForRequests(1));
    QCOMPARE(h.envelope(0).message(), QStringLiteral("timer_end"));
    QVERIFY(h.envelope(0).breadcrumbs().isEmpty());
}

void TestSentryService::nothingSentWithoutDsn_data()
{
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QtMsgType>("level");
    QTest::newRow("empty") << ""
                           << "SentryService initialized: platform=" PLATFORM " v" QUILLO_VERSION
                              "+" QUILLO_BUILD_NUMBER
                           << QtDebugMsg;
    // The log line must not carry the key.
    QTest::newRow("unreadable") << "https://" + kKey + "@"
                                << "SentryService init failed: the DSN "
                                   "is not valid"
                                << QtWarningMsg;
}

void TestSentryService::nothingSentWithoutDsn()
{
    QFETCH(QString, dsn);
    QFETCH(QString, log);
    QFETCH(QtMsgType, level);

    Harness h;
    h.sentry->setDsn(dsn);
    QTest::ignoreMessage(level, qPrintable(log));
    h.sentry->init();
    QVERIFY(h.sentry->isInitialized());
    h.sentry->trackEvent(QStringLiteral("work_start"));
    h.sentry->trackError(QStringLiteral("boom"), QString(), QStringLiteral("share_card_failed"));
    h.sentry->finishSpan(h.sentry->startSpan());
    h.sentry->trackAppLaunch();
    QVERIFY(h.idle());
    // Nothing can be sent, so connectivity is not followed (its backend is not loaded),
    // also not once the start-up releases it.
    h.sentry->startNetworkListening();
    QVERIFY(!h.sentry->listensToNetwork());
}

void TestSentryService::rateLimitPause_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("seconds");
    QTest::newRow("Retry-After") << QByteArray("Retry-After") << QByteArray("30") << 30;
    QTest::newRow("no header") << QByteArray() << QByteArray() << 60;
    QTest::newRow("rate-limit header, all categories")
        << QByteArray("X-Sentry-Rate-Limits") << QByteArray("45::organization:quota") << 45;
}

void TestSentryService::rateLimitPause()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, value);
    QFETCH(int, seconds);

    Harness h;
    auto tooMany = LoopbackHttpServer::Response::withStatus(429);
    if (!header.isEmpty())
        tooMany.headers.append({header, value});
    h.server.enqueue(tooMany);
    h.sentry->init();
    h.sentry->trackEvent(QStringLiteral("first"));
    QVERIFY(h.waitForResponses(1));

    h.clock.advance(seconds - 1);
    h.sentry->trackEvent(QStringLiteral("while limited"));
    h.sentry->finishSpan(h.sentry->startSpan());
    QVERIFY(h.idle());

    h.clock.advance(2);
    h.sentry->trackEvent(QStringLiteral("after"));
    QVERIFY(h.waitForRequests(2));
    QCOMPARE(h.envelope(1).message(), QStringLiteral("after"));
}

void TestSentryService::rateLimitPerCategory_data()
{
    QTest::addColumn<QByteArray>("limits");
    QTest::addColumn<bool>("eventSent");
    QTest::addColumn<bool>("transactionSent");
    QTest::newRow("transaction") << QByteArray("60:transaction:organization") << true << false;
    QTest::newRow("error") << QByteArray("60:error:project:quota") << false << true;
    QTest::newRow("both, longest wins")
        << QByteArray("10:error;transaction, 60:error") << false << true;
    QTest::newRow("unknown category") << QByteArray("60:attachment:key") << true << true;
}

void TestSentryService::rateLimitPerCategory()
{
    QFETCH(QByteArray, limits);
    QFETCH(bool, eventSent);
    QFETCH(bool, transactionSent);

    Harness h;
    auto ok = LoopbackHttpServer::Response::withStatus(200);
    ok.headers.append({"X-Sentry-Rate-Limits", limits});
    h.server.enqueue(ok);
    h.sentry->init();
    h.sentry->trackEvent(QStringLiteral("first"));
    QVERIFY(h.waitForResponses(1));
    h.clock.advance(30);

    const std::optional<SentrySpan> span = h.sentry->startSpan();
    h.sentry->finishSpan(span);
    QCOMPARE(!h.idle(), transactionSent);
    if (transactionSent)
        QVERIFY(h.waitForResponses(1));
    h.sentry->trackEvent(QStringLiteral("second"));
    QCOMPARE(!h.idle(), eventSent);
    if (eventSent)
        QVERIFY(h.waitForResponses(1));
    QCOMPARE(h.server.requestCount(), 1 + int(eventSent) + int(transactionSent));
}

// Anything but 2xx and 429 is thrown away without holding back later reports.
void TestSentryService::failedRequestDiscarded_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("400") << 400;
    QTest::newRow("413") << 413;
    QTest::newRow("500") << 500;
}

void TestSentryService::failedRequestDiscarded()
{
    QFETCH(int, status);

    Harness h;
    h.server.enqueue(LoopbackHttpServer::Response::withStatus(status));
    h.sentry->init();
    h.sentry->trackEvent(QStringLiteral("first"));
    QVERIFY(h.waitForResponses(1));
    QVERIFY(h.idle()); // no retry
    h.sentry->trackEvent(QStringLiteral("second"));
    QVERIFY(h.waitForRequests(2));
    QCOMPARE(h.envelope(1).message(), QStringLiteral("second"));
}

// One request at a time; behind it a bounded queue that drops the oldest.
void TestSentryService::boundedQueue()
{
    Harness h;
    h.server.enqueue(LoopbackHttpServer::Response::withStatus(200));
    h.server.enqueue(LoopbackHttpServer::Response::withStatus(200));
    h.sentry->init();
    const int extra = 5;
    for (int i = 0; i <= SentryTransport::kQueueCapacity + extra; ++i)
        h.sentry->trackEvent(QStringLiteral("e%1").arg(i));
    QVERIFY(h.sentry->transport()->isBusy());
    QCOMPARE(h.sentry->transport()->queuedCount(), SentryTransport::kQueueCapacity);

    QVERIFY(h.waitForRequests(2));
    QCOMPARE(h.envelope(0).message(), QStringLiteral("e0"));
    QCOMPARE(h.envelope(1).message(), QStringLiteral("e%1").arg(1 + extra));
}

void TestSentryService::deadServer()
{
    Harness h;
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    h.sentry->setDsn(QStringLiteral("http://%1@127.0.0.1:%2/42").arg(kKey).arg(port));
    h.sentry->init();

    QSignalSpy finished(h.sentry->transport(), &SentryTransport::requestFinished);
    h.sentry->trackEvent(QStringLiteral("first"));
    h.sentry->trackError(QStringLiteral("boom"), QString(), QStringLiteral("share_card_failed"));
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toInt(), 0);
    if (finished.count() < 2)
        QVERIFY(finished.wait(5000));
    QVERIFY(h.idle());

    // Still usable afterwards.
    h.sentry->trackEvent(QStringLiteral("later"));
    QVERIFY(!h.idle());
    QVERIFY(h.waitForResponses(1));
}

void TestSentryService::mapNetwork_data()
{
    QTest::addColumn<QList<Kind>>("kinds");
    QTest::addColumn<QString>("tag");
    QTest::newRow("wifi") << QList<Kind>{Kind::Wifi} << "wifi";
    QTest::newRow("wifi and vpn") << QList<Kind>{Kind::Vpn, Kind::Wifi} << "wifi";
    QTest::newRow("ethernet over vpn") << QList<Kind>{Kind::Vpn, Kind::Ethernet} << "ethernet";
    QTest::newRow("vpn") << QList<Kind>{Kind::Mobile, Kind::Vpn} << "vpn";
    QTest::newRow("mobile") << QList<Kind>{Kind::Bluetooth, Kind::Mobile} << "cellular";
    QTest::newRow("bluetooth") << QList<Kind>{Kind::Bluetooth} << "bluetooth";
    QTest::newRow("none") << QList<Kind>{Kind::None} << "none";
    QTest::newRow("other") << QList<Kind>{Kind::Other} << "unknown";
    QTest::newRow("empty") << QList<Kind>{} << "unknown";
}

void TestSentryService::mapNetwork()
{
    QFETCH(QList<Kind>, kinds);
    QFETCH(QString, tag);
    QCOMPARE(SentryService::mapNetwork(kinds), tag);
}

QTEST_GUILESS_MAIN(TestSentryService)
#include "tst_sentryservice.moc"
