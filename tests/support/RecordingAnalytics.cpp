#include "support/RecordingAnalytics.h"

QVariant RecordingAnalytics::Event::value(const QString &key) const
{
    for (const auto &[k, v] : data) {
        if (k == key)
            return v;
    }
    return {};
}

RecordingAnalytics::RecordingAnalytics(QObject *parent) : AnalyticsService(nullptr, parent) {}

void RecordingAnalytics::track(const QString &name, const std::optional<OrderedMap> &data)
{
    events.append({name, data.value_or(OrderedMap{})});
}

QStringList RecordingAnalytics::names() const
{
    QStringList out;
    for (const Event &e : events)
        out.append(e.name);
    return out;
}

QList<RecordingAnalytics::Event> RecordingAnalytics::named(const QString &name) const
{
    QList<Event> out;
    for (const Event &e : events) {
        if (e.name == name)
            out.append(e);
    }
    return out;
}
