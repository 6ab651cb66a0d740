/*
 * Holds the user's settings in memory and mirrors them to the preference store. load() fills the
 * members; after that a setter compares with its member, updates it, writes the preference and
 * emits last, so that a slot calling the getter sees the new value. A failed write is logged
 * through noteWritten() and the member keeps the new value. The forgotten clock-out day works
 * differently: it has no member and goes to the store on each call.
 */
#include "session/UserSettings.h"

#include "core/Logging.h"
#include "i18n/LocaleProvider.h"
#include "notify/NotificationService.h"
#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"
#include "telemetry/AnalyticsService.h"

#include <QStringList>

#include <algorithm>

namespace {
// Ascending, each day once, only 1 (Monday) to 7 (Sunday).
QList<int> weekDays(QList<int> days)
{
    days.removeIf([](int day) { return day < 1 || day > 7; });
    std::sort(days.begin(), days.end());
    // std::unique drops only neighbouring repeats, hence the sort first: 5, 1, 5, 9 becomes 1, 5.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}
} // namespace

UserSettings::UserSettings(const Deps &deps, QObject *parent) : QObject(parent), m_deps(deps) {}

// Needs prefs to be set; notifications may be null. The goal, the switches and the away time are
// all assigned before the first signal, but the reminders only after those signals, so a slot on
// an earlier signal still reads the previous reminder values.
void UserSettings::load()
{
    const std::optional<double> goal = m_deps.prefs->getDouble(PreferenceKeys::dailyGoal);
    const bool privacy = m_deps.prefs->getBool(PreferenceKeys::privacyMode).value_or(false);
    const bool notifications =
        m_deps.prefs->getBool(PreferenceKeys::notificationsEnabled).value_or(true);
    const bool closeToTray = m_deps.prefs->getBool(PreferenceKeys::closeToTray).value_or(true);
    // A stored value that is not one of the choices (edited by hand) reads as the default.
    const qint64 stored =
        m_deps.prefs->getInt(PreferenceKeys::awayMinutes).value_or(kDefaultAwayMinutes);
    const QList<int> choices = awayChoices();
    // Compared as qint64, before narrowing: a stored 4294967306 would turn into 10 as an int, yet
    // it matches no choice here.
    const int away = std::any_of(choices.cbegin(), choices.cend(),
                                 [stored](int choice) { return choice == stored; })
                         ? int(stored)
                         : kDefaultAwayMinutes;
    // The differences have to be taken before the members are overwritten, or no change would be
    // found.
    const bool awayChanged = away != m_awayMinutes;
    m_awayMinutes = away;
    const bool goalChanged = goal != m_dailyGoal;
    const bool privacyChanged = privacy != m_privacyMode;
    const bool notificationsChanged = notifications != m_notificationsEnabled;
    const bool closeToTrayChanged = closeToTray != m_closeToTray;
    m_closeToTray = closeToTray;
    m_dailyGoal = goal;
    m_privacyMode = privacy;
    m_notificationsEnabled = notifications;
    // Passed on even when the value is unchanged, so the service gets the stored switch whatever
    // state it started in.
    if (m_deps.notifications)
        m_deps.notifications->setEnabled(m_notificationsEnabled);
    if (goalChanged)
        emit dailyGoalChanged();
    if (privacyChanged)
        emit privacyModeChanged();
    if (notificationsChanged)
        emit notificationsEnabledChanged();
    // The local bool of the same name hides the signal, so this-> is needed to reach it.
    if (closeToTrayChanged)
        emit this->closeToTrayChanged();
    if (awayChanged)
        emit awayMinutesChanged();

    const bool clockIn = m_deps.prefs->getBool(PreferenceKeys::clockInReminder).value_or(false);
    const bool clockOut = m_deps.prefs->getBool(PreferenceKeys::clockOutReminder).value_or(false);
    QList<int> days{1, 2, 3, 4, 5};
    // A list edited by hand keeps the days it names; no day at all is the user's choice.
    if (const auto stored = m_deps.prefs->getStringList(PreferenceKeys::reminderDays)) {
        days.clear();
        for (const QString &day : *stored)
            days.append(day.toInt()); // not a number: 0, dropped
        // Brings the list into the form setReminderDays() keeps, so that a different order alone
        // is not reported as a change: "3", "x", "1" becomes 1, 3.
        days = weekDays(days);
    }
    if (clockIn != m_clockInReminder) {
        m_clockInReminder = clockIn;
        emit clockInReminderChanged();
    }
    if (clockOut != m_clockOutReminder) {
        m_clockOutReminder = clockOut;
        emit clockOutReminderChanged();
    }
    if (days != m_reminderDays) {
        m_reminderDays = days;
        emit reminderDaysChanged();
    }
}

void UserSettings::track(const QString &name, bool enabled)
{
    if (m_deps.analytics)
        m_deps.analytics->track(name, OrderedMap{{QStringLiteral("enabled"), enabled}});
}

void UserSettings::noteWritten(bool written, const char *operation) const
{
    if (!written)
        qCWarning(lcSession).noquote()
            << QLatin1String(operation) + " failed: cannot write " + m_deps.prefs->path();
}

// Applies the current mode at once and then follows each change, including one made by a later
// load(). locale must not be null; as the connection's context object it also ends the connection
// when it is destroyed, so the lambda never runs with a dangling pointer to it.
void UserSettings::hideAmountsIn(LocaleProvider *locale)
{
    locale->setAmountsHidden(m_privacyMode);
    connect(this, &UserSettings::privacyModeChanged, locale,
            [this, locale] { locale->setAmountsHidden(m_privacyMode); });
}

void UserSettings::setPrivacyMode(bool on)
{
    if (m_privacyMode == on)
        return;
    m_privacyMode = on;
    noteWritten(m_deps.prefs->setBool(PreferenceKeys::privacyMode, on), "setPrivacyMode");
    track(QStringLiteral("privacy_toggle"), on);
    emit privacyModeChanged();
}

void UserSettings::setNotificationsEnabled(bool on)
{
    if (m_notificationsEnabled == on)
        return;
    m_notificationsEnabled = on;
    // Switching off cancels every pending alert.
    if (m_deps.notifications)
        m_deps.notifications->setEnabled(on);
    noteWritten(m_deps.prefs->setBool(PreferenceKeys::notificationsEnabled, on),
                "setNotificationsEnabled");
    track(QStringLiteral("notifications_toggle"), on);
    emit notificationsEnabledChanged();
}

void UserSettings::setDailyGoal(std::optional<double> goal)
{
    // No goal differs from a goal of 0.0. Clearing removes the key, which load() then reads as no
    // goal.
    if (goal != m_dailyGoal) {
        m_dailyGoal = goal;
        const bool written = goal ? m_deps.prefs->setDouble(PreferenceKeys::dailyGoal, *goal)
                                  : m_deps.prefs->remove(PreferenceKeys::dailyGoal);
        noteWritten(written, "setDailyGoal");
        emit dailyGoalChanged();
    }
    emit dailyGoalSet();
}

void UserSettings::setCloseToTray(bool on)
{
    if (m_closeToTray == on)
        return;
    m_closeToTray = on;
    noteWritten(m_deps.prefs->setBool(PreferenceKeys::closeToTray, on), "setCloseToTray");
    emit closeToTrayChanged();
}

void UserSettings::setAwayMinutes(int minutes)
{
    // A value such as 20 is refused here because load() would replace it with the default of 10
    // anyway.
    if (m_awayMinutes == minutes || !awayChoices().contains(minutes))
        return;
    m_awayMinutes = minutes;
    noteWritten(m_deps.prefs->setInt(PreferenceKeys::awayMinutes, minutes), "setAwayMinutes");
    emit awayMinutesChanged();
}

void UserSettings::setClockInReminder(bool on)
{
    if (m_clockInReminder == on)
        return;
    m_clockInReminder = on;
    noteWritten(m_deps.prefs->setBool(PreferenceKeys::clockInReminder, on), "setClockInReminder");
    emit clockInReminderChanged();
}

void UserSettings::setClockOutReminder(bool on)
{
    if (m_clockOutReminder == on)
        return;
    m_clockOutReminder = on;
    noteWritten(m_deps.prefs->setBool(PreferenceKeys::clockOutReminder, on), "setClockOutReminder");
    emit clockOutReminderChanged();
}

void UserSettings::setReminderDays(const QList<int> &days)
{
    // Normalised before the comparison, so 5, 1, 1 equals a current 1, 5 and writes nothing.
    const QList<int> chosen = weekDays(days);
    if (chosen == m_reminderDays)
        return;
    m_reminderDays = chosen;
    // Days are stored as text, which load() converts back. An empty choice is written as an empty
    // list rather than removed, because load() takes an absent key as Monday to Friday.
    QStringList stored;
    for (int day : chosen)
        stored.append(QString::number(day));
    noteWritten(m_deps.prefs->setStringList(PreferenceKeys::reminderDays, stored),
                "setReminderDays");
    emit reminderDaysChanged();
}

// Stored text that is not an ISO date gives an invalid date, just like an absent key.
QDate UserSettings::forgottenClockOutDay() const
{
    const std::optional<QString> day =
        m_deps.prefs->getString(PreferenceKeys::forgottenClockOutDay);
    return day ? QDate::fromString(*day, Qt::ISODate) : QDate();
}

// An invalid day removes the key. There is no comparison and no signal: each call goes to the
// store.
void UserSettings::setForgottenClockOutDay(const QDate &day)
{
    const bool written = day.isValid()
                             ? m_deps.prefs->setString(PreferenceKeys::forgottenClockOutDay,
                                                       day.toString(Qt::ISODate))
                             : m_deps.prefs->remove(PreferenceKeys::forgottenClockOutDay);
    noteWritten(written, "setForgottenClockOutDay");
}
