#include "features/settings/SettingsModel.h"

#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "notify/NotificationService.h"
#include "platform/AppLinks.h"
#include "platform/LoginStart.h"
#include "platform/UrlOpener.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/SnackBar.h"

SettingsModel::SettingsModel(QObject *parent) : QObject(parent), m_storeUrl(AppLinks::storeUrl())
{
    connect(this, &SettingsModel::settingsChanged, this, &SettingsModel::watchAway);
    connect(this, &SettingsModel::localeChanged, this, &SettingsModel::watchAway);
    connect(this, &SettingsModel::appChanged, this, [this] {
        disconnect(m_awaySource);
        if (m_app)
            m_awaySource = connect(m_app, &AppProvider::awayDetectionAvailableChanged, this,
                                   &SettingsModel::awayChanged);
        emit awayChanged();
    });
}

void SettingsModel::watchAway()
{
    disconnect(m_awaySetting);
    disconnect(m_awayLocale);
    if (m_settings)
        m_awaySetting = connect(m_settings, &UserSettings::awayMinutesChanged, this,
                                &SettingsModel::awayChanged);
    if (m_locale)
        m_awayLocale =
            connect(m_locale, &LocaleProvider::changed, this, &SettingsModel::awayChanged);
    emit awayChanged();
}

bool SettingsModel::awayAvailable() const
{
    return m_app && m_app->isAwayDetectionAvailable();
}

QString SettingsModel::choiceText(int minutes) const
{
    const TextTable &table = m_locale ? m_locale->table() : TextTable::chinese();
    if (minutes <= 0)
        return table.text(QStringLiteral("awayOff"));
    return TextTable::fillAll(table.text(QStringLiteral("awayMinutesChoice")),
                              QStringLiteral("{minutes}"), QString::number(minutes));
}

QString SettingsModel::awayText() const
{
    if (!awayAvailable()) {
        const TextTable &table = m_locale ? m_locale->table() : TextTable::chinese();
        return table.text(QStringLiteral("awayUnavailable"));
    }
    return choiceText(m_settings ? m_settings->awayMinutes() : UserSettings::kDefaultAwayMinutes);
}

QVariantList SettingsModel::awayChoices() const
{
    QVariantList choices;
    const int current = m_settings ? m_settings->awayMinutes() : UserSettings::kDefaultAwayMinutes;
    for (int minutes : UserSettings::awayChoices())
        choices << QVariantMap{{QStringLiteral("minutes"), minutes},
                               {QStringLiteral("text"), choiceText(minutes)},
                               {QStringLiteral("current"), minutes == current}};
    return choices;
}

void SettingsModel::setAwayMinutes(int minutes)
{
    if (m_settings)
        m_settings->setAwayMinutes(minutes);
}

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
