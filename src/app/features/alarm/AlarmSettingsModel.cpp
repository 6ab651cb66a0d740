/*
 * Presents the reminder switches and days kept in UserSettings and writes changes back to it; only
 * the tip's texts are held here. The getters read the settings object at each call, and its change
 * signals are passed on as this model's own, so a change made elsewhere shows as well. Without
 * settings both switches read as off and no day is on.
 */
#include "features/alarm/AlarmSettingsModel.h"

#include "i18n/TextTable.h"
#include "session/UserSettings.h"

#include <array>

namespace {
// The text keys of the days, Monday first.
constexpr std::array<const char *, 7> kDayKeys{"monday", "tuesday",  "wednesday", "thursday",
                                               "friday", "saturday", "sunday"};
} // namespace

AlarmSettingsModel::AlarmSettingsModel(QObject *parent) : ScreenViewModel(parent) {}

void AlarmSettingsModel::setSettings(UserSettings *settings)
{
    if (m_settings == settings)
        return;
    // The old object has to be disconnected while the pointer still names it; otherwise its
    // changes would keep notifying this screen.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (m_settings) {
        connect(m_settings, &UserSettings::clockInReminderChanged, this,
                &AlarmSettingsModel::switchesChanged);
        connect(m_settings, &UserSettings::clockOutReminderChanged, this,
                &AlarmSettingsModel::switchesChanged);
        connect(m_settings, &UserSettings::reminderDaysChanged, this,
                &AlarmSettingsModel::daysChanged);
        connect(m_settings, &UserSettings::notificationsEnabledChanged, this,
                &AlarmSettingsModel::notificationsOffChanged);
    }
    // With another settings object, or none, every value may read differently, so each
    // notification is sent without comparing.
    emit settingsChanged();
    emit switchesChanged();
    emit daysChanged();
    emit notificationsOffChanged();
}

bool AlarmSettingsModel::clockIn() const
{
    return m_settings && m_settings->clockInReminder();
}

bool AlarmSettingsModel::clockOut() const
{
    return m_settings && m_settings->clockOutReminder();
}

bool AlarmSettingsModel::notificationsOff() const
{
    // False without settings, so the screen does not claim that notifications are off.
    return m_settings && !m_settings->notificationsEnabled();
}

QVariantList AlarmSettingsModel::days() const
{
    QVariantList days;
    for (int day = 1; day <= 7; ++day) {
        // Days count from 1 and the keys from 0: day 1 takes "monday" for the name and
        // "mondayShort" for the short text.
        const QString key = QLatin1String(kDayKeys[day - 1]);
        days << QVariantMap{{QStringLiteral("day"), day},
                            {QStringLiteral("text"), text(key + QStringLiteral("Short"))},
                            {QStringLiteral("name"), text(key)},
                            {QStringLiteral("on"), m_settings && m_settings->isReminderDay(day)}};
    }
    return days;
}

void AlarmSettingsModel::setClockIn(bool on)
{
    // Setting the value it already has ends here, so the tip opens only when the switch really
    // goes from off to on.
    if (on == clockIn())
        return;
    m_settings->setClockInReminder(on);
    if (on)
        switchedOn(QStringLiteral("clockInReminder"));
}

void AlarmSettingsModel::setClockOut(bool on)
{
    if (on == clockOut())
        return;
    m_settings->setClockOutReminder(on);
    if (on)
        switchedOn(QStringLiteral("clockOutReminder"));
}

void AlarmSettingsModel::setDay(int day, bool on)
{
    // Works on a copy of the stored list and hands the whole list back; switching off removes
    // every occurrence of the day.
    QList<int> days = m_settings->reminderDays();
    if (on)
        days.append(day);
    else
        days.removeAll(day);
    m_settings->setReminderDays(days);
}

void AlarmSettingsModel::switchedOn(const QString &titleKey)
{
    // The texts have to be in place before the signal, since tipRequested is also what notifies
    // their properties. They keep the language of this moment.
    m_tipTitle = text(QStringLiteral("kindTips"));
    m_tipText = text(titleKey);
    m_tipButton = text(QStringLiteral("ok"));
    emit tipRequested();
}
