/*
 * Turns events, errors, timed spans and navigation steps into Sentry JSON and hands them to the
 * transport as envelopes. init() must run first: it fixes the version, user id and address, and
 * until then the tracking calls return without effect. Afterwards each event starts from
 * baseEvent(), which adds the shared tags, the current network and the breadcrumbs gathered so
 * far, and leaves through send(). The tracking calls swallow exceptions, so a reporting failure
 * does not reach the caller. Saving the user id and listening to the network can be held back and
 * released later.
 */
#include "telemetry/SentryService.h"

#include "core/Clock.h"
#include "core/Logging.h"
#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"
#include "telemetry/SentryDsn.h"
#include "telemetry/SentryEnvelope.h"
#include "telemetry/SentryStackTrace.h"
#include "telemetry/SentryTransport.h"

#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QRandomGenerator>
#include <QUuid>

#include <exception>

namespace {

const QString kLaunchPage = QStringLiteral("launch_decider");

QString buildPlatform()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QStringLiteral("unknown");
#endif
}

QString newEventId()
{
    return QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128));
}

// QJsonObject keeps its keys sorted, so the map's order is lost here; flat() keeps it.
QJsonObject toJson(const OrderedMap &data)
{
    QJsonObject out;
    for (const auto &[key, value] : data)
        out.insert(key, QJsonValue::fromVariant(value));
    return out;
}

// Text of one value for flat(). Lists are written by recursion, so ["a", [1, 2]] becomes [a, [1,
// 2]], and a null shows as the word null instead of vanishing.
QString textForm(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.userType() == QMetaType::QStringList || value.userType() == QMetaType::QVariantList) {
        QStringList parts;
        for (const QVariant &item : value.toList())
            parts << textForm(item);
        return u'[' + parts.join(QStringLiteral(", ")) + u']';
    }
    return value.toString();
}

QList<SentryService::NetworkKind> currentKinds(const QNetworkInformation *info)
{
    using Kind = SentryService::NetworkKind;
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return {Kind::None};
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi:
        return {Kind::Wifi};
    case QNetworkInformation::TransportMedium::Ethernet:
        return {Kind::Ethernet};
    case QNetworkInformation::TransportMedium::Cellular:
        return {Kind::Mobile};
    case QNetworkInformation::TransportMedium::Bluetooth:
        return {Kind::Bluetooth};
    // An unknown medium gives an empty list, which mapNetwork() turns into "unknown".
    default:
        return {};
    }
}

QString lifecycleState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return QStringLiteral("resumed");
    case Qt::ApplicationInactive:
        return QStringLiteral("inactive");
    case Qt::ApplicationHidden:
        return QStringLiteral("hidden");
    case Qt::ApplicationSuspended:
        return QStringLiteral("suspended");
    }
    return QStringLiteral("unknown");
}
} // namespace

SentryService::SentryService(PreferenceStore *prefs, Clock *clock, QNetworkAccessManager *network,
                             QObject *parent)
    : QObject(parent), m_prefs(prefs), m_clock(clock),
      m_packageInfo(
          PackageInfo{QStringLiteral(QUILLO_VERSION), QStringLiteral(QUILLO_BUILD_NUMBER)})
{
    if (!network)
        network = new QNetworkAccessManager(this);
    m_transport = new SentryTransport(network, clock, this);
}

SentryService::~SentryService()
{
    // Before the network manager (a child too) takes its replies with it.
    delete m_transport;
    m_transport = nullptr;
}

// init() reads the override once, so it has to be set before. An empty string counts as an
// override too and leaves the service without an address, whatever the environment or the build
// says.
void SentryService::setDsn(const QString &dsn)
{
    m_dsnOverride = dsn;
}

void SentryService::setPackageInfo(const std::optional<PackageInfo> &info)
{
    m_packageInfo = info;
}

void SentryService::setTracesSampleRate(double rate)
{
    m_tracesSampleRate = rate;
}

