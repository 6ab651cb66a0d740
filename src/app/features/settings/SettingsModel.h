#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppProvider;
Q_MOC_INCLUDE("session/AppProvider.h")
class LocaleProvider;
Q_MOC_INCLUDE("i18n/LocaleProvider.h")

// Actions of the settings screen that reach beyond one provider call.
class SettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppProvider *provider MEMBER m_provider NOTIFY providerChanged)
    Q_PROPERTY(LocaleProvider *locale MEMBER m_locale NOTIFY localeChanged)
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
    void providerChanged();
    void localeChanged();

private:
    AppProvider *m_provider = nullptr;
    LocaleProvider *m_locale = nullptr;
};
