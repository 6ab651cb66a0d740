// Placeholder until the envelope client lands: reports are dropped.
#include "services/SentryService.h"

namespace {
SentryService *s_instance = nullptr;
}

// The store, clock and network pointers are not kept, so their lifetimes do not matter to this
// object.
SentryService::SentryService(PreferenceStore *, Clock *, QNetworkAccessManager *, QObject *parent)
    : QObject(parent)
{
}
SentryService::~SentryService()
{
    // A service already replaced through setInstance() must not unregister its successor when it
    // is destroyed.
    if (s_instance == this)
        s_instance = nullptr;
}
SentryService *SentryService::instance() { return s_instance; }
void SentryService::setInstance(SentryService *service) { s_instance = service; }
void SentryService::init() {}
// Stays false even after init(), so nothing may wait for it to turn true.
bool SentryService::isInitialized() const { return false; }
void SentryService::trackEvent(const QString &, const std::optional<OrderedMap> &) {}
void SentryService::trackError(const QString &, const QString &, const QString &,
                               const std::optional<OrderedMap> &)
{
}
void SentryService::trackAppLaunch() {}
void SentryService::recordNavigation(const QString &, const QString &) {}
