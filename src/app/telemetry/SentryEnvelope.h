#pragma once

#include <QByteArray>
#include <QString>

// One envelope with a single item (an event or a transaction). sent_at is written only
// when the envelope goes out, so a queued envelope carries none.
class SentryEnvelope {
public:
    SentryEnvelope(QString eventId, QString itemType, QByteArray payload);

    [[nodiscard]] QString eventId() const { return m_eventId; }
    [[nodiscard]] QString itemType() const { return m_itemType; }
    [[nodiscard]] QByteArray payload() const { return m_payload; }
    // The rate-limit category: "transaction" for transactions, "error" for events.
    [[nodiscard]] QString category() const;

    // Envelope header, item header, payload; every line ends in '\n'.
    [[nodiscard]] QByteArray serialize(const QString &dsn, const QString &sentAt) const;

private:
    QString m_eventId;
    QString m_itemType;
    QByteArray m_payload;
};
