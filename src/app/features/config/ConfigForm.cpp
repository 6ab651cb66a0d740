/*
 * Holds the configuration form's fields as typed text, checks them and saves them through the
 * provider. setProvider() fills the form once from the stored configuration and marks stored
 * values reported as invalid. Later edits go through the setters, whose recheck() drops messages
 * that no longer apply. save() runs check() over the fields and, only when no error is left,
 * builds a ConfigModel, stores it and leaves through finish(). Errors are kept as text keys, with
 * the stored value beside them where there is one, and become words in message().
 */
#include "features/config/ConfigForm.h"

#include "i18n/TextTable.h"
#include "session/AppProvider.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/Navigator.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

ConfigForm::ConfigForm(QObject *parent) : ScreenViewModel(parent)
{
    // The defaults give the form usable content before a provider arrives, or without one.
    fill(ConfigModel::defaultConfig());
}

void ConfigForm::setProvider(AppProvider *provider)
{
    if (m_provider == provider)
        return;
    m_provider = provider;
    // Fills only once, so a later provider does not overwrite what the user typed. A null provider
    // does not use up that one fill.
    if (!m_filled && m_provider) {
        fill(m_provider->config().value_or(ConfigModel::defaultConfig()));
        // Has to follow fill(), which would otherwise overwrite the raw texts that showIssues()
        // puts into the days and hours fields.
        showIssues(m_provider->configIssues());
        m_filled = true;
    }
    emit providerChanged();
}

void ConfigForm::fill(const ConfigModel &config)
{
    // The setters are used instead of the members so that each changed field emits its signal.
    setSalaryText(salaryText(config.salary));
    setWorkDaysText(QString::number(config.workDays));
    setWorkHoursText(QString::number(config.workHours));
    setWorkStartTime(config.workStartTime);
    setWorkEndTime(config.workEndTime);
}

void ConfigForm::showIssues(const QList<ConfigIssue> &issues)
{
    if (issues.isEmpty())
        return;
    Errors keys;
    Errors values;
    for (const ConfigIssue &issue : issues) {
        switch (issue.field) {
        case ConfigIssue::Salary:
            // For the salary and the two times the field keeps the text from fill(); only the
            // message carries the stored value.
            keys.salary = QStringLiteral("storedSalaryInvalid");
            values.salary = issue.value;
            break;
        case ConfigIssue::WorkDays:
            // A number beyond the range of the configuration shows as the file holds it.
            setWorkDaysText(issue.value);
            keys.workDays = QStringLiteral("storedWorkDaysInvalid");
            values.workDays = issue.value;
            break;
        case ConfigIssue::WorkHours:
            setWorkHoursText(issue.value);
            keys.workHours = QStringLiteral("storedWorkHoursInvalid");
            values.workHours = issue.value;
            break;
        case ConfigIssue::WorkStartTime:
            keys.workStartTime = QStringLiteral("storedWorkStartInvalid");
            values.workStartTime = issue.value;
            break;
        case ConfigIssue::WorkEndTime:
            keys.workEndTime = QStringLiteral("storedWorkEndInvalid");
            values.workEndTime = issue.value;
            break;
        }
    }
    // Set once after the loop: the setters called above run recheck(), which would clear a fresh
    // message of a field whose filled-in value is valid.
    setErrors(keys, values);
}

namespace {
// Tells whether the text changed. The setters stop on false, so writing back the same text sends
// no signal and starts no check.
bool setText(QString &field, const QString &text)
{
    if (field == text)
        return false;
    field = text;
    return true;
}
} // namespace

void ConfigForm::setSalaryText(const QString &text)
{
    if (!setText(m_salaryText, text))
        return;
    emit salaryTextChanged();
    recheck();
}

void ConfigForm::setWorkDaysText(const QString &text)
{
    if (!setText(m_workDaysText, text))
        return;
    emit workDaysTextChanged();
    recheck();
}

void ConfigForm::setWorkHoursText(const QString &text)
{
    if (!setText(m_workHoursText, text))
        return;
    emit workHoursTextChanged();
    recheck();
}

void ConfigForm::setWorkStartTime(const QString &time)
{
    if (!setText(m_workStartTime, time))
        return;
    emit workStartTimeChanged();
    recheck();
}

void ConfigForm::setWorkEndTime(const QString &time)
{
    if (!setText(m_workEndTime, time))
        return;
    emit workEndTimeChanged();
    recheck();
}

void ConfigForm::recheck()
{
    // With no message on show there is nothing to clear, so typing costs no check.
    if (!m_errors.any())
        return;
    // Only messages go here; a field gets a new one at the next save.
    const Errors now = check();
    Errors keys = m_errors;
    Errors values = m_errorValues;
    const auto clearIfValid = [](QString &key, QString &value, const QString &stillWrong) {
        // A field that is still wrong keeps its old message even when the reason has changed:
        // after "abc" as work days, typing 40 leaves "notANumber" until the next save.
        if (stillWrong.isEmpty()) {
            key.clear();
            value.clear();
        }
    };
    clearIfValid(keys.salary, values.salary, now.salary);
    clearIfValid(keys.workDays, values.workDays, now.workDays);
    clearIfValid(keys.workHours, values.workHours, now.workHours);
    clearIfValid(keys.workStartTime, values.workStartTime, now.workStartTime);
    clearIfValid(keys.workEndTime, values.workEndTime, now.workEndTime);
    setErrors(keys, values);
}

void ConfigForm::setErrors(const Errors &errors, const Errors &values)
{
    if (errors == m_errors && values == m_errorValues)
        return;
    m_errors = errors;
    m_errorValues = values;
    emit errorsChanged();
}

