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

LocaleProvider::LocaleProvider(PreferenceStore *prefs, QObject *parent)
    : LocaleProvider(prefs, QLocale::system().name(), parent)
{}

LocaleProvider::LocaleProvider(PreferenceStore *prefs, const QString &systemLanguage,
                               QObject *parent)
    : QObject(parent), m_prefs(prefs), m_systemLanguage(systemLanguage)
{
    loadLocale();
}

void LocaleProvider::loadLocale()
{
    // The store is a local file, so loading finishes before anyone can listen.
    const std::optional<QString> stored =
        m_prefs ? m_prefs->getString(PreferenceKeys::language) : std::nullopt;
    // An unknown stored value is left in place until the user picks a language.
    m_locale = stored && isSupported(*stored) ? *stored : resolveSystemLocale();
}

QString LocaleProvider::resolveSystemLocale() const
{
    // Through QLocale, so "zh_TW", "zh_Hant_HK" and deprecated codes map to their language.
    const QString code = QLocale::languageToCode(QLocale(m_systemLanguage).language());
    return isSupported(code) ? code : QStringLiteral("en");
}

bool LocaleProvider::isZh() const
{
    return m_locale.contains(u"zh");
}

void LocaleProvider::setLocale(const QString &code)
{
    m_locale = isSupported(code) ? code : QStringLiteral("en");
    if (m_prefs && !m_prefs->setString(PreferenceKeys::language, m_locale))
        qCWarning(lcI18n).noquote()
            << QStringLiteral("setLocale failed: cannot write ") + m_prefs->path();
    emit changed();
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
