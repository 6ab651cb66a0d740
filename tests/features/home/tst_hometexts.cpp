/*
 * Checks the strings, percentages and masks that HomeTexts builds for given durations, amounts and
 * flags. Wording reaches HomeTexts through a lookup function, so small Chinese and English tables
 * defined here stand in for the translations, and expected strings depend on nothing outside them
 * but HomeTexts itself. Checks with many numeric edges are data-driven: a _data slot fills rows
 * and its partner runs once per row, comparing the number first and then the text in both
 * languages. The remaining slots compare literal results directly.
 */
#include "features/home/HomeTexts.h"
#include "features/home/HomeViewModel.h"

#include <QTest>

using namespace std::chrono_literals;

// Test columns travel through QMetaType, so addColumn and QFETCH need these types known there. The
// macro specialises a template, hence its place at global scope and ahead of the first use.
Q_DECLARE_METATYPE(Duration)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(HomeEquivalent)

namespace {

// The keys these rules read, in both languages.
const QHash<QString, QString> kZh{
    {"working", "工作中"},
    {"slacking", "摸鱼中"},
    {"statusIdle", "待开始"},
    {"hoursUnit", "小时"},
    {"minutesUnit", "分钟"},
    {"todayEarnings", "今日收入"},
    {"hourlyWage", "时薪"},
    {"workedFor", "已工作"},
    {"fishLine", "摸鱼 {m} 分钟 · 占比 {p}%"},
    {"fishLineMinutes", "摸鱼 {m} 分钟"},
    {"todayTag", "今日"},
    {"setGoal", "设置收入目标"},
    {"todayGoalShort", "今日目标"},
    {"milkTea", "杯奶茶"},
    {"movieTicket", "张电影票"},
    {"coffee", "杯咖啡"},
    {"streakDays", "🔥 已连续使用 {n} 天，坚持就是搞钱！"},
    {"fishBillDesc", "今日摸鱼时长折算的收入与等价物"},
};
// Holds the same keys as kZh, and the placeholders {m}, {p} and {n} must survive in both, since
// the expected lines have numbers in their place.
const QHash<QString, QString> kEn{
    {"working", "Working"},
    {"slacking", "Slacking"},
    {"statusIdle", "Not started"},
    {"hoursUnit", "h"},
    {"minutesUnit", "min"},
    {"todayEarnings", "Today's Earnings"},
    {"hourlyWage", "Hourly rate"},
    {"workedFor", "Worked"},
    {"fishLine", "Slacked {m} min · {p}%"},
    {"fishLineMinutes", "Slacked {m} min"},
    {"todayTag", "TODAY"},
    {"setGoal", "Set Earnings Goal"},
    {"todayGoalShort", "Today's goal"},
    {"milkTea", "Milk Teas"},
    {"movieTicket", "Movie Tickets"},
    {"coffee", "Coffees"},
    {"streakDays", "🔥 {n}-day streak. Keep earning!"},
    {"fishBillDesc", "Income converted from today's slacking time"},
};

// An absent key comes back as the key itself, so a missing entry shows up in a failed comparison
// as, say, "statusIdle" instead of an empty string.
TextLookup table(bool zh)
{
    const auto &t = zh ? kZh : kEn;
    // Capturing by reference is sound because both tables have static storage and outlive the
    // returned function.
    return [&t](const QString &key) { return t.value(key, key); };
}

// Parts are simply added, so values past 59 are fine: hms(0, 75, 0) is 1 h 15 min.
Duration hms(int h, int m, int s)
{
    return std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
}
} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data supplies rows to the
// slot of the same name without the suffix.
class TestHomeTexts : public QObject {
    Q_OBJECT
private slots:
    void remainTextUsesTheTableUnits();
    void money();
    void statusText();
    void fishLine_data();
    void fishLine();
    void goal_data();
    void goal();
    void equivalentValue();
    void wageAndStreak();
};

void TestHomeTexts::remainTextUsesTheTableUnits()
{
    const Duration d = hms(3, 5, 0);
    QCOMPARE(HomeTexts::remainText(d, table(true)), QStringLiteral("3 小时 5 分钟"));
    QCOMPARE(HomeTexts::remainText(d, table(false)), QStringLiteral("3 h 5 min"));
}

