/*
 * Carries out the settings screen's actions on the objects QML hands in, and builds the texts and
 * choice lists of its rows. The lists are computed on each read, so signals keep the rows current:
 * awayChanged for the away rows, currencyChanged for both the currency and the language rows. Two
 * stored connections follow whichever settings and app objects are set at the moment. The actions
 * need their objects to be in place, while the away getters also answer before that.
 */
#include "features/settings/SettingsModel.h"

#include "i18n/TextTable.h"
#include "notify/NotificationService.h"
#include "platform/AppLinks.h"
#include "platform/LoginStart.h"
#include "platform/UrlOpener.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/SnackBar.h"

SettingsModel::SettingsModel(QObject *parent)
    : ScreenViewModel(parent), m_storeUrl(AppLinks::storeUrl())
{
    // The objects are MEMBER properties without setters, so their change signals are the place to
    // connect to a new object.
    connect(this, &SettingsModel::settingsChanged, this, &SettingsModel::watchAway);
    connect(this, &SettingsModel::appChanged, this, [this] {
        // Without this the previous app's signals would go on reaching this model. On the first
        // run there is no connection yet and the call does nothing.
        disconnect(m_awaySource);
        if (m_app)
            m_awaySource = connect(m_app, &AppProvider::awayDetectionAvailableChanged, this,
                                   &SettingsModel::awayChanged);
        // Sent for a null app too: availability depends on the object as well as on its state.
        emit awayChanged();
    });
}

void SettingsModel::watchAway()
{
    // As for the app: only the current settings object may trigger awayChanged.
    disconnect(m_awaySetting);
    if (m_settings)
        m_awaySetting = connect(m_settings, &UserSettings::awayMinutesChanged, this,
                                &SettingsModel::awayChanged);
    emit awayChanged();
}

// The away texts are read while QML still sets the properties one by one: until the engine
// and the settings are in, they read as unavailable and as the default.
bool SettingsModel::awayAvailable() const
{
    return m_app && m_app->isAwayDetectionAvailable();
}

QString SettingsModel::choiceText(int minutes) const
{
    // Zero and below read as off; 5 fills the {minutes} text instead.
    if (minutes <= 0)
        return text(QStringLiteral("awayOff"));
    return TextTable::fillAll(text(QStringLiteral("awayMinutesChoice")),
                              QStringLiteral("{minutes}"), QString::number(minutes));
}

QString SettingsModel::awayText() const
{
    // Takes precedence over the stored choice, which has no effect on the text while detection is
    // unavailable.
    if (!awayAvailable())
        return text(QStringLiteral("awayUnavailable"));
    return choiceText(m_settings ? m_settings->awayMinutes() : UserSettings::kDefaultAwayMinutes);
}

QVariantList SettingsModel::awayChoices() const
{
    QVariantList choices;
    const int current = m_settings ? m_settings->awayMinutes() : UserSettings::kDefaultAwayMinutes;
    // A stored value that is not among the offered choices leaves every row unmarked.
    for (int minutes : UserSettings::awayChoices())
        choices << QVariantMap{{QStringLiteral("minutes"), minutes},
                               {QStringLiteral("text"), choiceText(minutes)},
                               {QStringLiteral("current"), minutes == current}};
    return choices;
}

void SettingsModel::setAwayMinutes(int minutes)
{
    // Emits nothing itself; the connection made in watchAway() turns the setting's own signal into
    // awayChanged.
    m_settings->setAwayMinutes(minutes);
}

QString SettingsModel::currencyChoiceText(const Currency &currency) const
{
    QString line = text(QStringLiteral("currencyChoice"));
    // The name's text key is built from the code: "USD" looks up "currencyUSD", so each supported
    // currency needs such a text.
    line = TextTable::fillAll(line, QStringLiteral("{name}"),
                              text(QStringLiteral("currency") + currency.code));
    line = TextTable::fillAll(line, QStringLiteral("{code}"), currency.code);
    return TextTable::fillAll(line, QStringLiteral("{symbol}"), currency.symbol);
}

QString SettingsModel::currencyText() const
{
    return currencyChoiceText(moneyFormat().currency());
}

QVariantList SettingsModel::currencyChoices() const
{
    QVariantList choices;
    const Currency &current = moneyFormat().currency();
    for (const Currency &currency : Currency::supported())
        choices << QVariantMap{{QStringLiteral("code"), currency.code},
                               {QStringLiteral("text"), currencyChoiceText(currency)},
                               {QStringLiteral("current"), currency == current}};
    return choices;
}

void SettingsModel::chooseCurrency(const QString &code)
{
    // The rows follow through retranslate(), which emits currencyChanged.
    locale()->setCurrency(code);
}

QVariantList SettingsModel::languageChoices() const
{
    QVariantList choices;
    // Without a locale the current code is empty and no row is marked.
    const QString current = locale() ? locale()->locale() : QString();
    for (const QString &code : languages())
        choices << QVariantMap{{QStringLiteral("code"), code},
                               {QStringLiteral("text"), text(languageLabelKey(code))},
                               {QStringLiteral("current"), code == current}};
    return choices;
}

QStringList SettingsModel::languages()
{
    return {QStringLiteral("zh"), QStringLiteral("en")};
}

QString SettingsModel::languageLabelKey(const QString &code)
{
    // Every code but "zh" gets the English label, so a language added to languages() needs a case
    // here.
    return code == u"zh" ? QStringLiteral("chinese") : QStringLiteral("english");
}

void SettingsModel::chooseLanguage(const QString &code)
{
    locale()->setLocale(code);
    m_analytics->track(QStringLiteral("language_change"),
                       OrderedMap{{QStringLiteral("lang"), code}});
}

void SettingsModel::setPrivacyMode(bool on)
{
    m_settings->setPrivacyMode(on);
}

void SettingsModel::setNotificationsEnabled(bool on)
{
    m_settings->setNotificationsEnabled(on);
    if (on)
        m_notifications->requestPermissions();
}

void SettingsModel::rateApp()
{
    m_analytics->track(QStringLiteral("rate_app_click"));
    // Shared by both ways of failing below. The Chinese text serves as the fallback when the
    // current table lacks the key.
    const auto refused = [this] {
        m_snackBar->show(textTable().textOr(
            QStringLiteral("rateLater"), TextTable::chinese().text(QStringLiteral("rateLater"))));
    };
    // An invalid address is never handed to the opener.
    if (!m_storeUrl.isValid()) {
        refused();
        return;
    }
    // The callback holds its own copy of refused, so it does not depend on this call's local
    // variables still existing.
    m_urlOpener->openUrl(m_storeUrl, this, [refused](bool opened) {
        if (!opened)
            refused();
    });
}

void SettingsModel::setCloseToTray(bool on)
{
    m_settings->setCloseToTray(on);
}

void SettingsModel::setStartAtLogin(bool on)
{
    if (m_loginStart->setEnabled(on))
        return;
    // Reads the reason right after the failed call, before another one could replace it.
    m_snackBar->show(TextTable::fillAll(text(QStringLiteral("startAtLoginFailed")),
                                        QStringLiteral("{reason}"), m_loginStart->errorString()));
}
