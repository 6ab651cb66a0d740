// Placeholder until the session engine lands: idle forever, default configuration.
#include "providers/AppProvider.h"

#include <QJSEngine>

namespace {
// The instance handed to QML. A plain pointer that owns nothing, null until setQmlInstance() is
// called.
AppProvider *s_qmlInstance = nullptr;
}

AppProvider::AppProvider(const Deps &deps, QObject *parent)
    : QObject(parent), m_deps(deps), m_storage(deps.databasePath), m_gamification(deps.prefs)
{
    // Both start from built-in defaults rather than from a stored record, and the provider counts
    // as loaded as soon as it is constructed.
    m_config = ConfigModel::defaultConfig();
    m_stats = WorkStatsModel::defaultStats();
    m_loaded = true;
}
AppProvider::~AppProvider()
{
    // Only the registered instance clears the pointer; destroying another provider leaves the
    // registration as it is.
    if (s_qmlInstance == this)
        s_qmlInstance = nullptr;
}
void AppProvider::startWork() {}
void AppProvider::startFishing() {}
void AppProvider::resumeWork() {}
void AppProvider::ensureToday() {}
void AppProvider::saveProgress() {}
void AppProvider::onAppResumed() {}
void AppProvider::finishWork() {}
void AppProvider::setDailyGoal(std::optional<double>) {}
void AppProvider::setPrivacyMode(bool) {}
void AppProvider::setNotificationsEnabled(bool) {}
void AppProvider::saveConfig(const ConfigModel &) {}
void AppProvider::dispose() {}
void AppProvider::saveCurrentDailyRecord() {}
void AppProvider::setQmlInstance(AppProvider *instance) { s_qmlInstance = instance; }
AppProvider *AppProvider::create(QQmlEngine *, QJSEngine *)
{
    // The engine would otherwise take over the singleton it gets here and delete it, though its
    // C++ owner does that too. setQmlInstance() has to run before QML first asks for the type.
    QJSEngine::setObjectOwnership(s_qmlInstance, QJSEngine::CppOwnership);
    return s_qmlInstance;
}
