#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AnalyticsService;
Q_MOC_INCLUDE("telemetry/AnalyticsService.h")
class LocaleProvider;
Q_MOC_INCLUDE("i18n/LocaleProvider.h")
class NotificationService;
Q_MOC_INCLUDE("notify/NotificationService.h")
class UserSettings;
Q_MOC_INCLUDE("session/UserSettings.h")

// Actions of the settings screen that reach beyond one settings call.
class SettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserSettings *settings MEMBER m_settings NOTIFY settingsChanged)
    Q_PROPERTY(LocaleProvider *locale MEMBER m_locale NOTIFY localeChanged)
    Q_PROPERTY(
        NotificationService *notifications MEMBER m_notifications NOTIFY notificationsChanged)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)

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

signals:
    void settingsChanged();
    void localeChanged();
    void notificationsChanged();
    void analyticsChanged();

private:
    UserSettings *m_settings = nullptr;
    LocaleProvider *m_locale = nullptr;
    NotificationService *m_notifications = nullptr;
    AnalyticsService *m_analytics = nullptr;
};
