#pragma once

#include "core/OrderedMap.h"

#include <QObject>
#include <QString>

#include <optional>

class SentryService;

// Named events: track() forwards to the SentryService given at construction (none: events
// are dropped).
class AnalyticsService : public QObject {
    Q_OBJECT
public:
    explicit AnalyticsService(SentryService *sentry, QObject *parent = nullptr);
    ~AnalyticsService() override;

    // Virtual so that tests of callers can record events.
    virtual void track(const QString &name, const std::optional<OrderedMap> &data = std::nullopt);

protected:
    SentryService *m_sentry;
};
