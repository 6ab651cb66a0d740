#pragma once

#include "session/ConfigModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AnalyticsService;
Q_MOC_INCLUDE("telemetry/AnalyticsService.h")
class AppProvider;
Q_MOC_INCLUDE("session/AppProvider.h")

// The configuration screen's five fields: filled once from the current configuration,
// read back leniently (an unreadable number falls back to its fixed default) and saved.
class ConfigForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged)
    Q_PROPERTY(QString salaryText MEMBER m_salaryText NOTIFY fieldsChanged)
    Q_PROPERTY(QString workDaysText MEMBER m_workDaysText NOTIFY fieldsChanged)
    Q_PROPERTY(QString workHoursText MEMBER m_workHoursText NOTIFY fieldsChanged)
    Q_PROPERTY(QString workStartTime MEMBER m_workStartTime NOTIFY fieldsChanged)
    Q_PROPERTY(QString workEndTime MEMBER m_workEndTime NOTIFY fieldsChanged)

public:
    explicit ConfigForm(QObject *parent = nullptr);

    [[nodiscard]] AppProvider *provider() const { return m_provider; }
    // The first provider set fills the fields; later changes never refill them.
    void setProvider(AppProvider *provider);
    void fill(const ConfigModel &config);

    // Shortest text that reads back as the same number, always with a decimal point.
    [[nodiscard]] static QString salaryText(double salary);
    // A finite decimal number, blanks around it ignored; otherwise 5000.
    [[nodiscard]] static double parseSalary(const QString &text);
    // An optionally signed decimal integer, blanks around it ignored.
    [[nodiscard]] static std::optional<int> readWholeNumber(const QString &text);
    [[nodiscard]] static int parseWholeNumber(const QString &text, int fallback)
    {
        return readWholeNumber(text).value_or(fallback);
    }
    // The configuration the fields stand for.
    [[nodiscard]] ConfigModel toConfig() const;

    // Stores the configuration and reports "config_saved". The screen does not wait.
    Q_INVOKABLE void save();

signals:
    void providerChanged();
    void analyticsChanged();
    void fieldsChanged();

private:
    AppProvider *m_provider = nullptr;
    AnalyticsService *m_analytics = nullptr;
    bool m_filled = false;
    QString m_salaryText, m_workDaysText, m_workHoursText, m_workStartTime, m_workEndTime;
};