// Runs once. m_initialized is set before the steps that can fail, so after a bad DSN or an
// exception the tracking calls still run and init() is not repeated. It also implies a clock,
// which is why the tracking calls use m_clock unchecked.
void SentryService::init()
{
    if (m_initialized || !m_clock)
        return;
    m_initialized = true;
    m_initStartMs = m_clock->nowMs();
    m_platform = buildPlatform();
    if (m_packageInfo) {
        m_appVersion = m_packageInfo->version;
        m_appBuild = m_packageInfo->build;
    }

    try {
        // No store, no stored value and an empty one are treated alike: a new id is made. While
        // saving is held, the id lives only in memory until saveUserId().
        m_userId = m_prefs ? m_prefs->getString(PreferenceKeys::anonUserId).value_or(QString())
                           : QString();
        if (m_userId.isEmpty()) {
            m_userId = newAnonymousId();
            m_userIdUnsaved = true;
            if (!m_userIdSaveHeld)
                saveUserId();
        }
        // Under a plain QCoreApplication the cast gives null and no lifecycle breadcrumbs are
        // recorded.
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            connect(app, &QGuiApplication::applicationStateChanged, this,
                    [this](Qt::ApplicationState state) {
                        addBreadcrumb(QStringLiteral("navigation"), QStringLiteral("app.lifecycle"),
                                      QString(),
                                      {{QStringLiteral("state"), lifecycleState(state)}});
                    });
        }

        m_transport->setClient(QStringLiteral("quillo/") +
                               (m_appVersion.isEmpty() ? QStringLiteral("0") : m_appVersion));
        // The override wins, then the environment variable, then the built-in default. A variable
        // that is set but empty still beats the default and so leaves no address.
        const QString dsnText = m_dsnOverride ? *m_dsnOverride
                                : qEnvironmentVariableIsSet("QUILLO_SENTRY_DSN")
                                    ? qEnvironmentVariable("QUILLO_SENTRY_DSN")
                                    : QStringLiteral(QUILLO_DEFAULT_SENTRY_DSN);
        if (!dsnText.trimmed().isEmpty()) {
            const std::optional<SentryDsn> dsn = SentryDsn::parse(dsnText);
            if (!dsn) {
                // The text itself holds the key: never print it.
                qCWarning(lcTelemetry).noquote()
                    << "SentryService init failed: the DSN is not valid";
                return;
            }
            m_transport->setDsn(dsn);
        }
        // Has to follow setDsn(), since listenNetwork() gives up when the transport has no
        // address.
        if (!m_networkHeld)
            listenNetwork();
        qCDebug(lcTelemetry).noquote() << "SentryService initialized: platform=" + m_platform +
                                              " v" + m_appVersion + "+" + m_appBuild;
    } catch (const std::exception &e) {
        qCWarning(lcTelemetry).noquote()
            << "SentryService init failed: " + QString::fromLocal8Bit(e.what());
    } catch (...) {
        qCWarning(lcTelemetry).noquote() << "SentryService init failed: unknown error";
    }
}

// Lifts the hold and writes an id made by init(). Called ahead of init(), it leaves the saving to
// init(). A failed write keeps m_userIdUnsaved set, so calling again retries.
void SentryService::saveUserId()
{
    m_userIdSaveHeld = false;
    if (m_userIdUnsaved && m_prefs && m_prefs->setString(PreferenceKeys::anonUserId, m_userId))
        m_userIdUnsaved = false;
}

bool SentryService::isInitialized() const
{
    return m_initialized;
}

void SentryService::trackEvent(const QString &name, const std::optional<OrderedMap> &data)
{
    if (!m_initialized)
        return;
    try {
        const bool hasData = data && !data->isEmpty();
        // With data the message reads like "save a=1 b=x"; a missing and an empty map both give
        // the bare name.
        captureMessage(hasData ? name + u' ' + flat(*data) : name, QStringLiteral("info"));
        // Added after the capture, so the event does not list itself; later events carry it as
        // history.
        addBreadcrumb(QStringLiteral("default"), QStringLiteral("event"), name,
                      data ? toJson(*data) : QJsonObject());
    } catch (...) {
    }
}

