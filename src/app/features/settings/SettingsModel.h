#pragma once

#include "ui/shell/ScreenViewModel.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AnalyticsService;
Q_MOC_INCLUDE("telemetry/AnalyticsService.h")
class AppProvider;
Q_MOC_INCLUDE("session/AppProvider.h")
class LoginStart;
Q_MOC_INCLUDE("platform/LoginStart.h")
class NotificationService;
Q_MOC_INCLUDE("notify/NotificationService.h")
class SnackBar;
Q_MOC_INCLUDE("ui/shell/SnackBar.h")
class UrlOpener;
Q_MOC_INCLUDE("platform/UrlOpener.h")
class UserSettings;
Q_MOC_INCLUDE("session/UserSettings.h")

// Actions of the settings screen that reach beyond one settings call.
class SettingsModel : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserSettings *settings MEMBER m_settings NOTIFY settingsChanged REQUIRED)
    Q_PROPERTY(NotificationService *notifications MEMBER m_notifications NOTIFY notificationsChanged
                   REQUIRED)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged REQUIRED)
    Q_PROPERTY(UrlOpener *urlOpener MEMBER m_urlOpener NOTIFY urlOpenerChanged REQUIRED)
    Q_PROPERTY(SnackBar *snackBar MEMBER m_snackBar NOTIFY snackBarChanged REQUIRED)
    Q_PROPERTY(LoginStart *loginStart MEMBER m_loginStart NOTIFY loginStartChanged REQUIRED)
    // Default: the deployment's store listing (AppLinks).
    Q_PROPERTY(QUrl storeUrl MEMBER m_storeUrl NOTIFY storeUrlChanged)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)
    // Away detection: whether this desktop can tell, the row's text (the current choice, or
    // that it is not available) and the choices ({minutes, text, current}).
    Q_PROPERTY(AppProvider *app MEMBER m_app NOTIFY appChanged REQUIRED)
    Q_PROPERTY(bool awayAvailable READ awayAvailable NOTIFY awayChanged)
    Q_PROPERTY(QString awayText READ awayText NOTIFY awayChanged)
    Q_PROPERTY(QVariantList awayChoices READ awayChoices NOTIFY awayChanged)
    // The currency: the row's text ("US dollar (USD $)") and the choices ({code, text,
    // current}), the default first.
    Q_PROPERTY(QString currencyText READ currencyText NOTIFY currencyChanged)
    Q_PROPERTY(QVariantList currencyChoices READ currencyChoices NOTIFY currencyChanged)
    // The language sheet's rows: {code, text, current}, the current language marked.
    Q_PROPERTY(QVariantList languageChoices READ languageChoices NOTIFY currencyChanged)

public:
    explicit SettingsModel(QObject *parent = nullptr);

    // The language sheet's rows, in order, and the text key of each row.
    [[nodiscard]] static QStringList languages();
    Q_INVOKABLE static QString languageLabelKey(const QString &code);

    // Switches the language (stored even when it is already current) and reports it.
    Q_INVOKABLE void chooseLanguage(const QString &code);
    Q_INVOKABLE void setPrivacyMode(bool on);
    // Turning notifications on also asks the platform; its answer does not matter.
    Q_INVOKABLE void setNotificationsEnabled(bool on);
    // Reports "rate_app_click" and opens the store listing in the browser; when nothing opens
    // it, says that rating comes later.
    Q_INVOKABLE void rateApp();
    Q_INVOKABLE void setCloseToTray(bool on);
    // Writes or removes the login entry; when that fails, says why. The switch then shows
    // what is on disk.
    Q_INVOKABLE void setStartAtLogin(bool on);

    [[nodiscard]] bool awayAvailable() const;
    [[nodiscard]] QString awayText() const;
    [[nodiscard]] QVariantList awayChoices() const;
    Q_INVOKABLE void setAwayMinutes(int minutes);

    [[nodiscard]] QString currencyText() const;
    [[nodiscard]] QVariantList currencyChoices() const;
    [[nodiscard]] QVariantList languageChoices() const;
    Q_INVOKABLE void chooseCurrency(const QString &code);

signals:
    void settingsChanged();
    void notificationsChanged();
    void analyticsChanged();
    void urlOpenerChanged();
    void snackBarChanged();
    void storeUrlChanged();
    void loginStartChanged();
    void appChanged();
    void awayChanged();
    void currencyChanged();

protected:
    // Both the language and the currency.
    void retranslate() override
    {
        emit awayChanged();
        emit currencyChanged();
    }

private:
    UserSettings *m_settings = nullptr;
    NotificationService *m_notifications = nullptr;
    AnalyticsService *m_analytics = nullptr;
    UrlOpener *m_urlOpener = nullptr;
    SnackBar *m_snackBar = nullptr;
    LoginStart *m_loginStart = nullptr;
    QUrl m_storeUrl;
    AppProvider *m_app = nullptr;
    QMetaObject::Connection m_awaySetting, m_awaySource;

    [[nodiscard]] QString choiceText(int minutes) const;
    [[nodiscard]] QString currencyChoiceText(const Currency &currency) const;
    // Follows the setting of whatever settings are set.
    void watchAway();
};
