#pragma once

#include "telemetry/SentryDsn.h"
#include "telemetry/SentryEnvelope.h"
#include "telemetry/SentryRateLimits.h"

#include <QObject>
#include <QQueue>

#include <optional>

class Clock;
class QNetworkAccessManager;
class QNetworkReply;

// Sends envelopes one at a time from a small queue. Never blocks and never throws:
// with no DSN, while rate-limited, or when the queue is full (oldest first) data is dropped;
// a failed request (network error, 4xx, 5xx) is dropped without retry.
class SentryTransport : public QObject {
    Q_OBJECT
public:
    static constexpr int kQueueCapacity = 30;

    SentryTransport(QNetworkAccessManager *network, Clock *clock, QObject *parent = nullptr);
    ~SentryTransport() override;

    void setDsn(const std::optional<SentryDsn> &dsn);
    [[nodiscard]] bool hasDsn() const { return m_dsn.has_value(); }
    // "name/version", for the auth header and the User-Agent.
    void setClient(const QString &client);

    void send(const SentryEnvelope &envelope);

    [[nodiscard]] const SentryRateLimits &rateLimits() const { return m_limits; }
    [[nodiscard]] int queuedCount() const { return static_cast<int>(m_queue.size()); }
    [[nodiscard]] bool isBusy() const { return m_inFlight != nullptr; }

signals:
    // A request ended; status is the HTTP status, 0 for a network error.
    void requestFinished(int status);

private:
    void pump();
    void onFinished(QNetworkReply *reply);

    QNetworkAccessManager *m_network;
    Clock *m_clock;
    std::optional<SentryDsn> m_dsn;
    QString m_client;
    QQueue<SentryEnvelope> m_queue;
    QNetworkReply *m_inFlight = nullptr;
    SentryRateLimits m_limits;
};
