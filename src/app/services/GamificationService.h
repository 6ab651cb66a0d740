/*
 * Declares a service that takes check-ins and recorded events and answers each with a list of
 * strings, while the current streak and unlocked ids are read back through const getters.
 */
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class PreferenceStore;

struct AchievementDef {
    QString id;
    QString icon;
    QString titleKey;
    QString descKey;
};

// Check-in streak and the seven achievements, kept in the preference store.
class GamificationService {
public:
    struct CheckInResult {
        int streak = 0;
        QStringList newlyUnlocked;
    };

    explicit GamificationService(PreferenceStore *prefs);

    [[nodiscard]] static const QList<AchievementDef> &achievementDefs();

    CheckInResult checkIn(const QDateTime &now);
    QStringList recordFishHours(double hours);
    QStringList recordGoalAchieved();
    QStringList recordShared();

    [[nodiscard]] int currentStreak() const { return m_currentStreak; }
    [[nodiscard]] const QStringList &unlockedIds() const { return m_unlockedIds; }

private:
    // Not owned: nothing here deletes it.
    PreferenceStore *m_prefs;
    int m_currentStreak = 0;
    // QStringList accepts duplicates, so code that appends must check first to keep this a set.
    QStringList m_unlockedIds; // insertion-ordered set
};
