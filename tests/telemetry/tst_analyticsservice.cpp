#include "core/ManualClock.h"
#include "storage/PreferenceStore.h"
#include "support/LoopbackHttpServer.h"
#include "telemetry/AnalyticsService.h"
#include "telemetry/SentryService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The message of the event in one envelope (header line, item header line, payload).
QString messageOf(const QByteArray &envelope)
{
    const QJsonObject payload = QJsonDocument::fromJson(envelope.split('\n').value(2)).object();
    return payload.value(QStringLiteral("message"))
        .toObject()
        .value(QStringLiteral("formatted"))
        .toString();
}
} // namespace

class TestAnalyticsService : public QObject {
    Q_OBJECT
private slots:
    void eventsCarryTheirData();
    void forwardsToSharedInstance();
};

// An event's data goes out in the order it was given.
void TestAnalyticsService::eventsCarryTheirData()
{
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("prefs.ini")));
    ManualClock clock;
    QNetworkAccessManager network;
    LoopbackHttpServer server;
    SentryService sentry(&prefs, &clock, &network);
    sentry.setDsn(QStringLiteral("http://key@127.0.0.1:%1/1").arg(server.baseUrl().port()));
    sentry.init();
    AnalyticsService analytics(&sentry);

    analytics.track(QStringLiteral("share_card"), OrderedMap{{QStringLiteral("ok"), false}});
    analytics.track(QStringLiteral("config_saved"), OrderedMap{{QStringLiteral("workHours"), 8},
                                                               {QStringLiteral("salary"), 12000.5},
                                                               {QStringLiteral("workDays"), 22}});
    analytics.track(QStringLiteral("work_start"));

    while (server.requestCount() < 3) {
        QSignalSpy spy(&server, &LoopbackHttpServer::requestReceived);
        QVERIFY(spy.wait(5000));
    }
    QCOMPARE(messageOf(server.requests().at(0).body), QStringLiteral("share_card ok=false"));
    QCOMPARE(messageOf(server.requests().at(1).body),
             QStringLiteral("config_saved workHours=8 salary=12000.5 workDays=22"));
    QCOMPARE(messageOf(server.requests().at(2).body), QStringLiteral("work_start"));
}

void TestAnalyticsService::forwardsToSharedInstance()
{
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("prefs.ini")));
    ManualClock clock;
    QNetworkAccessManager network;
    LoopbackHttpServer server;
    SentryService sentry(&prefs, &clock, &network);
    sentry.setDsn(QStringLiteral("http://key@127.0.0.1:%1/1").arg(server.baseUrl().port()));
    sentry.init();

    AnalyticsService unwired(nullptr);
    unwired.track(QStringLiteral("dropped")); // no service at all: nothing happens
    AnalyticsService analytics(&sentry);
    analytics.track(QStringLiteral("view_work_records"));

    QSignalSpy spy(&server, &LoopbackHttpServer::requestReceived);
    QVERIFY(spy.wait(5000));
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(messageOf(server.lastRequest().body), QStringLiteral("view_work_records"));
}

QTEST_GUILESS_MAIN(TestAnalyticsService)
#include "tst_analyticsservice.moc"