void SentryService::trackError(const QString &error, const QString &stackTrace,
                               const QString &context, const std::optional<OrderedMap> &data)
{
    if (!m_initialized)
        return;
    try {
        const QString eventId = newEventId();
        QJsonObject event = baseEvent(eventId, QStringLiteral("error"));
        // toObject() returns a copy, so the extended tags must be put back into the event.
        QJsonObject tags = event.value(QStringLiteral("tags")).toObject();
        tags.insert(QStringLiteral("error_context"), context);
        event.insert(QStringLiteral("tags"), tags);

        QJsonObject exception{{QStringLiteral("type"), QStringLiteral("Error")},
                              {QStringLiteral("value"), error},
                              {QStringLiteral("mechanism"),
                               QJsonObject{{QStringLiteral("type"), QStringLiteral("generic")},
                                           {QStringLiteral("handled"), true}}}};
        const QJsonArray frames = SentryStackTrace::frames(stackTrace);
        if (!frames.isEmpty())
            exception.insert(QStringLiteral("stacktrace"),
                             QJsonObject{{QStringLiteral("frames"), frames}});
        event.insert(QStringLiteral("exception"),
                     QJsonObject{{QStringLiteral("values"), QJsonArray{exception}}});
        if (data && !data->isEmpty())
            event.insert(QStringLiteral("contexts"),
                         QJsonObject{{QStringLiteral("error_data"), toJson(*data)}});
        send(eventId, QStringLiteral("event"), event);
    } catch (...) {
    }
}

// Starts a span with one fixed name for all three of its text arguments. The sampling draw is made
// here and handed to the span, so finishSpan() does not draw again. The result is empty before
// init() or on failure, and finishSpan() accepts that.
std::optional<SentrySpan> SentryService::startSpan()
{
    if (!m_initialized)
        return std::nullopt;
    try {
        const QString name = QStringLiteral("card_render");
        return SentrySpan(name, name, name, m_clock->nowMs(), sampleTrace());
    } catch (...) {
        return std::nullopt;
    }
}

// Sends the span as a transaction ending now. The span is not marked as finished, so each call
// with a sampled one sends another; call it once per span.
void SentryService::finishSpan(const std::optional<SentrySpan> &span, bool ok)
{
    if (!span || !m_initialized)
        return;
    try {
        sendTransaction(*span, m_clock->nowMs(),
                        ok ? QStringLiteral("ok") : QStringLiteral("internal_error"));
    } catch (...) {
    }
}

void SentryService::trackAppLaunch()
{
    if (!m_initialized)
        return;
    try {
        // One reading of the clock serves both reports: with init() at 1000 and now 1850, the text
        // says 850 ms and the transaction ends at 1850.
        const qint64 nowMs = m_clock->nowMs();
        const QString ms = QString::number(nowMs - m_initStartMs);
        const QString name = QStringLiteral("app_launch");
        // The span covers the launch itself, so its duration is the figure.
        const SentrySpan span(
            name, name, QStringLiteral("启动耗时 ") + ms + QStringLiteral(" ms -> ") + kLaunchPage,
            m_initStartMs, sampleTrace());
        sendTransaction(span, nowMs, QStringLiteral("ok"));
        // Not subject to trace sampling, so the launch time is reported even when the span was
        // dropped.
        captureMessage(name + u' ' + ms + QStringLiteral(" ms page=") + kLaunchPage,
                       QStringLiteral("info"));
    } catch (...) {
    }
}

// Leaves a breadcrumb only; it goes out with the next message or error, as transactions carry
// none.
void SentryService::recordNavigation(const QString &action, const QString &page)
{
    if (!m_initialized)
        return;
    try {
        addBreadcrumb(QStringLiteral("navigation"), QStringLiteral("navigation"),
                      action + u' ' + page,
                      {{QStringLiteral("state"), action}, {QStringLiteral("page"), page}});
    } catch (...) {
    }
}

