#include "features/settings/SettingsModel.h"

#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "notify/NotificationService.h"
#include "platform/AppLinks.h"
#include "platform/LoginStart.h"
#include "platform/UrlOpener.h"
#include "session/UserSettings.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/SnackBar.h"

SettingsModel::SettingsModel(QObject *parent) : QObject(parent), m_storeUrl(AppLinks::storeUrl()) {}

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

void SettingsModel::rateApp()
{
    if (m_analytics)
        m_analytics->track(QStringLiteral("rate_app_click"));
    const auto refused = [this] {
        const TextTable &table = m_locale ? m_locale->table() : TextTable::chinese();
        if (m_snackBar)
            m_snackBar->show(table.textOr(QStringLiteral("rateLater"),
                                          TextTable::chinese().text(QStringLiteral("rateLater"))));
    };
    if (!m_urlOpener || !m_storeUrl.isValid()) {
        refused();
        return;
    }
    m_urlOpener->openUrl(m_storeUrl, this, [refused](bool opened) {
        if (!opened)
            refused();
    });
}

void SettingsModel::setCloseToTray(bool on)
{
    if (m_settings)
        m_settings->setCloseToTray(on);
}

void SettingsModel::setStartAtLogin(bool on)
{
    if (!m_loginStart || m_loginStart->setEnabled(on))
        return;
    if (m_snackBar && m_locale)
        m_snackBar->show(TextTable::fillAll(m_locale->text(QStringLiteral("startAtLoginFailed")),
                                            QStringLiteral("{reason}"),
                                            m_loginStart->errorString()));
}
