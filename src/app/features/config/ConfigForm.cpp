#include "features/config/ConfigForm.h"

#include "i18n/LocaleProvider.h"
#include "session/AppProvider.h"
#include "telemetry/AnalyticsService.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/Navigator.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

ConfigForm::ConfigForm(QObject *parent) : QObject(parent)
{
    fill(ConfigModel::defaultConfig());
}

void ConfigForm::setProvider(AppProvider *provider)
{
    if (m_provider == provider)
        return;
    m_provider = provider;
    if (!m_filled && m_provider) {
        fill(m_provider->config().value_or(ConfigModel::defaultConfig()));
        m_filled = true;
    }
    emit providerChanged();
}

void ConfigForm::fill(const ConfigModel &config)
{
    m_salaryText = salaryText(config.salary);
    m_workDaysText = QString::number(config.workDays);
    m_workHoursText = QString::number(config.workHours);
    m_workStartTime = config.workStartTime;
    m_workEndTime = config.workEndTime;
    emit fieldsChanged();
}

QString ConfigForm::salaryText(double salary)
{
    if (!std::isfinite(salary))
        return QString::number(salary);
    const double magnitude = std::fabs(salary);
    // Plain digits in the usual range, exponent form only for extreme magnitudes.
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    QString text = QString::number(salary, plain ? 'f' : 'e', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

double ConfigForm::parseSalary(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : ConfigModel::defaultConfig().salary;
}

std::optional<int> ConfigForm::readWholeNumber(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!integer.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

ConfigModel ConfigForm::toConfig() const
{
    const ConfigModel defaults = ConfigModel::defaultConfig();
    ConfigModel config;
    config.salary = parseSalary(m_salaryText);
    config.workDays = parseWholeNumber(m_workDaysText, defaults.workDays);
    config.workHours = parseWholeNumber(m_workHoursText, defaults.workHours);
    config.workStartTime = m_workStartTime;
    config.workEndTime = m_workEndTime;
    return config;
}

bool ConfigForm::Errors::any() const
{
    return !salary.isEmpty() || !workDays.isEmpty() || !workHours.isEmpty() ||
           !workEndTime.isEmpty();
}

namespace {
// A whole number within [low, high]; unreadable text stands for its default, which is.
bool wholeNumberWithin(const QString &text, qint64 low, qint64 high)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!integer.match(trimmed).hasMatch())
        return true;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    return ok && value >= low && value <= high;
}
} // namespace

ConfigForm::Errors ConfigForm::check() const
{
    Errors errors;
    if (!ConfigModel::isSalaryValid(parseSalary(m_salaryText)))
        errors.salary = QStringLiteral("salaryInvalid");
    if (!wholeNumberWithin(m_workDaysText, 1, 31))
        errors.workDays = QStringLiteral("workDaysInvalid");
    if (!wholeNumberWithin(m_workHoursText, 1, 24))
        errors.workHours = QStringLiteral("workHoursInvalid");
    if (!ConfigModel::isEndAfterStart(m_workStartTime, m_workEndTime))
        errors.workEndTime = QStringLiteral("workEndInvalid");
    return errors;
}

void ConfigForm::setLocale(LocaleProvider *locale)
{
    if (m_locale == locale)
        return;
    if (m_locale)
        disconnect(m_locale, nullptr, this, nullptr);
    m_locale = locale;
    if (m_locale)
        connect(m_locale, &LocaleProvider::changed, this, &ConfigForm::errorsChanged);
    emit errorsChanged();
}

QString ConfigForm::message(const QString &key) const
{
    if (key.isEmpty())
        return {};
    return m_locale ? m_locale->text(key) : key;
}

bool ConfigForm::save()
{
    const Errors errors = check();
    if (errors != m_errors) {
        m_errors = errors;
        emit errorsChanged();
    }
    if (errors.any())
        return false;
    const ConfigModel config = toConfig();
    if (m_provider)
        m_provider->saveConfig(config);
    if (m_analytics) {
        m_analytics->track(QStringLiteral("config_saved"),
                           OrderedMap{{QStringLiteral("salary"), config.salary},
                                      {QStringLiteral("workDays"), config.workDays},
                                      {QStringLiteral("workHours"), config.workHours}});
    }
    finish();
    return true;
}

void ConfigForm::finish()
{
    if (m_launchState && m_launchState->screen() == LaunchState::Config)
        m_launchState->completeConfig();
    else if (m_navigator)
        m_navigator->pop();
}
