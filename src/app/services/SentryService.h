#pragma once

#include "utils/OrderedMap.h"

#include <QObject>
#include <QString>

#include <optional>

class Clock;
class PreferenceStore;
class QNetworkAccessManager;

// Error tracking and performance client (a small envelope client of our own).
// Public surface other layers rely on; the rest is internal to the telemetry service.
class SentryService : public QObject {
    Q_OBJECT
public:
    SentryService(PreferenceStore *prefs, Clock *clock, QNetworkAccessManager *network = nullptr,
                  QObject *parent = nullptr);
    ~SentryService() override;

    static SentryService *instance();
    static void setInstance(SentryService *service);

    void init();
    [[nodiscard]] bool isInitialized() const;
    void trackEvent(const QString &name, const std::optional<OrderedMap> &data = std::nullopt);
    // A caught error; stackTrace may be empty. context becomes the "error_context" tag.
    void trackError(const QString &error, const QString &stackTrace, const QString &context,
                    const std::optional<OrderedMap> &data = std::nullopt);
    // Called once after the first frame of the launch screen.
    Q_INVOKABLE void trackAppLaunch();
    // The navigation observer: the view layer calls it on every push and pop of a page.
    Q_INVOKABLE void recordNavigation(const QString &action, const QString &page);
};
