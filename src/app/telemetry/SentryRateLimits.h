#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The server's back-off orders, per data category, as absolute times (ms since the epoch).
class SentryRateLimits {
public:
    // Reads X-Sentry-Rate-Limits (on any response) and, for a 429, Retry-After; a 429 with
    // neither header means 60 s for everything.
    void update(int httpStatus, const QByteArray &rateLimits, const QByteArray &retryAfter,
                qint64 nowMs);
    [[nodiscard]] bool isLimited(const QString &category, qint64 nowMs) const;
    // Latest end of a limit on the category (or on everything); 0 when none was ever set.
    [[nodiscard]] qint64 limitedUntil(const QString &category) const;

private:
    void limit(const QString &category, qint64 untilMs);

    // "" stands for every category.
    QHash<QString, qint64> m_until;
};
