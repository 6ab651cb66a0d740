/*
 * Posts envelopes one at a time: send() queues, pump() starts a request when none is running, and
 * onFinished() frees the slot and pumps again. m_inFlight is the shared state that keeps requests
 * from overlapping. Rate limits are updated from each HTTP answer and checked twice, on queueing
 * and again before posting.
 */
#include "telemetry/SentryTransport.h"

#include "core/Clock.h"
#include "core/Logging.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int kTransferTimeoutMs = 30'000;
}

SentryTransport::SentryTransport(QNetworkAccessManager *network, Clock *clock, QObject *parent)
    : QObject(parent), m_network(network), m_clock(clock)
{}

SentryTransport::~SentryTransport()
{
    if (m_inFlight) {
        // abort() emits finished at once, so the connection is cut first; otherwise onFinished()
        // would run and pump() could post again during destruction.
        m_inFlight->disconnect(this);
        m_inFlight->abort();
        m_inFlight->deleteLater();
    }
}

void SentryTransport::setDsn(const std::optional<SentryDsn> &dsn)
{
    m_dsn = dsn;
}

void SentryTransport::setClient(const QString &client)
{
    m_client = client;
}

void SentryTransport::send(const SentryEnvelope &envelope)
{
    if (!m_dsn || !m_network || !m_clock)
        return;
    if (m_limits.isLimited(envelope.category(), m_clock->nowMs()))
        return;
    // With 30 waiting, the oldest makes room for the new one; the envelope in flight is not
    // counted.
    while (m_queue.size() >= kQueueCapacity)
        m_queue.dequeue();
    m_queue.enqueue(envelope);
    pump();
}

void SentryTransport::pump()
{
    while (!m_inFlight && !m_queue.isEmpty()) {
        const SentryEnvelope envelope = m_queue.dequeue();
        const QDateTime now = m_clock->now();
        // A limit may have started while the envelope waited.
        if (m_limits.isLimited(envelope.category(), now.toMSecsSinceEpoch()))
            continue;

        QNetworkRequest request(m_dsn->envelopeUrl());
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-sentry-envelope"));
        request.setHeader(QNetworkRequest::UserAgentHeader, m_client);
        request.setRawHeader(QByteArrayLiteral("X-Sentry-Auth"), m_dsn->authHeader(m_client));
        // Without a timeout, a stalled request would keep m_inFlight set and hold up the whole
        // queue.
        request.setTransferTimeout(kTransferTimeoutMs);
        const QString sentAt = now.toUTC().toString(Qt::ISODateWithMs);
        QNetworkReply *reply = m_network->post(request, envelope.serialize(m_dsn->text(), sentAt));
        if (!reply)
            continue;
        m_inFlight = reply;
        connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
    }
}

void SentryTransport::onFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply == m_inFlight)
        m_inFlight = nullptr;
    // With no HTTP answer the attribute is invalid and toInt() gives 0, which leaves the limits as
    // they are.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status > 0) {
        m_limits.update(status, reply->rawHeader(QByteArrayLiteral("X-Sentry-Rate-Limits")),
                        reply->rawHeader(QByteArrayLiteral("Retry-After")), m_clock->nowMs());
    }
    if (status == 413)
        qCWarning(lcTelemetry).noquote() << "sentry envelope rejected: too large";
    emit requestFinished(status);
    pump();
}
