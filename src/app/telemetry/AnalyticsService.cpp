/*
 * Hands named events straight to a Sentry service it does not own, which must outlive the last
 * track() call.
 */
#include "telemetry/AnalyticsService.h"

#include "telemetry/SentryService.h"

AnalyticsService::AnalyticsService(SentryService *sentry, QObject *parent)
    : QObject(parent), m_sentry(sentry)
{}
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::track(const QString &name, const std::optional<OrderedMap> &data)
{
    if (m_sentry)
        m_sentry->trackEvent(name, data);
}
