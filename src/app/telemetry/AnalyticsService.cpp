#include "telemetry/AnalyticsService.h"

#include "storage/PreferenceStore.h"
#include "telemetry/SentryService.h"

#include <QJSValueIterator>

namespace {
AnalyticsService *s_instance = nullptr;
}

AnalyticsService::AnalyticsService(PreferenceStore *prefs, SentryService *sentry, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_sentry(sentry)
{}
AnalyticsService::~AnalyticsService()
{
    if (s_instance == this)
        s_instance = nullptr;
}
AnalyticsService *AnalyticsService::instance()
{
    return s_instance;
}
void AnalyticsService::setInstance(AnalyticsService *service)
{
    s_instance = service;
}

void AnalyticsService::track(const QString &name, const std::optional<OrderedMap> &data)
{
    if (SentryService *sentry = m_sentry ? m_sentry : SentryService::instance())
        sentry->trackEvent(name, data);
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
    return m_prefs && m_prefs->getBool(QStringLiteral("privacy_policy_asked")).value_or(false);
}

bool AnalyticsService::privacyAccepted() const
{
    return m_prefs && m_prefs->getBool(QStringLiteral("privacy_policy_accepted")).value_or(false);
}

void AnalyticsService::setPrivacyResult(bool accepted)
{
    if (!m_prefs)
        return;
    m_prefs->setBool(QStringLiteral("privacy_policy_asked"), true);
    m_prefs->setBool(QStringLiteral("privacy_policy_accepted"), accepted);
    if (accepted)
        initStats();
}

// No external statistics service exists on the desktop.
void AnalyticsService::initStats() {}

bool AnalyticsService::consentApplies()
{
    return false;
}
