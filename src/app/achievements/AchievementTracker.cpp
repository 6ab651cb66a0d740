#include "achievements/AchievementTracker.h"

#include "i18n/LocaleProvider.h"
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
    notifyUnlocked();

    // The month's whole slacking time, in whole minutes; this one gets no alert.
    const qint64 minutes = Money::wholeSeconds(monthFish) / 60;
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
    emit newlyUnlockedChanged();
}

void AchievementTracker::notifyUnlocked()
{
    if (!m_deps.notifications)
        return;
    for (const QString &id : std::as_const(m_newlyUnlocked)) {
        const AchievementDef &def = GamificationService::achievementById(id);
        const QString title = m_deps.locale ? m_deps.locale->text(def.titleKey) : def.titleKey;
        const QString body = m_deps.locale ? m_deps.locale->text(def.descKey) : def.descKey;
        m_deps.notifications->notifyAchievement(title, body);
    }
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
}
