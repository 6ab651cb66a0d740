#pragma once

#include "achievements/GamificationService.h"
#include "core/Money.h"
#include "core/OrderedMap.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>

class AnalyticsService;
class AppProvider;
class LocaleProvider;
class NotificationService;
class PreferenceStore;
class TextTable;

// Achievements and the check-in streak as the session engine's events unlock them: the
// day's check-in at start-up (with the month's slacking hours) and the goal reached while
// ticking; and the first shared card. Alerts speak the current language; telemetry reports
// what was unlocked. The app's one instance: every screen sees an unlock at once.
class AchievementTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(int streak READ streak NOTIFY streakChanged)
    Q_PROPERTY(QStringList newlyUnlocked READ newlyUnlocked NOTIFY newlyUnlockedChanged)
    // Every unlocked id, as the achievements screen shows them; changes as soon as an
    // operation here unlocks one.
    Q_PROPERTY(QStringList unlockedIds READ unlockedIds NOTIFY unlockedIdsChanged)

public:
    struct Deps {
        PreferenceStore *prefs = nullptr;
        LocaleProvider *locale = nullptr; // language of the alerts; the text keys without one
        NotificationService *notifications = nullptr;
        AnalyticsService *analytics = nullptr;
    };

    // Follows the engine's checkInDue and goalReached signals.
    AchievementTracker(AppProvider *engine, const Deps &deps, QObject *parent = nullptr);

    [[nodiscard]] int streak() const { return m_streak; }
    // Ids unlocked during this run, in order.
    [[nodiscard]] QStringList newlyUnlocked() const { return m_newlyUnlocked; }
    [[nodiscard]] QStringList unlockedIds() const { return m_gamification.unlockedIds(); }
    Q_INVOKABLE bool isUnlocked(const QString &id) const { return m_gamification.isUnlocked(id); }
    [[nodiscard]] GamificationService &gamification() { return m_gamification; }

    // The day's check-in: streak, its achievements with an alert each, then the month's
    // slacking hours (no alert), and the events "achievement_unlocked" and "checkin".
    void checkIn(const QDateTime &now, const QDate &day, Duration monthFish);
    // The first goal ever reached unlocks "goal_first" and shows the goal alert.
    void recordGoalReached(double earnings);
    // A card was shared: the first share ever unlocks "share_first" with its alert, whose
    // texts come from texts (the caller's table) or else the current language. Returns the
    // ids this call unlocked.
    QStringList recordShared(const TextTable *texts = nullptr);

signals:
    void streakChanged();
    void newlyUnlockedChanged();
    void unlockedIdsChanged();

private:
    void notifyUnlocked();
    void alert(const QString &id, const TextTable *texts);
    // Emits unlockedIdsChanged when the set differs from the one last announced.
    void announceUnlocked();
    void track(const QString &name, const OrderedMap &data);

    Deps m_deps;
    GamificationService m_gamification;
    int m_streak = 0;
    QStringList m_newlyUnlocked;
    QStringList m_announcedUnlocked;
};
