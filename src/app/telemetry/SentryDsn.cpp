/*
 * Splits a DSN into its parts and builds the request address and the auth header from them.
 * parse() is the one way to get a filled object, so the two builders can rely on a scheme, key,
 * host and project id being there.
 */
#include "telemetry/SentryDsn.h"

std::optional<SentryDsn> SentryDsn::parse(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"https" && scheme != u"http")
        return std::nullopt;
    if (url.userName().isEmpty() || url.host().isEmpty())
        return std::nullopt;

    // The last path segment is the project id and the rest a prefix: "/sub/42/" loses its closing
    // slash, then gives project "42" and path "/sub".
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    const QString projectId = path.mid(slash + 1);
    if (projectId.isEmpty())
        return std::nullopt;

    SentryDsn dsn;
    dsn.m_text = text.trimmed();
    dsn.m_scheme = scheme;
    dsn.m_publicKey = url.userName();
    dsn.m_secret = url.password();
    dsn.m_host = url.host();
    // Without a port this is -1, which setPort() in envelopeUrl() takes as none.
    dsn.m_port = url.port();
    dsn.m_path = path.left(slash);
    dsn.m_projectId = projectId;
    return dsn;
}

QUrl SentryDsn::envelopeUrl() const
{
    QUrl url;
    url.setScheme(m_scheme);
    url.setHost(m_host);
    url.setPort(m_port);
    url.setPath(m_path + QStringLiteral("/api/") + m_projectId + QStringLiteral("/envelope/"));
    return url;
}

QByteArray SentryDsn::authHeader(const QString &client) const
{
    QString value = QStringLiteral("Sentry sentry_version=7, sentry_client=") + client +
                    QStringLiteral(", sentry_key=") + m_publicKey;
    if (!m_secret.isEmpty())
        value += QStringLiteral(", sentry_secret=") + m_secret;
    return value.toUtf8();
}