void SentryService::updateNetwork(const QList<NetworkKind> &kinds)
{
    m_network = mapNetwork(kinds);
}

QString SentryService::mapNetwork(const QList<NetworkKind> &kinds)
{
    // Listed by priority, and the first rule that matches wins: Wifi with Vpn gives "wifi", Vpn
    // with Mobile gives "vpn", and None counts only when no other kind is present. An empty list
    // matches no rule.
    static const QList<std::pair<NetworkKind, QString>> rules{
        {NetworkKind::Wifi, QStringLiteral("wifi")},
        {NetworkKind::Ethernet, QStringLiteral("ethernet")},
        {NetworkKind::Vpn, QStringLiteral("vpn")},
        {NetworkKind::Mobile, QStringLiteral("cellular")},
        {NetworkKind::Bluetooth, QStringLiteral("bluetooth")},
        {NetworkKind::None, QStringLiteral("none")}};
    for (const auto &[kind, tag] : rules) {
        if (kinds.contains(kind))
            return tag;
    }
    return QStringLiteral("unknown");
}

QString SentryService::flat(const OrderedMap &data)
{
    try {
        QStringList parts;
        for (const auto &[key, value] : data)
            parts << key + u'=' + textForm(value);
        return parts.join(u' ');
    } catch (...) {
        return QString();
    }
}

QString SentryService::release() const
{
    return QStringLiteral("quillo@") + m_appVersion + u'+' + m_appBuild;
}

// Lifts the hold on network listening. Before init() that is all, and init() then starts listening
// itself; afterwards listening starts here.
void SentryService::startNetworkListening()
{
    m_networkHeld = false;
    if (m_initialized)
        listenNetwork();
}

void SentryService::listenNetwork()
{
    // Without an address nothing is sent, so the connection tags are of no use: the
    // connectivity backend (GLib/GIO and a thread of its own) is not loaded then.
    if (m_listeningNetwork || !m_transport->hasDsn())
        return;
    // Set before the backend is loaded, so a failed load is not tried again.
    m_listeningNetwork = true;
    // A backend loaded already is reused; otherwise the default is tried, then one that can at
    // least tell reachability.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCWarning(lcTelemetry).noquote() << "network listener failed: no connectivity backend";
        return;
    }
    const QNetworkInformation *info = QNetworkInformation::instance();
    const auto refresh = [this, info] { updateNetwork(currentKinds(info)); };
    connect(info, &QNetworkInformation::reachabilityChanged, this, refresh);
    connect(info, &QNetworkInformation::transportMediumChanged, this, refresh);
    // The signals tell of changes only, so the present state is read once here.
    refresh();
}

// Adds a step to the history that baseEvent() copies into events. It reads the clock, so it must
// not run before init().
void SentryService::addBreadcrumb(const QString &type, const QString &category,
                                  const QString &message, const QJsonObject &data)
{
    QJsonObject crumb{{QStringLiteral("timestamp"), timestamp(m_clock->nowMs())},
                      {QStringLiteral("type"), type},
                      {QStringLiteral("category"), category},
                      {QStringLiteral("level"), QStringLiteral("info")}};
    if (!message.isEmpty())
        crumb.insert(QStringLiteral("message"), message);
    if (!data.isEmpty())
        crumb.insert(QStringLiteral("data"), data);
    // Room is made by dropping the oldest first, so the newest steps are the ones kept.
    while (m_breadcrumbs.size() >= kMaxBreadcrumbs)
        m_breadcrumbs.removeFirst();
    m_breadcrumbs.append(crumb);
}

QString SentryService::newAnonymousId() const
{
    // bounded() excludes its limit, so the number is 0 to 0xFFFFFE. At 1000 ms with 255 drawn the
    // id is anon-1000-ff; the hex part is not padded.
    const quint32 random = QRandomGenerator::global()->bounded(quint32(0xFFFFFF));
    return QStringLiteral("anon-") + QString::number(m_clock->nowMs()) + u'-' +
           QString::number(random, 16);
}

