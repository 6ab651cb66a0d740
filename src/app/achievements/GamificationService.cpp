/*
 * Works out the streak and the unlocks from what the preference store holds. An operation that may
 * unlock something first reloads the unlocked set, then picks the qualifying ids missing from it
 * and hands them to unlockAll, which extends the set and writes it back whole. The returned lists
 * hold just those missing ids, so an unlock already in the store is not reported again. A failed
 * write is logged and does not stop the operation.
 */
#include "achievements/GamificationService.h"

#include "core/Logging.h"
#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"

#include <cmath>

namespace {
const QString &kLastDate = PreferenceKeys::streakLastDate;
const QString &kCount = PreferenceKeys::streakCount;
const QString &kUnlocked = PreferenceKeys::achievementsUnlocked;

// The form in which the check-in day is both stored and compared; changing it would make stored
// dates match neither today nor yesterday and restart streaks at 1.
QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The store reports a failed write by its result; the figures in memory stay valid, so the
// operation goes on and the next start writes again.
void check(bool written, const char *operation, const QString &key)
{
    if (!written)
        qCWarning(lcAchievements).noquote()
            << QStringLiteral("%1 failed: cannot write %2").arg(QLatin1String(operation), key);
}
} // namespace

// Reads nothing yet: the streak is 0 and the unlocked set empty until an operation loads them. The
// store is not owned, and the operations use it without a null check.
GamificationService::GamificationService(PreferenceStore *prefs) : m_prefs(prefs) {}

const QList<AchievementDef> &GamificationService::achievementDefs()
{
    static const QList<AchievementDef> defs = {
        {QStringLiteral("first_use"), QStringLiteral("rocket_launch"),
         QStringLiteral("achFirstUse"), QStringLiteral("achFirstUseDesc")},
        {QStringLiteral("streak_3"), QStringLiteral("local_fire_department"),
         QStringLiteral("achStreak3"), QStringLiteral("achStreak3Desc")},
        {QStringLiteral("streak_7"), QStringLiteral("whatshot"), QStringLiteral("achStreak7"),
         QStringLiteral("achStreak7Desc")},
        {QStringLiteral("streak_30"), QStringLiteral("emoji_events"), QStringLiteral("achStreak30"),
         QStringLiteral("achStreak30Desc")},
        {QStringLiteral("fish_10h"), QStringLiteral("sailing"), QStringLiteral("achFish10h"),
         QStringLiteral("achFish10hDesc")},
        {QStringLiteral("goal_first"), QStringLiteral("flag"), QStringLiteral("achGoalFirst"),
         QStringLiteral("achGoalFirstDesc")},
        {QStringLiteral("share_first"), QStringLiteral("share"), QStringLiteral("achShareFirst"),
         QStringLiteral("achShareFirstDesc")},
    };
    return defs;
}

const AchievementDef &GamificationService::achievementById(const QString &id)
{
    const auto &defs = achievementDefs();
    for (const auto &def : defs) {
        if (def.id == id)
            return def;
    }
    // Relies on the table having at least one row. The reference points into a static list and
    // stays valid after the call.
    return defs.first();
}

GamificationService::CheckInResult GamificationService::checkIn(const QDateTime &now)
{
    loadUnlocked();
    const std::optional<QString> stored = m_prefs->getString(kLastDate);
    const QDate todayDate = now.date();
    const QString today = dateText(todayDate);
    const QString yesterday = dateText(todayDate.addDays(-1));
    // A missing count reads as 0, so a stored date of yesterday without a count still gives a
    // streak of 1.
    const int storedCount = int(m_prefs->getInt(kCount).value_or(0));

    // A second check-in on the same day keeps the count. With 6 stored for 2025-02-28, a check-in
    // on 2025-03-01 gives 7, and one on 2025-03-02 starts again at 1.
    if (stored && *stored == today)
        m_currentStreak = storedCount;
    else if (stored && *stored == yesterday)
        m_currentStreak = storedCount + 1;
    else
        m_currentStreak = 1; // first check-in, a gap, or a date later than today

    check(m_prefs->setString(kLastDate, today), "checkIn", kLastDate);
    check(m_prefs->setInt(kCount, m_currentStreak), "checkIn", kCount);
    qCDebug(lcAchievements).noquote()
        << QStringLiteral("Gamification checkIn: streak=%1").arg(m_currentStreak);

    static const std::pair<int, QString> thresholds[] = {
        {1, QStringLiteral("first_use")},
        {3, QStringLiteral("streak_3")},
        {7, QStringLiteral("streak_7")},
        {30, QStringLiteral("streak_30")},
    };
    QStringList unlocked;
    for (const auto &[days, id] : thresholds) {
        // At or above the threshold, not just equal to it: a streak of 7 also unlocks "streak_3"
        // if the store lacks it. A streak that falls back to 1 takes no unlocked id away.
        if (m_currentStreak >= days && !m_unlockedIds.contains(id))
            unlocked.append(id);
    }
    unlockAll(unlocked);
    return {m_currentStreak, unlocked};
}

QStringList GamificationService::recordFishHours(double hours)
{
    loadUnlocked();
    QStringList unlocked;
    const QString id = QStringLiteral("fish_10h");
    // NaN fails the comparison and never qualifies.
    if (hours >= 10.0 && !m_unlockedIds.contains(id))
        unlocked.append(id);
    unlockAll(unlocked);
    return unlocked;
}

QStringList GamificationService::recordGoalAchieved()
{
    return unlockOnce(QStringLiteral("goal_first"));
}

QStringList GamificationService::recordShared()
{
    return unlockOnce(QStringLiteral("share_first"));
}

QStringList GamificationService::unlockOnce(const QString &id)
{
    loadUnlocked();
    QStringList unlocked;
    if (!m_unlockedIds.contains(id))
        unlocked.append(id);
    unlockAll(unlocked);
    return unlocked;
}

void GamificationService::loadUnlocked()
{
    // Memory is replaced, not merged, so ids another instance stored are seen here. Duplicates in
    // the stored list are dropped and the first position of each id is kept.
    m_unlockedIds.clear();
    const QStringList stored = m_prefs->getStringList(kUnlocked).value_or(QStringList{});
    for (const QString &id : stored) {
        if (!m_unlockedIds.contains(id))
            m_unlockedIds.append(id);
    }
}

void GamificationService::unlockAll(const QStringList &ids)
{
    // With nothing new the store is not written.
    if (ids.isEmpty())
        return;
    for (const QString &id : ids) {
        if (!m_unlockedIds.contains(id))
            m_unlockedIds.append(id);
    }
    check(m_prefs->setStringList(kUnlocked, m_unlockedIds), "unlock", kUnlocked);
}
