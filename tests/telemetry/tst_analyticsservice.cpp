#include "core/ManualClock.h"
#include "storage/PreferenceStore.h"
#include "support/LoopbackHttpServer.h"
#include "telemetry/AnalyticsService.h"
#include "telemetry/SentryService.h"

#include <QJSEngine>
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
    void privacyAnswer_data();
    void privacyAnswer();
    void declinedConsentStillReports();
    void forwardsToSharedInstance();
};

void TestAnalyticsService::privacyAnswer_data()
{
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("never asked") << std::optional<bool>() << false << false;
    QTest::newRow("agreed") << std::optional(true) << true << true;
    QTest::newRow("declined") << std::optional(false) << true << false;
}

void TestAnalyticsService::privacyAnswer()
{
    QFETCH(std::optional<bool>, answer);
    QFETCH(bool, asked);
    QFETCH(bool, accepted);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.ini"));
    {
        PreferenceStore prefs(path);
        AnalyticsService analytics(&prefs, nullptr);
        if (answer)
            analytics.setPrivacyResult(*answer);
    }
    PreferenceStore prefs(path); // read back from the file
    AnalyticsService analytics(&prefs, nullptr);
    QCOMPARE(analytics.privacyAsked(), asked);
    QCOMPARE(analytics.privacyAccepted(), accepted);
    QVERIFY(!AnalyticsService::consentApplies());
}

// The answer is kept, but reports go out either way; views pass plain objects in order.
void TestAnalyticsService::declinedConsentStillReports()
{
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("prefs.ini")));
    ManualClock clock;
    QNetworkAccessManager network;
    LoopbackHttpServer server;
    SentryService sentry(&prefs, &clock, &network);
    sentry.setDsn(QStringLiteral("http://key@127.0.0.1:%1/1").arg(server.baseUrl().port()));
    sentry.init();
    AnalyticsService analytics(&prefs, &sentry);
    analytics.setPrivacyResult(false);

    analytics.track(QStringLiteral("share_card"), OrderedMap{{QStringLiteral("ok"), false}});
    QJSEngine engine;
    QJSEngine::setObjectOwnership(&analytics, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("analytics"), engine.newQObject(&analytics));
    const QJSValue result = engine.evaluate(QStringLiteral(
        "analytics.trackFromView('config_saved', {workHours: 8, salary: 12000.5, workDays: 22});"
        "analytics.trackFromView('work_start');"));
    QVERIFY2(!result.isError(), qPrintable(result.toString()));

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

    AnalyticsService unwired(&prefs, nullptr);
    unwired.track(QStringLiteral("dropped")); // no service at all: nothing happens
    AnalyticsService analytics(&prefs, &sentry);
    analytics.track(QStringLiteral("view_work_records"));

    QSignalSpy spy(&server, &LoopbackHttpServer::requestReceived);
    QVERIFY(spy.wait(5000));
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(messageOf(server.lastRequest().body), QStringLiteral("view_work_records"));
}

QTEST_GUILESS_MAIN(TestAnalyticsService)
#include "tst_analyticsservice.moc"
