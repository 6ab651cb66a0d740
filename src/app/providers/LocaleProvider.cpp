// Placeholder until the text tables land.
#include "providers/LocaleProvider.h"

#include <QJSEngine>
#include <QLocale>

namespace {
LocaleProvider *s_qmlInstance = nullptr;
}

// Keeps the part of the system locale's name before the first underscore, so "zh_CN" is passed on
// as "zh".
LocaleProvider::LocaleProvider(PreferenceStore *prefs, QObject *parent)
    : LocaleProvider(prefs, QLocale::system().name().section(u'_', 0, 0), parent)
{
}
// The language must be exactly "zh" to select Chinese; "zh_CN" given here directly ends up as
// "en".
LocaleProvider::LocaleProvider(PreferenceStore *prefs, const QString &systemLanguage,
                               QObject *parent)
    : QObject(parent), m_prefs(prefs), m_systemLanguage(systemLanguage),
      m_locale(systemLanguage == u"zh" ? QStringLiteral("zh") : QStringLiteral("en"))
{
}
bool LocaleProvider::isZh() const { return m_locale.contains(u"zh"); }
void LocaleProvider::setLocale(const QString &code)
{
    // Any code other than "zh", an empty one included, becomes "en". changed() goes out even when
    // the language stays the same.
    m_locale = code == u"zh" ? code : QStringLiteral("en");
    emit changed();
}
QString LocaleProvider::text(const QString &key) const { return key; }
void LocaleProvider::setQmlInstance(LocaleProvider *instance) { s_qmlInstance = instance; }
LocaleProvider *LocaleProvider::create(QQmlEngine *, QJSEngine *)
{
    // Leaves deletion to the C++ side, not to the QML engine that receives the object.
    QJSEngine::setObjectOwnership(s_qmlInstance, QJSEngine::CppOwnership);
    return s_qmlInstance;
}
