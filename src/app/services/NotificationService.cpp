// Placeholder until the D-Bus backend lands: every operation is a quiet no-op.
#include "services/NotificationService.h"

namespace {
// Not owned; null until setInstance() is called, and again once the registered service is
// destroyed.
NotificationService *s_instance = nullptr;
}

NotificationService::NotificationService(Clock *clock, QObject *parent)
    : QObject(parent), m_clock(clock)
{
}
NotificationService::~NotificationService()
{
    // Destroying a service that is not the registered one must leave the current one in place.
    if (s_instance == this)
        s_instance = nullptr;
}
NotificationService *NotificationService::instance() { return s_instance; }
void NotificationService::setInstance(NotificationService *service) { s_instance = service; }
// Leaves m_initialized false, so isInitialized() still answers false afterwards.
void NotificationService::init() {}
bool NotificationService::requestPermissions() { return false; }
// Stores the flag for isEnabled(); no other method here reads it.
void NotificationService::setEnabled(bool on) { m_enabled = on; }
void NotificationService::scheduleOffWorkReminder(const QString &) {}
void NotificationService::notifyGoalAchieved(double) {}
void NotificationService::notifyAchievement(const QString &, const QString &) {}
