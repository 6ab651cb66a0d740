/*
 * Maps the two user actions, work and slack off, to engine calls that depend on the current
 * status, and reports each transition to analytics. The member versions forward to the static
 * ones, which also serve callers without an instance. Both first bring the engine to today and do
 * nothing if that fails.
 */
#include "session/SessionActions.h"

#include "core/Logging.h"
#include "session/AppProvider.h"
#include "telemetry/AnalyticsService.h"

#include <exception>

namespace {

// Runs ensureToday(); false when there are no figures yet or it failed.
bool readyForToday(AppProvider *app)
{
    if (!app || !app->config() || !app->stats())
        return false;
    try {
        // Done before callers read status(), so that they decide on the state that today's check
        // leaves behind. An exception ends here as a log line and the press has no effect.
        app->ensureToday();
        return true;
    } catch (const std::exception &e) {
        qCWarning(lcSession).noquote() << "ensureToday failed:" << e.what();
        return false;
    }
}

void track(AnalyticsService *analytics, const char *event)
{
    // Analytics is optional; without it the action still runs.
    if (analytics)
        analytics->track(QString::fromLatin1(event));
}

} // namespace

SessionActions::SessionActions(AppProvider *app, AnalyticsService *analytics, QObject *parent)
    : QObject(parent), m_app(app), m_analytics(analytics)
{}

void SessionActions::focusWork()
{
    focusWork(m_app, m_analytics);
}

void SessionActions::startFishing()
{
    startFishing(m_app, m_analytics);
}

void SessionActions::focusWork(AppProvider *app, AnalyticsService *analytics)
{
    if (!readyForToday(app))
        return;
    switch (app->status()) {
    case WorkStatus::idle:
        app->startWork();
        track(analytics, "work_start");
        break;
    case WorkStatus::slacking:
        app->resumeWork();
        track(analytics, "work_resume");
        break;
    // Already working: a repeated press changes nothing and sends no event.
    case WorkStatus::working:
        break;
    }
}

void SessionActions::startFishing(AppProvider *app, AnalyticsService *analytics)
{
    if (!readyForToday(app))
        return;
    // From idle one press starts work and switches to slacking at once.
    if (app->status() == WorkStatus::idle) {
        app->startWork();
        track(analytics, "work_start");
    }
    // The status is read again instead of using else, so a press from idle passes through both
    // steps and sends both events. When already slacking, neither step runs.
    if (app->status() == WorkStatus::working) {
        app->startFishing();
        track(analytics, "fish_start");
    }
}
