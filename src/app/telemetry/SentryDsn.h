#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// A project's client key: {protocol}://{public_key}[:{secret}]@{host}{path}/{project_id}.
// The key is a credential of sorts: nothing here ever logs it.
class SentryDsn {
public:
    // nullopt when the text is not a usable DSN (no key, no project id, not http(s)).
    static std::optional<SentryDsn> parse(const QString &text);

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QString publicKey() const { return m_publicKey; }
    [[nodiscard]] QString secret() const { return m_secret; }
    [[nodiscard]] QString projectId() const { return m_projectId; }

    // {protocol}://{host}{path}/api/{project_id}/envelope/
    [[nodiscard]] QUrl envelopeUrl() const;
    // The X-Sentry-Auth value; client is "name/version".
    [[nodiscard]] QByteArray authHeader(const QString &client) const;

private:
    SentryDsn() = default;

    QString m_text;
    QString m_scheme;
    QString m_publicKey;
    QString m_secret;
    QString m_host;
    int m_port = -1;
    QString m_path; // without the project id, no trailing '/'
    QString m_projectId;
};
