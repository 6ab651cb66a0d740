#pragma once

#include "storage/ConfigIssue.h"
#include "storage/ConfigModel.h"
#include "ui/shell/ScreenViewModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AnalyticsService;
Q_MOC_INCLUDE("telemetry/AnalyticsService.h")
class AppProvider;
Q_MOC_INCLUDE("session/AppProvider.h")
class LaunchState;
Q_MOC_INCLUDE("ui/shell/LaunchState.h")
class Navigator;
Q_MOC_INCLUDE("ui/shell/Navigator.h")

// The configuration screen's one editable copy of the five fields: filled once from the
// current configuration (a stored value that cannot be used shows as stored, with its
// message), then changed only by the user's edits, field by field. Checked as typed (a
// message on each field that is not a number, out of bounds, or finer than the field keeps,
// and nothing saved) and saved. A message clears as soon as its field is valid again.
// A save that wrote the row, or leaving, finishes the screen: shown by the launch the launch
// state records it and shows the shell; pushed from the settings, the screen is closed.
class ConfigForm : public ScreenViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Optional: a form on its own (no engine) checks its fields and finishes, writing nothing.
    Q_PROPERTY(AppProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(AnalyticsService *analytics MEMBER m_analytics NOTIFY analyticsChanged REQUIRED)
    Q_PROPERTY(QString salaryText READ salaryText WRITE setSalaryText NOTIFY salaryTextChanged)
    Q_PROPERTY(
        QString workDaysText READ workDaysText WRITE setWorkDaysText NOTIFY workDaysTextChanged)
    Q_PROPERTY(
        QString workHoursText READ workHoursText WRITE setWorkHoursText NOTIFY workHoursTextChanged)
    Q_PROPERTY(
        QString workStartTime READ workStartTime WRITE setWorkStartTime NOTIFY workStartTimeChanged)
    Q_PROPERTY(QString workEndTime READ workEndTime WRITE setWorkEndTime NOTIFY workEndTimeChanged)
    Q_PROPERTY(LaunchState *launchState MEMBER m_launchState NOTIFY routingChanged REQUIRED)
    Q_PROPERTY(Navigator *navigator MEMBER m_navigator NOTIFY routingChanged REQUIRED)
    // The message under each field; empty while the field is fine.
    Q_PROPERTY(QString salaryError READ salaryError NOTIFY errorsChanged)
    Q_PROPERTY(QString workDaysError READ workDaysError NOTIFY errorsChanged)
    Q_PROPERTY(QString workHoursError READ workHoursError NOTIFY errorsChanged)
    Q_PROPERTY(QString workStartTimeError READ workStartTimeError NOTIFY errorsChanged)
    Q_PROPERTY(QString workEndTimeError READ workEndTimeError NOTIFY errorsChanged)
    // Why the last save wrote nothing although the fields were fine; empty otherwise.
    Q_PROPERTY(QString saveError READ saveError NOTIFY errorsChanged)

public:
    explicit ConfigForm(QObject *parent = nullptr);

    [[nodiscard]] AppProvider *provider() const { return m_provider; }
    // The first provider set fills the fields; later changes never refill them.
    void setProvider(AppProvider *provider);
    void fill(const ConfigModel &config);

    [[nodiscard]] QString salaryText() const { return m_salaryText; }
    [[nodiscard]] QString workDaysText() const { return m_workDaysText; }
    [[nodiscard]] QString workHoursText() const { return m_workHoursText; }
    [[nodiscard]] QString workStartTime() const { return m_workStartTime; }
    [[nodiscard]] QString workEndTime() const { return m_workEndTime; }
    void setSalaryText(const QString &text);
    void setWorkDaysText(const QString &text);
    void setWorkHoursText(const QString &text);
    void setWorkStartTime(const QString &time);
    void setWorkEndTime(const QString &time);

    // Shortest text that reads back as the same number, always with a decimal point.
    [[nodiscard]] static QString salaryText(double salary);
    // A finite decimal number, blanks around it ignored; otherwise 5000.
    [[nodiscard]] static double parseSalary(const QString &text);
    // A number in plain decimal notation ("7.5", "-3", ".5"), blanks around it ignored.
    [[nodiscard]] static std::optional<double> readDecimal(const QString &text);
    // An optionally signed decimal integer, blanks around it ignored.
    [[nodiscard]] static std::optional<int> readWholeNumber(const QString &text);
    [[nodiscard]] static int parseWholeNumber(const QString &text, int fallback)
    {
        return readWholeNumber(text).value_or(fallback);
    }
    // The configuration the fields stand for.
    [[nodiscard]] ConfigModel toConfig() const;

    // The text keys of the fields' messages, empty where the field is within bounds. A whole
    // number out of range is out of bounds, not unreadable.
    struct Errors {
        QString salary, workDays, workHours, workStartTime, workEndTime;
        [[nodiscard]] bool any() const;
        friend bool operator==(const Errors &, const Errors &) = default;
    };
    [[nodiscard]] Errors check() const;
    [[nodiscard]] const Errors &errors() const { return m_errors; }

    [[nodiscard]] QString salaryError() const
    {
        return message(m_errors.salary, m_errorValues.salary);
    }
    [[nodiscard]] QString workDaysError() const
    {
        return message(m_errors.workDays, m_errorValues.workDays);
    }
    [[nodiscard]] QString workHoursError() const
    {
        return message(m_errors.workHours, m_errorValues.workHours);
    }
    [[nodiscard]] QString workStartTimeError() const
    {
        return message(m_errors.workStartTime, m_errorValues.workStartTime);
    }
    [[nodiscard]] QString workEndTimeError() const
    {
        return message(m_errors.workEndTime, m_errorValues.workEndTime);
    }
    [[nodiscard]] QString saveError() const { return message(m_saveError, {}); }

    // Checks the fields; within bounds, writes the configuration, and once it is written
    // reports "config_saved" and finishes; otherwise shows the messages (or why nothing was
    // written) and stays. True when it saved.
    Q_INVOKABLE bool save();
    // Leaves the screen without saving (the back arrow), or after saving.
    Q_INVOKABLE void finish();

signals:
    void providerChanged();
    void analyticsChanged();
    void salaryTextChanged();
    void workDaysTextChanged();
    void workHoursTextChanged();
    void workStartTimeChanged();
    void workEndTimeChanged();
    void routingChanged();
    void errorsChanged();

protected:
    void retranslate() override { emit errorsChanged(); }

private:
    AppProvider *m_provider = nullptr;
    AnalyticsService *m_analytics = nullptr;
    bool m_filled = false;
    bool m_saved = false;
    LaunchState *m_launchState = nullptr;
    Navigator *m_navigator = nullptr;
    Errors m_errors;
    // The stored value a message names, by field (stored configurations only).
    Errors m_errorValues;
    QString m_saveError;

    // Shows the stored configuration's unusable values with their messages.
    void showIssues(const QList<ConfigIssue> &issues);
    // An edit while messages show: each message whose field is now valid goes.
    void recheck();
    void setErrors(const Errors &errors, const Errors &values = {});
    [[nodiscard]] QString message(const QString &key, const QString &value) const;
    QString m_salaryText, m_workDaysText, m_workHoursText, m_workStartTime, m_workEndTime;
};
