/*
 * Turns the server's rate-limit headers into end times and answers whether a category has to wait.
 * update() reads the headers into m_until through limit(), and isLimited() compares the later of
 * the general end and the category's own with the time its caller passes.
 */
#include "telemetry/SentryRateLimits.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 kDefaultRetryMs = 60'000;

// Seconds as sent by the server (fractions allowed); -1 when unreadable.
qint64 secondsToMs(const QByteArray &text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0 || seconds > 365.0 * 86400)
        return -1;
    return static_cast<qint64>(std::ceil(seconds * 1000.0));
}
} // namespace

void SentryRateLimits::update(int httpStatus, const QByteArray &rateLimits,
                              const QByteArray &retryAfter, qint64 nowMs)
{
    bool applied = false;
    // An entry "60:error;transaction" read at 1000 limits both names until 61000; a bare "60"
    // limits everything.
    for (const QByteArray &entry : rateLimits.split(',')) {
        const QList<QByteArray> fields = entry.trimmed().split(':');
        const qint64 ms = secondsToMs(fields.value(0));
        if (fields.value(0).trimmed().isEmpty() || ms < 0)
            continue;
        applied = true;
        const QByteArray categories = fields.value(1).trimmed();
        if (categories.isEmpty()) {
            limit(QString(), nowMs + ms);
            continue;
        }
        for (const QByteArray &category : categories.split(';')) {
            const QString name = QString::fromLatin1(category.trimmed());
            // Categories this client never sends are of no interest.
            if (name == u"error" || name == u"transaction")
                limit(name, nowMs + ms);
        }
    }
    if (applied || httpStatus != 429)
        return;
    const qint64 ms = secondsToMs(retryAfter);
    // An unreadable Retry-After, such as an HTTP date, falls back to 60 s.
    limit(QString(), nowMs + (ms >= 0 && !retryAfter.trimmed().isEmpty() ? ms : kDefaultRetryMs));
}

bool SentryRateLimits::isLimited(const QString &category, qint64 nowMs) const
{
    return limitedUntil(category) > nowMs;
}

qint64 SentryRateLimits::limitedUntil(const QString &category) const
{
    return std::max(m_until.value(QString(), 0), m_until.value(category, 0));
}

void SentryRateLimits::limit(const QString &category, qint64 untilMs)
{
    qint64 &until = m_until[category];
    // A later answer can extend a wait but not shorten it.
    until = std::max(until, untilMs);
}
