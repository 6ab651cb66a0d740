#pragma once

#include "core/OrderedMap.h"
#include "telemetry/SentrySpan.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class Clock;
class PreferenceStore;
class QNetworkAccessManager;
class SentryTransport;

// Error tracking and performance client (a small envelope client of our own).
// Every report is dropped until init(); with no DSN reports are built and dropped.
// Nothing here throws or blocks: sending is asynchronous and failures are swallowed.
class SentryService : public QObject {
    Q_OBJECT
public:
    // What the connectivity report may name.
    enum class NetworkKind { Wifi, Ethernet, Vpn, Mobile, Bluetooth, None, Other };
    Q_ENUM(NetworkKind)

    // The application's version and build number.
    struct PackageInfo {
        QString version;
        QString build;
    };

    static constexpr int kMaxBreadcrumbs = 100;
    static constexpr double kTracesSampleRate = 0.2;

    SentryService(PreferenceStore *prefs, Clock *clock, QNetworkAccessManager *network = nullptr,
                  QObject *parent = nullptr);
    ~SentryService() override;

    // Settings read by init(); each has a default from the build and the environment.
    // The DSN: QUILLO_SENTRY_DSN when set (even empty), else the build's default.
    void setDsn(const QString &dsn);
    // nullopt: the package information cannot be read.
    void setPackageInfo(const std::optional<PackageInfo> &info);
    void setTracesSampleRate(double rate);

    void init();
    [[nodiscard]] bool isInitialized() const;
    // Until startNetworkListening(), init() leaves the connectivity backend unloaded: loading
    // it costs a plug-in and a system-bus round trip that the first frame need not wait for.
    void holdNetworkListening() { m_networkHeld = true; }
    // Connectivity is followed (for the "network" tag) only once an address is set.
    [[nodiscard]] bool listensToNetwork() const { return m_listeningNetwork; }
    void startNetworkListening();
    // Until saveUserId(), a new anonymous id made by init() is kept in memory only: the
    // preferences are not written before the ledger has loaded.
    void holdUserIdSave() { m_userIdSaveHeld = true; }
    void saveUserId();
    void trackEvent(const QString &name, const std::optional<OrderedMap> &data = std::nullopt);
    // A caught error; stackTrace may be empty. context becomes the "error_context" tag.
    void trackError(const QString &error, const QString &stackTrace, const QString &context,
                    const std::optional<OrderedMap> &data = std::nullopt);
    // A "card_render" span; nullopt while not initialised.
    [[nodiscard]] std::optional<SentrySpan> startSpan();
    void finishSpan(const std::optional<SentrySpan> &span, bool ok = true);
    // Called once after the first frame of the launch screen.
    Q_INVOKABLE void trackAppLaunch();
    // The navigation observer: the view layer calls it on every push and pop of a page.
    Q_INVOKABLE void recordNavigation(const QString &action, const QString &page);

    // A connectivity change: the kinds the system reports.
    void updateNetwork(const QList<NetworkKind> &kinds);
    // First matching rule: wifi, ethernet, vpn, cellular, bluetooth, none; else unknown.
    [[nodiscard]] static QString mapNetwork(const QList<NetworkKind> &kinds);
    // key=value for each entry in order, joined by spaces.
    [[nodiscard]] static QString flat(const OrderedMap &data);

    [[nodiscard]] QString platform() const { return m_platform; }
    [[nodiscard]] QString appVersion() const { return m_appVersion; }
    [[nodiscard]] QString network() const { return m_network; }
    [[nodiscard]] QString userId() const { return m_userId; }
    [[nodiscard]] QString release() const;
    [[nodiscard]] SentryTransport *transport() const { return m_transport; }

private:
    void listenNetwork();
    void addBreadcrumb(const QString &type, const QString &category, const QString &message,
                       const QJsonObject &data);
    [[nodiscard]] QString newAnonymousId() const;
    [[nodiscard]] QString timestamp(qint64 ms) const;
    // The fields every event and transaction shares.
    [[nodiscard]] QJsonObject baseEvent(const QString &eventId, const QString &level) const;
    void captureMessage(const QString &message, const QString &level);
    void sendTransaction(const SentrySpan &span, qint64 endMs, const QString &status);
    void send(const QString &eventId, const QString &itemType, const QJsonObject &payload);
    [[nodiscard]] bool sampleTrace() const;

    PreferenceStore *m_prefs;
    Clock *m_clock;
    SentryTransport *m_transport;

    std::optional<QString> m_dsnOverride;
    std::optional<PackageInfo> m_packageInfo;
    double m_tracesSampleRate = kTracesSampleRate;

    QString m_platform = QStringLiteral("unknown");
    QString m_appVersion;
    QString m_appBuild;
    QString m_network = QStringLiteral("unknown");
    QString m_userId;
    bool m_initialized = false;
    bool m_listeningNetwork = false;
    bool m_networkHeld = false;
    bool m_userIdSaveHeld = false;
    bool m_userIdUnsaved = false;
    qint64 m_initStartMs = 0;
    QList<QJsonObject> m_breadcrumbs;
};
