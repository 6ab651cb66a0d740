#pragma once

#include "telemetry/AnalyticsService.h"

#include <QList>

// Keeps every tracked event, in order, instead of sending it.
class RecordingAnalytics final : public AnalyticsService {
    Q_OBJECT
public:
    struct Event {
        QString name;
        OrderedMap data;
        [[nodiscard]] QVariant value(const QString &key) const;
    };

    explicit RecordingAnalytics(QObject *parent = nullptr);

    void track(const QString &name, const std::optional<OrderedMap> &data) override;

    [[nodiscard]] QStringList names() const;
    // Events with that name, oldest first.
    [[nodiscard]] QList<Event> named(const QString &name) const;

    QList<Event> events;
};
