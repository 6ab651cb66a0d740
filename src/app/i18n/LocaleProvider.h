#pragma once

#include "core/CurrencyFormat.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariantMap>

class PreferenceStore;
class TextTable;

// The current UI language, "zh" or "en": the stored choice, else the system language; and the
// currency amounts are shown in (the stored choice, else the yuan), written the way the
// system's locale writes numbers.
class LocaleProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString locale READ locale NOTIFY changed)
    Q_PROPERTY(bool isZh READ isZh NOTIFY changed)
    // The current table as key -> text: QML binds LocaleProvider.texts.settings and is
    // evaluated again on every change of language.
    // (A plain variant, so that the QML tools do not look for each key as a declared member.)
    Q_PROPERTY(QVariant texts READ textsVariant NOTIFY changed)
    // The currency's ISO code ("CNY") and its sign ("¥").
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY changed)
    Q_PROPERTY(bool amountsHidden READ amountsHidden NOTIFY changed)

public:
    // Loads at once (the store is local); systemLanguage overrides the system's for tests,
    // for the language and for the numbers alike.
    explicit LocaleProvider(PreferenceStore *prefs, QObject *parent = nullptr);
    LocaleProvider(PreferenceStore *prefs, const QString &systemLanguage,
                   QObject *parent = nullptr);
    LocaleProvider(PreferenceStore *prefs, const QString &systemLanguage, const QLocale &numbers,
                   QObject *parent = nullptr);

    [[nodiscard]] QString locale() const { return m_locale; }
    [[nodiscard]] bool isZh() const;
    [[nodiscard]] const QVariantMap &texts() const;
    [[nodiscard]] QVariant textsVariant() const { return texts(); }

    // "zh" or "en" (anything else becomes "en"); stores the choice, then notifies, even
    // when the language is already the current one.
    Q_INVOKABLE void setLocale(const QString &code);
    // Text of key in the current table, placeholders untouched.
    Q_INVOKABLE QString text(const QString &key) const;
    Q_INVOKABLE QString textOr(const QString &key, const QString &fallback) const;
    // Text of key in locale's language; the English table's while a view model has no locale.
    [[nodiscard]] static QString textIn(const LocaleProvider *locale, const QString &key);
    [[nodiscard]] static const TextTable &tableIn(const LocaleProvider *locale);
    // The texts with placeholders, filled in.
    Q_INVOKABLE QString streakDays(qint64 days) const;
    Q_INVOKABLE QString fishLine(qint64 minutes, qint64 percent) const;
    Q_INVOKABLE QString achievementProgress(qint64 unlocked, qint64 total) const;
    // The table of the current language, for C++ callers.
    [[nodiscard]] const TextTable &table() const;

    [[nodiscard]] QString currency() const { return m_money.currency().code; }
    [[nodiscard]] QString currencySymbol() const { return m_money.symbol(); }
    // One of Currency::supported() (anything else is ignored); stores the choice, then
    // notifies. Choosing the current one does nothing.
    Q_INVOKABLE void setCurrency(const QString &code);
    // An amount in the current currency: "¥1234.56", "$1,234.56", "1.234,56 €".
    [[nodiscard]] QString money(double amount, int decimals = 2) const
    {
        return m_money.money(amount, decimals);
    }
    [[nodiscard]] const CurrencyFormat &moneyFormat() const { return m_money; }
    // Privacy mode: every amount written through moneyFormat() is hidden, on every screen,
    // dialog, card and notification at once.
    [[nodiscard]] bool amountsHidden() const { return m_amountsHidden; }
    void setAmountsHidden(bool hidden);
    // locale's format; the yuan's while a view model has no locale.
    [[nodiscard]] static const CurrencyFormat &moneyFormatIn(const LocaleProvider *locale);

signals:
    void changed();

private:
    void loadLocale();
    void loadCurrency();
    [[nodiscard]] QString resolveSystemLocale() const;

    PreferenceStore *m_prefs;
    QString m_systemLanguage;
    QString m_locale;
    QLocale m_numbers;
    CurrencyFormat m_money;
    bool m_amountsHidden = false;
};