// UTC with milliseconds and a closing Z: 0 gives 1970-01-01T00:00:00.000Z.
QString SentryService::timestamp(qint64 ms) const
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

// Fields shared by events and transactions, as they stand at this moment. An empty level leaves
// the key out, which sendTransaction() uses.
QJsonObject SentryService::baseEvent(const QString &eventId, const QString &level) const
{
    QJsonObject event{
        {QStringLiteral("event_id"), eventId},
        {QStringLiteral("timestamp"), timestamp(m_clock->nowMs())},
        {QStringLiteral("platform"), QStringLiteral("native")},
        {QStringLiteral("release"), release()},
        {QStringLiteral("environment"), QStringLiteral("production")},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), m_userId}}},
        {QStringLiteral("tags"), QJsonObject{{QStringLiteral("platform"), m_platform},
                                             {QStringLiteral("app_version"), m_appVersion},
                                             {QStringLiteral("app_build"), m_appBuild},
                                             {QStringLiteral("network"), m_network}}}};
    if (!level.isEmpty())
        event.insert(QStringLiteral("level"), level);
    // Copied, not consumed: the same breadcrumbs go out again with the next event until newer ones
    // push them out.
    if (!m_breadcrumbs.isEmpty()) {
        QJsonArray values;
        for (const QJsonObject &crumb : m_breadcrumbs)
            values.append(crumb);
        event.insert(QStringLiteral("breadcrumbs"),
                     QJsonObject{{QStringLiteral("values"), values}});
    }
    return event;
}

void SentryService::captureMessage(const QString &message, const QString &level)
{
    const QString eventId = newEventId();
    QJsonObject event = baseEvent(eventId, level);
    event.insert(QStringLiteral("message"), QJsonObject{{QStringLiteral("formatted"), message}});
    send(eventId, QStringLiteral("event"), event);
}

void SentryService::sendTransaction(const SentrySpan &span, qint64 endMs, const QString &status)
{
    if (!span.isSampled())
        return;
    const QString eventId = newEventId();
    QJsonObject event = baseEvent(eventId, QString());
    event.remove(QStringLiteral("breadcrumbs"));
    // Replaces the time set by baseEvent() with the span's end. If the clock was set back, say
    // start 5000 and end 4800, the end becomes 5000 and the duration 0.
    event.insert(QStringLiteral("timestamp"), timestamp(std::max(endMs, span.startMs())));
    event.insert(QStringLiteral("type"), QStringLiteral("transaction"));
    event.insert(QStringLiteral("transaction"), span.name());
    event.insert(QStringLiteral("transaction_info"),
                 QJsonObject{{QStringLiteral("source"), QStringLiteral("custom")}});
    event.insert(QStringLiteral("start_timestamp"), timestamp(span.startMs()));
    event.insert(QStringLiteral("spans"), QJsonArray());
    event.insert(QStringLiteral("contexts"),
                 QJsonObject{{QStringLiteral("trace"),
                              QJsonObject{{QStringLiteral("trace_id"), span.traceId()},
                                          {QStringLiteral("span_id"), span.spanId()},
                                          {QStringLiteral("op"), span.op()},
                                          {QStringLiteral("status"), status},
                                          {QStringLiteral("description"), span.description()}}}});
    send(eventId, QStringLiteral("transaction"), event);
}

// The payload becomes bytes here, so later changes to tags or breadcrumbs do not touch an envelope
// already handed over.
void SentryService::send(const QString &eventId, const QString &itemType,
                         const QJsonObject &payload)
{
    m_transport->send(
        SentryEnvelope(eventId, itemType, QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

bool SentryService::sampleTrace() const
{
    if (m_tracesSampleRate >= 1.0)
        return true;
    if (m_tracesSampleRate <= 0.0)
        return false;
    // generateDouble() is at least 0 and below 1, so a rate of 0.25 passes about one trace in
    // four.
    return QRandomGenerator::global()->generateDouble() < m_tracesSampleRate;
}
