#pragma once

#include <QString>

// A started transaction, finished by SentryService::finishSpan. An unsampled span is
// still a span: finishing it just sends nothing.
class SentrySpan {
public:
    SentrySpan(QString name, QString op, QString description, qint64 startMs, bool sampled);

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString op() const { return m_op; }
    [[nodiscard]] QString description() const { return m_description; }
    [[nodiscard]] qint64 startMs() const { return m_startMs; }
    [[nodiscard]] bool isSampled() const { return m_sampled; }
    // 32 and 16 lowercase hex digits.
    [[nodiscard]] QString traceId() const { return m_traceId; }
    [[nodiscard]] QString spanId() const { return m_spanId; }

private:
    QString m_name;
    QString m_op;
    QString m_description;
    qint64 m_startMs;
    bool m_sampled;
    QString m_traceId;
    QString m_spanId;
};
