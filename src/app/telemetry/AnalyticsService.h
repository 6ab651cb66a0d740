#pragma once

#include "core/OrderedMap.h"

#include <QJSValue>
#include <QObject>
#include <QString>

#include <optional>

class PreferenceStore;
class SentryService;

// Named events and the privacy-consent answer. track() forwards to the SentryService given
// at construction (none: events are dropped). The answer is stored but gates no report.
class AnalyticsService : public QObject {
    Q_OBJECT
public:
    AnalyticsService(PreferenceStore *prefs, SentryService *sentry, QObject *parent = nullptr);
    ~AnalyticsService() override;

    // Virtual so that tests of callers can record events.
    virtual void track(const QString &name, const std::optional<OrderedMap> &data = std::nullopt);
    // The same from a view: data is a plain object, its properties kept in written order.
    Q_INVOKABLE void trackFromView(const QString &name, const QJSValue &data = QJSValue());

    [[nodiscard]] bool privacyAsked() const;
    [[nodiscard]] bool privacyAccepted() const;
    void setPrivacyResult(bool accepted);
    void initStats();
    // Consent collection does not apply on desktop systems.
    [[nodiscard]] static bool consentApplies();

protected:
    PreferenceStore *m_prefs;
    SentryService *m_sentry;
};
