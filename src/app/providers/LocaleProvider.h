#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PreferenceStore;
class QQmlEngine;
class QJSEngine;

// The current UI language, "zh" or "en": the stored choice, else the system language.
class LocaleProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale NOTIFY changed)
    Q_PROPERTY(bool isZh READ isZh NOTIFY changed)

public:
    // Loads at once (the store is local); systemLanguage overrides the system's for tests.
    explicit LocaleProvider(PreferenceStore *prefs, QObject *parent = nullptr);
    LocaleProvider(PreferenceStore *prefs, const QString &systemLanguage,
                   QObject *parent = nullptr);

    [[nodiscard]] QString locale() const { return m_locale; }
    [[nodiscard]] bool isZh() const;

    Q_INVOKABLE void setLocale(const QString &code);
    // Text of key in the current table, placeholders untouched.
    Q_INVOKABLE QString text(const QString &key) const;

    // QML singleton: the instance the composition root (or a test) registered.
    static void setQmlInstance(LocaleProvider *instance);
    static LocaleProvider *create(QQmlEngine *, QJSEngine *);

signals:
    void changed();

private:
    PreferenceStore *m_prefs;
    QString m_systemLanguage;
    QString m_locale;
};
