/*
 * Holds the current UI language, the currency format and the hidden-amounts flag, and reports a
 * change to any of them through the one signal changed(). Construction reads the stored choices
 * and falls back to defaults when m_prefs is null or holds nothing usable. The setters update
 * memory first, then write the language or currency to the store, and emit last, so a listener
 * that reads back sees the new state even when the write failed. Texts come from the TextTable
 * that isZh() selects; the static methods also accept a null provider.
 */
#include "i18n/LocaleProvider.h"

#include "core/Logging.h"
#include "i18n/TextTable.h"
#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"

#include <QLocale>

namespace {

bool isSupported(const QString &code)
{
    return code == u"zh" || code == u"en";
}
} // namespace

// The system's QLocale is passed along as an object rather than rebuilt from its name, because
// QLocale(name) would lose the number formats the user has set in the system.
LocaleProvider::LocaleProvider(PreferenceStore *prefs, QObject *parent)
    : LocaleProvider(prefs, QLocale::system().name(), QLocale::system(), parent)
{}

LocaleProvider::LocaleProvider(PreferenceStore *prefs, const QString &systemLanguage,
                               QObject *parent)
    : LocaleProvider(prefs, systemLanguage, QLocale(systemLanguage), parent)
{}

LocaleProvider::LocaleProvider(PreferenceStore *prefs, const QString &systemLanguage,
                               const QLocale &numbers, QObject *parent)
    : QObject(parent), m_prefs(prefs), m_systemLanguage(systemLanguage), m_numbers(numbers)
{
    loadLocale();
    loadCurrency();
}

void LocaleProvider::loadLocale()
{
    // The store is a local file, so loading finishes before anyone can listen.
    const std::optional<QString> stored =
        m_prefs ? m_prefs->getString(PreferenceKeys::language) : std::nullopt;
    // An unknown stored value is left in place until the user picks a language.
    m_locale = stored && isSupported(*stored) ? *stored : resolveSystemLocale();
}

void LocaleProvider::loadCurrency()
{
    const std::optional<QString> stored =
        m_prefs ? m_prefs->getString(PreferenceKeys::currency) : std::nullopt;
    // As with the language, an unknown stored code stays in place and the default is shown.
    const std::optional<Currency> chosen = stored ? Currency::find(*stored) : std::nullopt;
    // The format is replaced as a whole, so the hidden flag has to be applied to the new one each
    // time.
    m_money = CurrencyFormat(chosen.value_or(Currency::yuan()), m_numbers);
    m_money.setHidden(m_amountsHidden);
}

QString LocaleProvider::resolveSystemLocale() const
{
    // Through QLocale, so "zh_TW", "zh_Hant_HK" and deprecated codes map to their language.
    const QString code = QLocale::languageToCode(QLocale(m_systemLanguage).language());
    // "zh_TW" gives the code "zh" and is kept; "fr_FR" gives "fr", which has no table, and becomes
    // "en".
    return isSupported(code) ? code : QStringLiteral("en");
}

bool LocaleProvider::isZh() const
{
    return m_locale.contains(u"zh");
}

void LocaleProvider::setLocale(const QString &code)
{
    m_locale = isSupported(code) ? code : QStringLiteral("en");
    // A failed write is only logged: the new language still applies until the program ends, and
    // changed() is still emitted.
    if (m_prefs && !m_prefs->setString(PreferenceKeys::language, m_locale))
        qCWarning(lcI18n).noquote()
            << QStringLiteral("setLocale failed: cannot write ") + m_prefs->path();
    emit changed();
}

void LocaleProvider::setCurrency(const QString &code)
{
    const std::optional<Currency> chosen = Currency::find(code);
    if (!chosen) {
        qCWarning(lcI18n).noquote() << QStringLiteral("setCurrency: unknown currency ") + code;
        return;
    }
    if (*chosen == m_money.currency())
        return;
    m_money = CurrencyFormat(*chosen, m_numbers);
    // Without this, switching currency in privacy mode would drop the hidden state that
    // m_amountsHidden still reports.
    m_money.setHidden(m_amountsHidden);
    if (m_prefs && !m_prefs->setString(PreferenceKeys::currency, chosen->code))
        qCWarning(lcI18n).noquote()
            << QStringLiteral("setCurrency failed: cannot write ") + m_prefs->path();
    emit changed();
}

void LocaleProvider::setAmountsHidden(bool hidden)
{
    if (m_amountsHidden == hidden)
        return;
    m_amountsHidden = hidden;
    // Set before the signal, so that bindings evaluated by changed() already get the new form. The
    // flag itself is not written to the store.
    m_money.setHidden(hidden);
    emit changed();
}

const CurrencyFormat &LocaleProvider::moneyFormatIn(const LocaleProvider *locale)
{
    // Static, so the returned reference stays valid after the call. It does not follow the hidden
    // flag of any provider.
    static const CurrencyFormat yuan;
    return locale ? locale->moneyFormat() : yuan;
}

const TextTable &LocaleProvider::table() const
{
    return TextTable::forZh(isZh());
}

const QVariantMap &LocaleProvider::texts() const
{
    return table().texts();
}

QString LocaleProvider::text(const QString &key) const
{
    return table().text(key);
}

QString LocaleProvider::textIn(const LocaleProvider *locale, const QString &key)
{
    return tableIn(locale).text(key);
}

const TextTable &LocaleProvider::tableIn(const LocaleProvider *locale)
{
    return locale ? locale->table() : TextTable::english();
}

QString LocaleProvider::textOr(const QString &key, const QString &fallback) const
{
    return table().textOr(key, fallback);
}

QString LocaleProvider::streakDays(qint64 days) const
{
    return table().streakDays(days);
}

QString LocaleProvider::fishLine(qint64 minutes, qint64 percent) const
{
    return table().fishLine(minutes, percent);
}

QString LocaleProvider::achievementProgress(qint64 unlocked, qint64 total) const
{
    return table().achievementProgress(unlocked, total);
}
