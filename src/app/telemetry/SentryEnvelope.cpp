/*
 * Holds one ready-made payload and frames it as newline-separated text when serialize() is called.
 */
#include "telemetry/SentryEnvelope.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

SentryEnvelope::SentryEnvelope(QString eventId, QString itemType, QByteArray payload)
    : m_eventId(std::move(eventId)), m_itemType(std::move(itemType)), m_payload(std::move(payload))
{}

QString SentryEnvelope::category() const
{
    // Any type other than a transaction counts against the error limit.
    return m_itemType == u"transaction" ? QStringLiteral("transaction") : QStringLiteral("error");
}

QByteArray SentryEnvelope::serialize(const QString &dsn, const QString &sentAt) const
{
    QJsonObject header{{QStringLiteral("event_id"), m_eventId},
                       {QStringLiteral("sent_at"), sentAt}};
    if (!dsn.isEmpty())
        header.insert(QStringLiteral("dsn"), dsn);
    // The length counts the payload's bytes, not the newline added after it. Compact JSON keeps
    // each header on one line, as the line framing needs.
    const QJsonObject itemHeader{{QStringLiteral("type"), m_itemType},
                                 {QStringLiteral("length"), m_payload.size()}};
    QByteArray out = QJsonDocument(header).toJson(QJsonDocument::Compact);
    out += '\n';
    out += QJsonDocument(itemHeader).toJson(QJsonDocument::Compact);
    out += '\n';
    out += m_payload;
    out += '\n';
    return out;
}
