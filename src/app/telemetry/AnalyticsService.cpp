#include "telemetry/AnalyticsService.h"

#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"
#include "telemetry/SentryService.h"

#include <QJSValueIterator>

AnalyticsService::AnalyticsService(PreferenceStore *prefs, SentryService *sentry, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_sentry(sentry)
{}
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::track(const QString &name, const std::optional<OrderedMap> &data)
{
    if (m_sentry)
        m_sentry->trackEvent(name, data);
}

void AnalyticsService::trackFromView(const QString &name, const QJSValue &data)
{
    if (!data.isObject()) {
        track(name);
        return;
    }
    OrderedMap map;
    for (QJSValueIterator it(data); it.hasNext();) {
        it.next();
        map.append({it.name(), it.value().toVariant()});
    }
    track(name, map);
}

bool AnalyticsService::privacyAsked() const
{
    return m_prefs && m_prefs->getBool(PreferenceKeys::privacyPolicyAsked).value_or(false);
}

bool AnalyticsService::privacyAccepted() const
{
    return m_prefs && m_prefs->getBool(PreferenceKeys::privacyPolicyAccepted).value_or(false);
}

void AnalyticsService::setPrivacyResult(bool accepted)
{
    if (!m_prefs)
        return;
    m_prefs->setBool(PreferenceKeys::privacyPolicyAsked, true);
    m_prefs->setBool(PreferenceKeys::privacyPolicyAccepted, accepted);
    if (accepted)
        initStats();
}

// No external statistics service exists on the desktop.
void AnalyticsService::initStats() {}

bool AnalyticsService::consentApplies()
{
    return false;
}
