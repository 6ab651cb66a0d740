// Placeholder until the engine lands.
#include "services/GamificationService.h"

GamificationService::GamificationService(PreferenceStore *prefs) : m_prefs(prefs) {}
const QList<AchievementDef> &GamificationService::achievementDefs()
{
    // Built empty on the first call and kept until exit, so the returned reference stays valid.
    static const QList<AchievementDef> defs;
    return defs;
}
// The time is ignored: the result has streak 0 and no unlocks, and m_currentStreak stays 0.
GamificationService::CheckInResult GamificationService::checkIn(const QDateTime &) { return {}; }
QStringList GamificationService::recordFishHours(double) { return {}; }
QStringList GamificationService::recordGoalAchieved() { return {}; }
QStringList GamificationService::recordShared() { return {}; }
