/*
 * Turns the engine's signals into unlocks, alerts, telemetry and change signals. The gamification
 * service decides what is new and stores it; the returned ids then go into the run's list, and
 * newlyUnlockedChanged follows. The constructor connects that signal to a comparison of the whole
 * unlocked set with the one last announced, so a difference reaches the screens as
 * unlockedIdsChanged. Alerts and telemetry are left out when their service is null.
 */
#include "achievements/AchievementTracker.h"

#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "notify/NotificationService.h"
#include "session/AppProvider.h"
#include "telemetry/AnalyticsService.h"

AchievementTracker::AchievementTracker(AppProvider *engine, const Deps &deps, QObject *parent)
    : QObject(parent), m_deps(deps), m_gamification(deps.prefs)
{
    connect(engine, &AppProvider::checkInDue, this,
            [this](const QDateTime &now, const QDate &day, qint64 monthFishSeconds) {
                checkIn(now, day, std::chrono::seconds(monthFishSeconds));
            });
    connect(engine, &AppProvider::goalReached, this, &AchievementTracker::recordGoalReached);
    // Whatever unlocks through this tracker announces itself with newlyUnlockedChanged.
    connect(this, &AchievementTracker::newlyUnlockedChanged, this,
            &AchievementTracker::announceUnlocked);
}

void AchievementTracker::announceUnlocked()
{
    if (m_gamification.unlockedIds() == m_announcedUnlocked)
        return;
    // Stored before the signal goes out, so that a handler leading back here finds no difference
    // and the announcement does not repeat.
    m_announcedUnlocked = m_gamification.unlockedIds();
    emit unlockedIdsChanged();
}

void AchievementTracker::track(const QString &name, const OrderedMap &data)
{
    if (m_deps.analytics)
        m_deps.analytics->track(name, data);
}

void AchievementTracker::checkIn(const QDateTime &now, const QDate &day, Duration monthFish)
{
    const GamificationService::CheckInResult result = m_gamification.checkIn(now);
    const int oldStreak = m_streak;
    m_streak = result.streak;
    m_newlyUnlocked = result.newlyUnlocked; // replaces the list
    // Must run before the hours' id joins the list below, since it alerts every id the list holds.
    notifyUnlocked();

    // The month's whole slacking time, in whole minutes; this one gets no alert.
    const qint64 minutes = Money::wholeSeconds(monthFish) / 60;
    // 35999 s are 599 minutes, about 9.98 hours, and unlock nothing; 36000 s are 600 minutes,
    // exactly 10 hours, and qualify.
    m_newlyUnlocked.append(m_gamification.recordFishHours(double(minutes) / 60.0));
    if (!m_newlyUnlocked.isEmpty())
        track(QStringLiteral("achievement_unlocked"),
              {{QStringLiteral("ids"), m_newlyUnlocked.join(u',')}});
    track(QStringLiteral("checkin"),
          {{QStringLiteral("streak"), m_streak},
           {QStringLiteral("day"),
            QDateTime(day, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))}});
    if (m_streak != oldStreak)
        emit streakChanged();
    // Sent even when nothing was unlocked: the list was replaced, and the set reloaded from the
    // store may hold ids not announced yet.
    emit newlyUnlockedChanged();
}

void AchievementTracker::notifyUnlocked()
{
    for (const QString &id : std::as_const(m_newlyUnlocked))
        alert(id, nullptr);
}

void AchievementTracker::alert(const QString &id, const TextTable *texts)
{
    if (!m_deps.notifications)
        return;
    const AchievementDef &def = GamificationService::achievementById(id);
    const auto text = [&](const QString &key) {
        if (texts)
            return texts->text(key);
        return m_deps.locale ? m_deps.locale->text(key) : key;
    };
    m_deps.notifications->notifyAchievement(text(def.titleKey), text(def.descKey));
}

void AchievementTracker::recordGoalReached(double earnings)
{
    const QStringList unlocked = m_gamification.recordGoalAchieved();
    if (!unlocked.isEmpty()) {
        m_newlyUnlocked.append(unlocked);
        emit newlyUnlockedChanged();
        if (m_deps.notifications)
            m_deps.notifications->notifyGoalAchieved(earnings);
    }
    // After an unlock the signal above has already announced the set, and this call finds it
    // equal.
    announceUnlocked(); // the reload may have brought ids unlocked elsewhere
}

QStringList AchievementTracker::recordShared(const TextTable *texts)
{
    const QStringList unlocked = m_gamification.recordShared();
    if (unlocked.isEmpty())
        return {};
    m_newlyUnlocked.append(unlocked);
    emit newlyUnlockedChanged();
    for (const QString &id : unlocked)
        alert(id, texts);
    return unlocked;
}
