/*
 * Derives the screen a launch shows from a recovery flag, a configuration flag and an optional
 * that stays empty until the stored preference has been read. The screen itself is not stored:
 * each change notes screen() before, alters the state and emits screenChanged() when the result
 * differs. Recovery outranks an unread preference, which outranks the choice between configuration
 * and shell.
 */
#include "ui/shell/LaunchState.h"

#include "core/Logging.h"
#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"
#include "telemetry/SentryService.h"

LaunchState::LaunchState(PreferenceStore *prefs, PageTable pages, SentryService *sentry,
                         QObject *parent)
    : QObject(parent), m_prefs(prefs), m_pages(std::move(pages)), m_sentry(sentry)
{}

LaunchState::Screen LaunchState::screen() const
{
    if (m_recoveryRequired)
        return Recovery;
    if (!m_configDone)
        return Checking;
    // The star reads the value, not whether there is one: a stored false gives Config, and so does
    // a stored true while m_configRequired is set.
    return *m_configDone && !m_configRequired ? Shell : Config;
}

QUrl LaunchState::content() const
{
    switch (screen()) {
    case Checking:
        break;
    case Config:
        return m_pages.url(Pages::ConfigPage);
    case Shell:
        return m_pages.url(Pages::MainScreen);
    case Recovery:
        return m_pages.url(Pages::RecoveryPage);
    }
    return {};
}

void LaunchState::checkConfig()
{
    // Tests for a value, not for true: a false already read also stops a second read.
    if (m_configDone)
        return;
    setConfigDone(m_prefs->getBool(PreferenceKeys::isConfigDone).value_or(false));
}

void LaunchState::requireConfig()
{
    const Screen before = screen();
    m_configRequired = true;
    if (screen() != before)
        emit screenChanged();
}

void LaunchState::completeConfig()
{
    // The user must reach the shell even if the flag cannot be stored: the next launch
    // then simply asks for the configuration again.
    if (!m_prefs->setBool(PreferenceKeys::isConfigDone, true))
        qCWarning(lcUi).noquote() << "onConfigSaved failed: " + m_prefs->path() +
                                         " is not writable";
    const Screen before = screen();
    // Both fields have to change: with m_configRequired still set, screen() would stay on Config
    // although the flag is true.
    m_configRequired = false;
    m_configDone = true;
    if (screen() != before)
        emit screenChanged();
}

void LaunchState::skipConfig()
{
    // Nothing is stored: the next launch asks for the configuration again.
    const Screen before = screen();
    m_configRequired = false;
    m_configDone = true;
    if (screen() != before)
        emit screenChanged();
}

void LaunchState::requireRecovery()
{
    const Screen before = screen();
    m_recoveryRequired = true;
    if (screen() != before)
        emit screenChanged();
}

void LaunchState::recovered(bool needsConfig)
{
    const Screen before = screen();
    m_recoveryRequired = false;
    // Only raised here, so false leaves an earlier requireConfig() in force.
    if (needsConfig)
        m_configRequired = true;
    // Recovery may come before checkConfig() has run; without this read the launch would go back
    // to Checking.
    if (!m_configDone)
        m_configDone = m_prefs->getBool(PreferenceKeys::isConfigDone).value_or(false);
    if (screen() != before)
        emit screenChanged();
}

void LaunchState::firstFrameDrawn()
{
    if (m_launchReported)
        return;
    // Set even without a sentry: it tells that the first frame was drawn, not that a time was
    // sent.
    m_launchReported = true;
    if (m_sentry)
        m_sentry->trackAppLaunch();
}

void LaunchState::setConfigDone(bool done)
{
    const Screen before = screen();
    m_configDone = done;
    if (screen() != before)
        emit screenChanged();
}
