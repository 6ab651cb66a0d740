/*
 * Builds a started span with fresh random trace and span ids, cut from the 32 hex digits a UUID
 * has without braces and dashes.
 */
#include "telemetry/SentrySpan.h"

#include <QUuid>

#include <utility>

namespace {
QString hexId(int digits)
{
    return QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)).left(digits);
}
} // namespace

SentrySpan::SentrySpan(QString name, QString op, QString description, qint64 startMs, bool sampled)
    : m_name(std::move(name)), m_op(std::move(op)), m_description(std::move(description)),
      m_startMs(startMs), m_sampled(sampled), m_traceId(hexId(32)), m_spanId(hexId(16))
{}
