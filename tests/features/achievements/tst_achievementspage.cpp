// The achievements screen in the real window: the progress line and the seven badges from
// the app's tracker, live as it unlocks, in the current language.
#include "achievements/AchievementTracker.h"
#include "i18n/LocaleProvider.h"
#include "root/QmlSingletons.h"
#include "storage/PreferenceStore.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "ui/shell/Navigator.h"

#include <QAccessible>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace PageProbe;

namespace {

const QStringList kIds{"first_use", "streak_3",   "streak_7",   "streak_30",
                       "fish_10h",  "goal_first", "share_first"};
const QStringList kIcons{
    "rocket_launch", "local_fire_department", "whatshot", "emoji_events", "sailing", "flag",
    "share"};
} // namespace

class TestAchievementsPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void badges_data();
    void badges();
    void followsTheTracker();
    void followsTheLanguage();

private:
    // The shell with these ids stored as unlocked (today's check-in already done at a streak
    // of 0, so that start-up unlocks nothing more), then the achievements screen.
    static bool openAchievements(ShellHarness &h, const QStringList &stored);
    // Which badges show their own icon (unlocked) rather than the lock, in table order.
    static QList<bool> unlockedBadges(ShellHarness &h);
    QTemporaryDir m_runtimeDir;
};

void TestAchievementsPage::initTestCase()
{
    // Qt warns when it has no runtime folder, and any warning fails these tests.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestAchievementsPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

bool TestAchievementsPage::openAchievements(ShellHarness &h, const QStringList &stored)
{
    PreferenceStore &prefs = h.preferences();
    prefs.setBool(QStringLiteral("isConfigDone"), true);
    prefs.setString(QStringLiteral("streak_last_date"), QStringLiteral("2025-03-04"));
    prefs.setInt(QStringLiteral("streak_count"), 0);
    prefs.setStringList(QStringLiteral("achievements_unlocked"), stored);
    if (!h.load() || !h.waitUntilReady())
        return false;
    QmlSingletons::published().navigator->push(Pages::AchievementsPage);
    return QTest::qWaitFor([&] {
        QQuickItem *page = h.item(QStringLiteral("achievementsPage"));
        return page && page->isVisible() && page->x() == 0;
    });
}

QList<bool> TestAchievementsPage::unlockedBadges(ShellHarness &h)
{
    QList<bool> out;
    for (int i = 0; i < kIds.size(); ++i) {
        const QString icon = textOf(h.object(QStringLiteral("badgeIcon_") + kIds.at(i)));
        if (icon != kIcons.at(i) && icon != QStringLiteral("lock_outline"))
            qWarning("badge %s shows %s", qPrintable(kIds.at(i)), qPrintable(icon));
        out << (icon == kIcons.at(i));
    }
    return out;
}

void TestAchievementsPage::badges_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QList<bool>>("unlocked");
    QTest::newRow("none") << QStringList{} << "Unlocked 0 / 7" << QList<bool>(7, false);
    QTest::newRow("all seven") << kIds << "Unlocked 7 / 7" << QList<bool>(7, true);
    QTest::newRow("an unknown id counts nowhere")
        << QStringList{"goal_first", "beta_tester", "first_use"} << "Unlocked 2 / 7"
        << QList<bool>{true, false, false, false, false, true, false};
}

void TestAchievementsPage::badges()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, progress);
    QFETCH(QList<bool>, unlocked);
    ShellHarness h;
    QVERIFY(openAchievements(h, stored));
    QCOMPARE(textOf(h.object(QStringLiteral("achievementsTitle"))), QStringLiteral("Achievements"));
    QCOMPARE(textOf(h.object(QStringLiteral("achievementProgress"))), progress);
    QCOMPARE(unlockedBadges(h), unlocked);

    // Two a row, in table order; green when unlocked, neutral when locked.
    QQuickItem *first = h.item(QStringLiteral("badge_first_use"));
    QQuickItem *second = h.item(QStringLiteral("badge_streak_3"));
    QQuickItem *third = h.item(QStringLiteral("badge_streak_7"));
    QCOMPARE(second->y(), first->y());
    QVERIFY(second->x() > first->x());
    QCOMPARE(third->x(), first->x());
    QVERIFY(third->y() > first->y());
    QVERIFY2(qAbs(first->width() / first->height() - 1.05) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(first->width()).arg(first->height())));
    for (int i = 0; i < kIds.size(); ++i) {
        QObject *icon = h.object(QStringLiteral("badgeIcon_") + kIds.at(i));
        const bool green = icon->property("color").value<QColor>() == QColor(0x3D, 0xDC, 0x97);
        QCOMPARE(green, unlocked.at(i));
    }
    QAccessibleInterface *badge = QAccessible::queryAccessibleInterface(first);
    QCOMPARE(badge->text(QAccessible::Name), QStringLiteral("First Check-in"));
    // The reader also hears whether it is locked.
    QCOMPARE(badge->text(QAccessible::Description),
             QStringLiteral("First time using Quillo Timer · ") +
                 (unlocked.at(0) ? QStringLiteral("Unlocked") : QStringLiteral("Locked")));
}

// Whatever unlocks through the app's tracker shows at once, without reopening the screen.
void TestAchievementsPage::followsTheTracker()
{
    ShellHarness h;
    QVERIFY(openAchievements(h, {}));
    AchievementTracker *tracker = h.app().achievements();
    tracker->recordGoalReached(120.0);
    QCOMPARE(textOf(h.object(QStringLiteral("achievementProgress"))),
             QStringLiteral("Unlocked 1 / 7"));
    QCOMPARE(textOf(h.object(QStringLiteral("badgeIcon_goal_first"))), QStringLiteral("flag"));

    // A share unlocks through the same tracker and announces itself the same way.
    tracker->gamification().recordShared();
    emit tracker->newlyUnlockedChanged();
    QCOMPARE(textOf(h.object(QStringLiteral("achievementProgress"))),
             QStringLiteral("Unlocked 2 / 7"));
    QCOMPARE(textOf(h.object(QStringLiteral("badgeIcon_share_first"))), QStringLiteral("share"));
}

void TestAchievementsPage::followsTheLanguage()
{
    ShellHarness h;
    QVERIFY(openAchievements(h, {"streak_3", "fish_10h", "streak_30"}));
    QCOMPARE(textOf(h.object(QStringLiteral("badgeName_fish_10h"))),
             QStringLiteral("10h Slacking"));
    h.app().localeProvider()->setLocale(QStringLiteral("zh"));
    QCOMPARE(textOf(h.object(QStringLiteral("achievementsTitle"))), QStringLiteral("成就徽章"));
    QCOMPARE(textOf(h.object(QStringLiteral("achievementProgress"))),
             QStringLiteral("已解锁 3 / 7"));
    QCOMPARE(textOf(h.object(QStringLiteral("badgeName_fish_10h"))),
             QStringLiteral("摸鱼 10 小时"));
    QCOMPARE(textOf(h.object(QStringLiteral("badgeDescription_goal_first"))),
             QStringLiteral("第一次完成今日收入目标"));
}

QTEST_MAIN(TestAchievementsPage)
#include "tst_achievementspage.moc"
