/*
 * Gives a screen's view model its texts and its load state. Texts are looked up at each call, so a
 * change of language only has to be announced.
 */
#include "ui/shell/ScreenViewModel.h"

#include "i18n/TextTable.h"

ScreenViewModel::ScreenViewModel(QObject *parent) : QObject(parent) {}

void ScreenViewModel::setLocale(LocaleProvider *locale)
{
    if (locale == m_locale)
        return;
    follow(m_locale, locale, &LocaleProvider::changed, &ScreenViewModel::retranslate);
    emit localeChanged();
    // follow() only hears later changes of the language, so the switch to this locale is announced
    // here.
    retranslate();
}

QString ScreenViewModel::loadFailedTitle() const
{
    return m_failure.failed() ? text(QStringLiteral("loadFailed")) : QString();
}

QString ScreenViewModel::loadFailedDetail() const
{
    return textTable().databaseFailure(m_failure);
}

QString ScreenViewModel::text(const QString &key) const
{
    return textTable().text(key);
}

const TextTable &ScreenViewModel::textTable() const
{
    return LocaleProvider::tableIn(m_locale);
}

void ScreenViewModel::setLoadState(bool loading, const DatabaseFailure &failure)
{
    // A different failure is announced even when loading stays the same.
    if (loading == m_loading && failure == m_failure)
        return;
    m_loading = loading;
    m_failure = failure;
    emit changed();
}