QString ConfigForm::salaryText(double salary)
{
    // Gives "nan" or "inf", which readDecimal() refuses, so such a salary cannot be saved
    // unedited.
    if (!std::isfinite(salary))
        return QString::number(salary);
    const double magnitude = std::fabs(salary);
    // Plain digits in the usual range, exponent form only for extreme magnitudes.
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    // The shortest digits that read back as the same double: 1234.5 stays "1234.5", 8000 becomes
    // "8000" and gets ".0" below, 1e21 is written "1e+21".
    QString text = QString::number(salary, plain ? 'f' : 'e', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

// Wider than readDecimal(): "1e3" is read as 1000 here, although check() refuses it.
double ConfigForm::parseSalary(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : ConfigModel::defaultConfig().salary;
}

// Takes digits with an optional sign, after trimming; "22.0" is not a whole number here.
std::optional<int> ConfigForm::readWholeNumber(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!integer.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    // The range is tested in 64 bits before the cast: 3000000000 is readable as qlonglong but
    // would not fit an int.
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// An unreadable salary or hours text falls back to the default here. save() does not get this far
// with such text, because check() refuses it first.
ConfigModel ConfigForm::toConfig() const
{
    const ConfigModel defaults = ConfigModel::defaultConfig();
    ConfigModel config;
    config.salary = parseSalary(m_salaryText);
    config.workDays = parseWholeNumber(m_workDaysText, defaults.workDays);
    config.workHours = readDecimal(m_workHoursText).value_or(defaults.workHours);
    config.workStartTime = m_workStartTime;
    config.workEndTime = m_workEndTime;
    return config;
}

bool ConfigForm::Errors::any() const
{
    return !salary.isEmpty() || !workDays.isEmpty() || !workHours.isEmpty() ||
           !workStartTime.isEmpty() || !workEndTime.isEmpty();
}

// The digits may stand on either side of the point: "5." and ".5" pass, a lone "." or "1,5" does
// not. So many digits that the double overflows also give no value.
std::optional<double> ConfigForm::readDecimal(const QString &text)
{
    // Plain decimal notation only: "1e3", "inf" and "0x10" are not what anyone types as pay.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

ConfigForm::Errors ConfigForm::check() const
{
    // Every field is read as typed: text that is not a number is refused, never replaced.
    Errors errors;
    const std::optional<double> salary = readDecimal(m_salaryText);
    if (!salary)
        errors.salary = QStringLiteral("notANumber");
    else if (!ConfigModel::isSalaryValid(*salary))
        errors.salary = QStringLiteral("salaryInvalid");

    // Read as a decimal first, so that each mistake gets its own message: 22.5 lies in the range
    // and is reported as not whole, 40.5 as out of range.
    const std::optional<double> days = readDecimal(m_workDaysText);
    if (!days)
        errors.workDays = QStringLiteral("notANumber");
    else if (*days < 1 || *days > 31)
        errors.workDays = QStringLiteral("workDaysInvalid");
    else if (!readWholeNumber(m_workDaysText))
        errors.workDays = QStringLiteral("workDaysWhole");

    const std::optional<double> hours = readDecimal(m_workHoursText);
    if (!hours)
        errors.workHours = QStringLiteral("notANumber");
    else if (*hours < 1 || *hours > 24)
        errors.workHours = QStringLiteral("workHoursInvalid");
    else if (!ConfigModel::isWholeMinutes(*hours))
        errors.workHours = QStringLiteral("workHoursMinutes");
    // The end is compared only with a valid start, so a bad start time gives one message instead
    // of two.
    if (!ConfigModel::isTimeValid(m_workStartTime))
        errors.workStartTime = QStringLiteral("workStartInvalid");
    else if (!ConfigModel::isEndAfterStart(m_workStartTime, m_workEndTime))
        errors.workEndTime = QStringLiteral("workEndInvalid");
    return errors;
}

// An empty key means no error and gives an empty text. A value, when there is one, replaces
// {value} in the text.
QString ConfigForm::message(const QString &key, const QString &value) const
{
    if (key.isEmpty())
        return {};
    const QString shown = text(key);
    return value.isEmpty() ? shown : TextTable::fillAll(shown, QStringLiteral("{value}"), value);
}

// True means the configuration was written, or that there is no provider to write to. On false the
// form stays open with its text, as finish() is not reached.
bool ConfigForm::save()
{
    setErrors(check());
    if (m_errors.any())
        return false;
    const ConfigModel config = toConfig();
    // Without a provider (a form on its own) there is nothing to write to.
    const bool written = !m_provider || m_provider->saveConfig(config);
    const QString saveError = written ? QString() : QStringLiteral("configNotSaved");
    // A success after a failed write clears the error, and a repeated failure sends no second
    // signal. errorsChanged announces this error along with the field errors.
    if (saveError != m_saveError) {
        m_saveError = saveError;
        emit errorsChanged();
    }
    if (!written)
        return false;
    // Has to be set before finish(), which reads it to choose how the launch goes on.
    m_saved = true;
    m_analytics->track(QStringLiteral("config_saved"),
                       OrderedMap{{QStringLiteral("salary"), config.salary},
                                  {QStringLiteral("workDays"), config.workDays},
                                  {QStringLiteral("workHours"), config.workHours}});
    finish();
    return true;
}

// Outside the launch's configuration screen the form is simply popped. During launch there is no
// page to go back to from here; the launch state moves on instead, and leaving without a
// successful save ends in skipConfig().
void ConfigForm::finish()
{
    if (m_launchState->screen() != LaunchState::Config)
        m_navigator->pop();
    else if (m_saved)
        m_launchState->completeConfig();
    else
        m_launchState->skipConfig();
}