void TestHomeTexts::money()
{
    QCOMPARE(HomeTexts::money(false, 123.456), QStringLiteral("¥123.46"));
    QCOMPARE(HomeTexts::money(false, 0.0), QStringLiteral("¥0.00"));
    // With the hide flag set, a fixed mask replaces the digits, so the text does not reveal even
    // the size of the amount.
    QCOMPARE(HomeTexts::money(true, 123.456), QStringLiteral("¥ ......"));
}

void TestHomeTexts::statusText()
{
    QCOMPARE(HomeTexts::statusText(WorkStatus::working, table(true)), QStringLiteral("工作中"));
    QCOMPARE(HomeTexts::statusText(WorkStatus::slacking, table(false)), QStringLiteral("Slacking"));
    // The idle state is looked up under "statusIdle", not under its enumerator's name.
    QCOMPARE(HomeTexts::statusText(WorkStatus::idle, table(false)), QStringLiteral("Not started"));
}

void TestHomeTexts::fishLine_data()
{
    // Each row must stream its values in this column order and with these exact types.
    QTest::addColumn<Duration>("work");
    QTest::addColumn<Duration>("fish");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");
    // Under a minute the share waits: "0 min · 67%" reads as a contradiction.
    QTest::newRow("nothing yet") << Duration(0) << Duration(0) << 0 << "摸鱼 0 分钟"
                                 << "Slacked 0 min";
    // The share is fish / (work + fish), not fish / work: 25 / (75 + 25) gives 25, where 25 / 75
    // would give 33.
    QTest::newRow("25 of 100 min")
        << hms(0, 75, 0) << hms(0, 25, 0) << 25 << "摸鱼 25 分钟 · 占比 25%"
        << "Slacked 25 min · 25%";
    // 1 of 8 s is 12.5 %: the half goes up.
    QTest::newRow("half up") << hms(0, 0, 7) << hms(0, 0, 1) << 13 << "摸鱼 0 分钟"
                             << "Slacked 0 min";
    // Minutes are cut, not rounded: 1 min 59 s stays 1. With no work time, the slacking is the
    // whole total, so the share is 100.
    QTest::newRow("minutes truncated")
        << Duration(0) << hms(0, 1, 59) << 100 << "摸鱼 1 分钟 · 占比 100%"
        << "Slacked 1 min · 100%";
    // The percentage is still computed under a minute, 2 / 3 giving 67; it is just left out of the
    // line.
    QTest::newRow("2 of 3 s") << hms(0, 0, 1) << hms(0, 0, 2) << 67 << "摸鱼 0 分钟"
                              << "Slacked 0 min";
    QTest::newRow("8 of 9 min") << hms(0, 1, 0) << hms(0, 8, 0) << 89 << "摸鱼 8 分钟 · 占比 89%"
                                << "Slacked 8 min · 89%";
}

void TestHomeTexts::fishLine()
{
    QFETCH(Duration, work);
    QFETCH(Duration, fish);
    QFETCH(int, percent);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    // A failed QCOMPARE leaves the function, so a wrong percentage hides the text checks for that
    // row.
    QCOMPARE(HomeTexts::fishPercent(work, fish), percent);
    QCOMPARE(HomeTexts::fishLine(work, fish, table(true)), zh);
    QCOMPARE(HomeTexts::fishLine(work, fish, table(false)), en);
}

