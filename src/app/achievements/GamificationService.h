#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class PreferenceStore;

struct AchievementDef {
    QString id;
    QString icon; // Material icon name; the view maps it to a glyph
    QString titleKey;
    QString descKey;
};

// Check-in streak and the seven achievements, kept in the preference store. Instances share
// state only through the store: every operation reloads the unlocked set before testing.
class GamificationService {
public:
    struct CheckInResult {
        int streak = 0;
        QStringList newlyUnlocked;
    };

    explicit GamificationService(PreferenceStore *prefs);

    // The seven achievements in display order.
    [[nodiscard]] static const QList<AchievementDef> &achievementDefs();
    // The row with that id, else the first row.
    [[nodiscard]] static const AchievementDef &achievementById(const QString &id);

    CheckInResult checkIn(const QDateTime &now);
    QStringList recordFishHours(double hours);
    QStringList recordGoalAchieved();
    QStringList recordShared();

    [[nodiscard]] int currentStreak() const { return m_currentStreak; }
    [[nodiscard]] const QStringList &unlockedIds() const { return m_unlockedIds; }
    [[nodiscard]] bool isUnlocked(const QString &id) const { return m_unlockedIds.contains(id); }

private:
    void loadUnlocked();
    void unlockAll(const QStringList &ids);
    QStringList unlockOnce(const QString &id);

    PreferenceStore *m_prefs;
    int m_currentStreak = 0;
    QStringList m_unlockedIds; // insertion-ordered set
};
