#include "ui/shell/LaunchState.h"

#include "storage/PreferenceStore.h"
#include "telemetry/SentryService.h"
#include "ui/shell/PageTable.h"

#include <QDebug>
#include <QJSEngine>

namespace {
LaunchState *s_qmlInstance = nullptr;
const QString kConfigDoneKey = QStringLiteral("isConfigDone");
} // namespace

LaunchState::LaunchState(PreferenceStore *prefs, QObject *parent) : QObject(parent), m_prefs(prefs)
{}

LaunchState::~LaunchState()
{
    if (s_qmlInstance == this)
        s_qmlInstance = nullptr;
}

LaunchState::Screen LaunchState::screen() const
{
    if (!m_configDone)
        return Checking;
    return *m_configDone ? Shell : Config;
}

QUrl LaunchState::content() const
{
    switch (screen()) {
    case Checking:
        break;
    case Config:
        return PageTable::url(QStringLiteral("ConfigPage"));
    case Shell:
        return PageTable::url(QStringLiteral("MainScreen"));
    }
    return {};
}

void LaunchState::checkConfig()
{
    if (m_configDone)
        return;
    setConfigDone(m_prefs->getBool(kConfigDoneKey).value_or(false));
}

void LaunchState::completeConfig()
{
    // The user must reach the shell even if the flag cannot be stored: the next launch
    // then simply asks for the configuration again.
    if (!m_prefs->setBool(kConfigDoneKey, true))
        qDebug().noquote() << "onConfigSaved failed: " + m_prefs->path() + " is not writable";
    setConfigDone(true);
}

void LaunchState::firstFrameDrawn()
{
    if (m_launchReported)
        return;
    m_launchReported = true;
    if (SentryService *sentry = SentryService::instance())
        sentry->trackAppLaunch();
}

void LaunchState::setConfigDone(bool done)
{
    const Screen before = screen();
    m_configDone = done;
    if (screen() != before)
        emit screenChanged();
}

void LaunchState::setQmlInstance(LaunchState *instance)
{
    s_qmlInstance = instance;
}

LaunchState *LaunchState::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(s_qmlInstance, QJSEngine::CppOwnership);
    return s_qmlInstance;
}