void TestHomeTexts::goal_data()
{
    QTest::addColumn<std::optional<double>>("goal");
    QTest::addColumn<double>("earned");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");
    // The empty optional is spelled out because the stream operator takes the column type from its
    // argument. Without a goal, the text becomes the prompt to set one, whatever was earned.
    QTest::newRow("no goal") << std::optional<double>() << 150.0 << false << 0 << "设置收入目标"
                             << "Set Earnings Goal";
    QTest::newRow("half") << std::optional<double>(300.0) << 150.0 << false << 50
                          << "今日目标 ¥300 · 50%"
                          << "Today's goal ¥300 · 50%";
    // Reaching the goal is inclusive: earning exactly 300 of 300 counts.
    QTest::newRow("exactly reached")
        << std::optional<double>(300.0) << 300.0 << true << 100 << "今日目标 ¥300 · 100%"
        << "Today's goal ¥300 · 100%";
    // 3000 of 300 is 1000 %, which the cap brings down to 999 to keep three digits.
    QTest::newRow("capped at 999")
        << std::optional<double>(300.0) << 3000.0 << true << 999 << "今日目标 ¥300 · 999%"
        << "Today's goal ¥300 · 999%";
    // The displayed goal is rounded, 299.5 to ¥300, and 1 / 299.5 is about 0.33 %, which rounds to
    // 0.
    QTest::newRow("rounded, goal no decimals")
        << std::optional<double>(299.5) << 1.0 << false << 0 << "今日目标 ¥300 · 0%"
        << "Today's goal ¥300 · 0%";
    // A goal of zero differs from no goal: 5 >= 0 counts as reached, while the percentage must be
    // 0 rather than the result of a division by zero.
    QTest::newRow("zero goal") << std::optional<double>(0.0) << 5.0 << true << 0
                               << "今日目标 ¥0 · 0%"
                               << "Today's goal ¥0 · 0%";
    QTest::newRow("33.5 % rounds up")
        << std::optional<double>(200.0) << 67.0 << false << 34 << "今日目标 ¥200 · 34%"
        << "Today's goal ¥200 · 34%";
}

void TestHomeTexts::goal()
{
    QFETCH(std::optional<double>, goal);
    QFETCH(double, earned);
    QFETCH(bool, reached);
    QFETCH(int, percent);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    QCOMPARE(HomeTexts::goalReached(goal, earned), reached);
    QCOMPARE(HomeTexts::goalPercent(goal, earned), percent);
    QCOMPARE(HomeTexts::goalText(goal, earned, table(true)), zh);
    QCOMPARE(HomeTexts::goalText(goal, earned, table(false)), en);
}

void TestHomeTexts::equivalentValue()
{
    // Two entries show that the first one is used: its count and its translated key form the text,
    // and the coffee is ignored.
    const QList<HomeEquivalent> two{{"milkTea", 2, 15.0}, {"coffee", 1, 25.0}};
    QCOMPARE(HomeTexts::equivalentValue(false, two, table(true)), QStringLiteral("≈ 2 杯奶茶"));
    QCOMPARE(HomeTexts::equivalentValue(false, two, table(false)), QStringLiteral("≈ 2 Milk Teas"));
    QCOMPARE(HomeTexts::equivalentValue(false, {}, table(false)), QStringLiteral("—"));
    QCOMPARE(HomeTexts::equivalentValue(true, two, table(false)), QStringLiteral("≈ ......"));
    // Hiding takes precedence over the empty list, so the mask appears instead of the dash.
    QCOMPARE(HomeTexts::equivalentValue(true, {}, table(false)), QStringLiteral("≈ ......"));
}

void TestHomeTexts::wageAndStreak()
{
    const Duration worked = hms(2, 5, 0);
    // The wage loses its decimals, 57.4 to ¥57, and the worked time keeps the fixed letters h and
    // m in both languages, unlike remainText, which takes its units from the table.
    QCOMPARE(HomeTexts::wageLine(false, 57.4, worked, table(true)),
             QStringLiteral("时薪 ¥57 · 已工作 2h5m"));
    QCOMPARE(HomeTexts::wageLine(false, 57.4, worked, table(false)),
             QStringLiteral("Hourly rate ¥57 · Worked 2h5m"));
    // Hiding masks the wage but leaves the worked time readable.
    QCOMPARE(HomeTexts::wageLine(true, 57.4, worked, table(false)),
             QStringLiteral("Hourly rate ¥•• · Worked 2h5m"));
    QCOMPARE(HomeTexts::streakText(12, table(true)),
             QStringLiteral("🔥 已连续使用 12 天，坚持就是搞钱！"));
    QCOMPARE(HomeTexts::streakText(12, table(false)),
             QStringLiteral("🔥 12-day streak. Keep earning!"));
    QCOMPARE(HomeTexts::todayLabel(table(false)), QStringLiteral("TODAY · Today's Earnings"));
    // No Latin word in the Chinese screen.
    QCOMPARE(HomeTexts::todayLabel(table(true)), QStringLiteral("今日 · 今日收入"));
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp, and it has to follow that definition.
QTEST_GUILESS_MAIN(TestHomeTexts)
#include "tst_hometexts.moc"
