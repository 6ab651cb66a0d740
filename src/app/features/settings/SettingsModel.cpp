#include "features/settings/SettingsModel.h"

#include "i18n/LocaleProvider.h"
#include "notify/NotificationService.h"
#include "session/UserSettings.h"
#include "telemetry/AnalyticsService.h"

SettingsModel::SettingsModel(QObject *parent) : QObject(parent) {}

QStringList SettingsModel::languages()
{
    return {QStringLiteral("zh"), QStringLiteral("en")};
}

QString SettingsModel::languageLabelKey(const QString &code)
{
    return code == u"zh" ? QStringLiteral("chinese") : QStringLiteral("english");
}

void SettingsModel::chooseLanguage(const QString &code)
{
    if (m_locale)
        m_locale->setLocale(code);
    if (m_analytics)
        m_analytics->track(QStringLiteral("language_change"),
                           OrderedMap{{QStringLiteral("lang"), code}});
}

void SettingsModel::setPrivacyMode(bool on)
{
    if (m_settings)
        m_settings->setPrivacyMode(on);
}

void SettingsModel::setNotificationsEnabled(bool on)
{
    if (m_settings)
        m_settings->setNotificationsEnabled(on);
    if (on && m_notifications)
        m_notifications->requestPermissions();
}
