/*
 * Checks daily streaks and one-time unlocks against a real preferences file in a temporary folder.
 * The data-driven tests seed the store with an earlier state, make one call on a fresh service and
 * compare the returned ids with the expected ones. The check-in test also compares what was
 * written back. State passes between tests only through that file, so a test that needs a store
 * starts by replacing it.
 */
#include "achievements/GamificationService.h"
#include "storage/PreferenceStore.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

class TestGamificationService : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Owns the store that the services under test point to. freshStore() replaces it, so a
    // reference from an earlier call no longer holds.
    std::unique_ptr<PreferenceStore> m_prefs;

    PreferenceStore &freshStore()
    {
        // The old store goes before its file is removed, so that it cannot write old values back
        // afterwards.
        m_prefs.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("prefs.ini")));
        m_prefs = std::make_unique<PreferenceStore>(m_dir.filePath(QStringLiteral("prefs.ini")));
        return *m_prefs;
    }

private slots:
    void table()
    {
        const auto &defs = GamificationService::achievementDefs();
        QStringList ids;
        for (const auto &d : defs)
            ids << d.id;
        // The comparison is ordered, so it fixes the table's order as well as its ids. Index 4
        // below relies on fish_10h being fifth.
        QCOMPARE(ids, QStringList({"first_use", "streak_3", "streak_7", "streak_30", "fish_10h",
                                   "goal_first", "share_first"}));
        QCOMPARE(defs.at(4).icon, QStringLiteral("sailing"));
        QCOMPARE(defs.at(4).titleKey, QStringLiteral("achFish10h"));
        QCOMPARE(defs.at(4).descKey, QStringLiteral("achFish10hDesc"));
        QCOMPARE(GamificationService::achievementById("goal_first").icon, QStringLiteral("flag"));
        // An unknown id falls back to the first table entry instead of failing.
        QCOMPARE(GamificationService::achievementById("no_such").id, QStringLiteral("first_use"));
    }

    // One day after the stored date adds one to the count, the same day leaves it alone, and
    // anything else restarts it at 1.
    void checkIn_data()
    {
        QTest::addColumn<QString>("lastDate"); // empty: no earlier check-in
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("unlocked");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("streak");
        QTest::addColumn<QStringList>("newly");

        const QStringList one{"first_use"};
        const QStringList all{"first_use", "streak_3", "streak_7", "streak_30"};
        const QDate mar4(2025, 3, 4);
        QTest::newRow("first start") << "" << 0 << QStringList() << mar4 << 1 << one;
        QTest::newRow("same day keeps") << "2025-03-04" << 5 << all << mar4 << 5 << QStringList();
        QTest::newRow("day 2") << "2025-03-03" << 1 << one << mar4 << 2 << QStringList();
        // The stored 2 becomes 3 and reaches the threshold; first_use is already held and is not
        // reported again.
        QTest::newRow("day 3") << "2025-03-03" << 2 << one << mar4 << 3 << QStringList{"streak_3"};
        QTest::newRow("day 7") << "2025-03-03" << 6 << QStringList{"first_use", "streak_3"} << mar4
                               << 7 << QStringList{"streak_7"};
        QTest::newRow("day 30") << "2025-03-03" << 29
                                << QStringList{"first_use", "streak_3", "streak_7"} << mar4 << 30
                                << QStringList{"streak_30"};
        // March 2 to March 4 skips a day: the count of 12 drops to 1, but the four stored ids
        // stay.
        QTest::newRow("gap restarts, keeps unlocked")
            << "2025-03-02" << 12 << all << mar4 << 1 << QStringList();
        QTest::newRow("later stored date")
            << "2025-03-05" << 4 << one << mar4 << 1 << QStringList();
        // The count goes from 6 to 7 with no ids stored, so each threshold up to 7 is due and
        // three ids come out at once, in table order.
        QTest::newRow("lost set unlocks all due")
            << "2025-03-03" << 6 << QStringList() << mar4 << 7
            << QStringList{"first_use", "streak_3", "streak_7"};
        QTest::newRow("end of February")
            << "2025-02-28" << 2 << one << QDate(2025, 3, 1) << 3 << QStringList{"streak_3"};
        // 2024 has a February 29, so March 1 is its next day; in 2025 February 28 leads straight
        // to March 1.
        QTest::newRow("leap day") << "2024-02-29" << 1 << one << QDate(2024, 3, 1) << 2
                                  << QStringList();
        QTest::newRow("not a leap year")
            << "2025-02-28" << 1 << one << QDate(2025, 2, 28) << 1 << QStringList();
        // 9 becomes 10 across the year change. streak_3 and streak_7 are missing from the stored
        // set and come due late; streak_30 is not reached.
        QTest::newRow("end of year") << "2024-12-31" << 9 << one << QDate(2025, 1, 1) << 10
                                     << QStringList{"streak_3", "streak_7"};
        QTest::newRow("end of a 30-day month")
            << "2025-04-30" << 1 << one << QDate(2025, 5, 1) << 2 << QStringList();
    }

    void checkIn()
    {
        QFETCH(QString, lastDate);
        QFETCH(int, count);
        QFETCH(QStringList, unlocked);
        QFETCH(QDate, today);
        QFETCH(int, streak);
        QFETCH(QStringList, newly);

        PreferenceStore &store = freshStore();
        // The first row runs with both the date and the count absent from the store.
        if (!lastDate.isEmpty()) {
            store.setString("streak_last_date", lastDate);
            store.setInt("streak_count", count);
        }
        if (!unlocked.isEmpty())
            store.setStringList("achievements_unlocked", unlocked);

        GamificationService service(&store);
        // In the last second of the day the local calendar date has to be used; converted to UTC,
        // it would already be tomorrow west of Greenwich.
        const auto result = service.checkIn(QDateTime(today, QTime(23, 59, 59)));
        QCOMPARE(result.streak, streak);
        QCOMPARE(result.newlyUnlocked, newly);
        QCOMPARE(service.currentStreak(), streak);
        QCOMPARE(store.getString("streak_last_date"), today.toString("yyyy-MM-dd"));
        QCOMPARE(store.getInt("streak_count"), qint64(streak));
        QCOMPARE(store.getStringList("achievements_unlocked").value_or(QStringList()),
                 unlocked + newly);
        QCOMPARE(service.unlockedIds(), unlocked + newly);
    }

    void recordFishHours_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<bool>("alreadyUnlocked");
        QTest::addColumn<QStringList>("newly");
        QTest::newRow("9.99") << 9.99 << false << QStringList();
        QTest::newRow("10.0") << 10.0 << false << QStringList{"fish_10h"};
        // NaN is neither below nor above 10, and must unlock nothing.
        QTest::newRow("not a number") << std::nan("") << false << QStringList();
        QTest::newRow("25 once unlocked") << 25.0 << true << QStringList();
    }

    void recordFishHours()
    {
        QFETCH(double, hours);
        QFETCH(bool, alreadyUnlocked);
        QFETCH(QStringList, newly);
        PreferenceStore &store = freshStore();
        if (alreadyUnlocked)
            store.setStringList("achievements_unlocked", {"fish_10h"});
        GamificationService service(&store);
        QCOMPARE(service.recordFishHours(hours), newly);
        QCOMPARE(service.isUnlocked("fish_10h"), alreadyUnlocked || !newly.isEmpty());
    }

    // One-time achievements go through the store, so a second instance sees the first's.
    void oneTimeAchievementsAcrossInstances()
    {
        PreferenceStore &store = freshStore();
        store.setStringList("achievements_unlocked", {"zz_retired", "first_use"});
        GamificationService a(&store);
        GamificationService b(&store);
        QCOMPARE(a.recordGoalAchieved(), QStringList{"goal_first"});
        // b was built before a's unlock, so a copy of the ids taken in its constructor would
        // report goal_first a second time.
        QCOMPARE(b.recordGoalAchieved(), QStringList());
        QCOMPARE(b.recordShared(), QStringList{"share_first"});
        QCOMPARE(a.recordShared(), QStringList());
        QVERIFY(a.isUnlocked("share_first"));
        // Stored order kept, unknown ids kept, new ids appended.
        QCOMPARE(store.getStringList("achievements_unlocked"),
                 QStringList({"zz_retired", "first_use", "goal_first", "share_first"}));
    }
};

QTEST_GUILESS_MAIN(TestGamificationService)
#include "tst_gamificationservice.moc"
