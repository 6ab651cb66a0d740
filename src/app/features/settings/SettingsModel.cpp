#include "features/settings/SettingsModel.h"

#include "i18n/LocaleProvider.h"
#include "notify/NotificationService.h"
#include "session/AppProvider.h"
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
    if (AnalyticsService *analytics = AnalyticsService::instance())
        analytics->track(QStringLiteral("language_change"),
                         OrderedMap{{QStringLiteral("lang"), code}});
}

void SettingsModel::setPrivacyMode(bool on)
{
    if (m_provider)
        m_provider->setPrivacyMode(on);
}

void SettingsModel::setNotificationsEnabled(bool on)
{
    if (m_provider)
        m_provider->setNotificationsEnabled(on);
    if (on) {
        if (NotificationService *notifications = NotificationService::instance())
            notifications->requestPermissions();
    }
}
