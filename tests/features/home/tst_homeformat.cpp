/*
 * Checks how durations, amounts, statuses, goals and summary rows turn into text and colours, by
 * calling the static functions of HomeFormat directly. Cases that differ just in numbers sit in a
 * _data slot as table rows; Qt Test runs the slot of the same name once for each row, and the
 * QFETCH lines pick the columns up by name. Language enters as a lookup made by table(), so one
 * input can be checked in Chinese and English side by side. Nothing here needs a window, a clock
 * or a database, and the expected strings are exact down to spaces and signs.
 */
#include "features/home/HomeFormat.h"

#include <QTest>

using namespace std::chrono_literals;

// Test columns travel inside a QVariant, so each column type that Qt does not already know has to
// be declared as a meta type, at global scope and ahead of the addColumn calls that use it.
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
    {"setGoal", "设置收入目标"},
    {"todayGoalShort", "今日目标"},
    {"milkTea", "杯奶茶"},
    {"movieTicket", "张电影票"},
    {"coffee", "杯咖啡"},
    {"streakDays", "🔥 已连续使用 {n} 天，坚持就是搞钱！"},
    {"fishBillDesc", "今日摸鱼时长折算的收入与等价物"},
};
// Keep the same keys as in the Chinese table. settlementRows() counts on several keys being absent
// from both: adding monthlyEarnings here, for instance, would change the labels it expects.
const QHash<QString, QString> kEn{
    {"working", "Working"},
    {"slacking", "Slacking"},
    {"statusIdle", "Not started"},
    {"hoursUnit", "h"},
    {"minutesUnit", "min"},
    {"todayEarnings", "Today's Earnings"},
    {"hourlyWage", "Per hour"},
    {"workedFor", "Worked"},
    {"fishLine", "Slacked {m} min · {p}%"},
    {"setGoal", "Set Earnings Goal"},
    {"todayGoalShort", "Today's goal"},
    {"milkTea", "Milk Teas"},
    {"movieTicket", "Movie Tickets"},
    {"coffee", "Coffees"},
    {"streakDays", "🔥 {n}-day streak. Keep earning!"},
    {"fishBillDesc", "Income converted from today's slacking time"},
};

TextLookup table(bool zh)
{
    // The returned function captures this reference, which stays valid after the call because both
    // tables are constants at namespace scope. A local copy captured by reference would dangle.
    const auto &t = zh ? kZh : kEn;
    // An unknown key comes back as itself, so a missing text shows up in a comparison as its key
    // and not as an empty string.
    return [&t](const QString &key) { return t.value(key, key); };
}

Duration hms(int h, int m, int s)
{
    // The sum converts without loss to Duration, which counts milliseconds: hms(2, 5, 9) is 7509
    // s, stored as 7509000.
    return std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
}

// Collects one field across the rows, keeping their order, so that a whole column compares in one
// step. A row without the field gives an empty string, and so the result always has as many
// entries as there are rows.
QStringList texts(const QVariantList &rows, const char *field)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(QString::fromLatin1(field)).toString();
    return out;
}

} // namespace

// Qt Test finds the private slots through the meta object and pairs each function with its table
// by the name plus _data; renaming one without the other leaves the QFETCH lines without columns.
class TestHomeFormat : public QObject {
    Q_OBJECT
private slots:
    void durations_data();
    void durations();
    void remainText_data();
    void remainText();
    void fixedRoundsTheExactValue_data();
    void fixedRoundsTheExactValue();
    void money();
    void statusText();
    void fishLine_data();
    void fishLine();
    void goal_data();
    void goal();
    void equivalentValue();
    void wageAndStreak();
    void settlementRows();
    void billRows_data();
    void billRows();
};

void TestHomeFormat::durations_data()
{
    QTest::addColumn<Duration>("d");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("clock");
    // The forms treat a zero hour differently: full pads it to two digits, compact leaves it out,
    // and clock keeps a single 0.
    QTest::newRow("zero") << Duration(0) << "00:00:00"
                          << "0m"
                          << "0:00";
    QTest::newRow("45 min") << hms(0, 45, 0) << "00:45:00"
                            << "45m"
                            << "0:45";
    // Seconds are cut off and not rounded in the two short forms: 59 min 59 s stays 59m, as
    // rounding would announce an hour that has not passed.
    QTest::newRow("59:59") << hms(0, 59, 59) << "00:59:59"
                           << "59m"
                           << "0:59";
    QTest::newRow("2h5m9s") << hms(2, 5, 9) << "02:05:09"
                            << "2h5m"
                            << "2:05";
    QTest::newRow("3h30") << hms(3, 30, 0) << "03:30:00"
                          << "3h30m"
                          << "3:30";
    // Hours neither wrap at 24 nor stop at 99; the two digits in the full form are a minimum
    // width.
    QTest::newRow("100 h uncapped") << hms(100, 0, 0) << "100:00:00"
                                    << "100h0m"
                                    << "100:00";
    // 61999 ms is 61 s and 999 ms. Rounding to the nearest second would give 00:01:02, so this row
    // holds the rule that the milliseconds are dropped.
    QTest::newRow("millis truncated") << Duration(61999) << "00:01:01"
                                      << "1m"
                                      << "0:01";
    QTest::newRow("1h2m3s") << hms(1, 2, 3) << "01:02:03"
                            << "1h2m"
                            << "1:02";
}

void TestHomeFormat::durations()
{
    QFETCH(Duration, d);
    QFETCH(QString, full);
    QFETCH(QString, compact);
    QFETCH(QString, clock);
    QCOMPARE(HomeFormat::_formatDuration(d), full);
    QCOMPARE(HomeFormat::_compactDuration(d), compact);
    QCOMPARE(HomeFormat::_clockLabel(d), clock);
}

void TestHomeFormat::remainText_data()
{
    QTest::addColumn<Duration>("d");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");
    // Below one hour the hour part disappears altogether; from one hour on both parts are shown.
    QTest::newRow("45 min") << hms(0, 45, 0) << "45 分钟"
                            << "45 min";
    QTest::newRow("59:59") << hms(0, 59, 59) << "59 分钟"
                           << "59 min";
    QTest::newRow("3h5m") << hms(3, 5, 0) << "3 小时 5 分钟"
                          << "3 h 5 min";
    QTest::newRow("3h30m") << hms(3, 30, 0) << "3 小时 30 分钟"
                           << "3 h 30 min";
    // The minutes stay even when they are zero, so a full hour does not shorten to its hour part.
    QTest::newRow("1h exactly") << hms(1, 0, 0) << "1 小时 0 分钟"
                                << "1 h 0 min";
    QTest::newRow("zero") << Duration(0) << "0 分钟"
                          << "0 min";
}

void TestHomeFormat::remainText()
{
    QFETCH(Duration, d);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    // The same duration goes through both tables: the units change, while the order of the parts
    // and the spaces between them stay.
    QCOMPARE(HomeFormat::_remainText(d, table(true)), zh);
    QCOMPARE(HomeFormat::_remainText(d, table(false)), en);
}

void TestHomeFormat::fixedRoundsTheExactValue_data()
{
    // Rounding is decided by the value the double really holds, not by the decimal written in the
    // source. Rows named as ties are exact binary fractions; those named below tie merely look
    // like halves.
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << 2 << "0.00";
    QTest::newRow("123.456") << 123.456 << 2 << "123.46";
    // 123.455 is stored as 123.45499999...: below the tie.
    QTest::newRow("123.455 below tie") << 123.455 << 2 << "123.45";
    // 0.125 and 2.5 are exact ties: away from zero.
    QTest::newRow("0.125 tie") << 0.125 << 2 << "0.13";
    QTest::newRow("0.375 tie") << 0.375 << 2 << "0.38";
    // The ties at 0.125 and 2.5 tell the rounding modes apart: rounding halves to the even digit
    // would give 0.12 and 2, away from zero gives 0.13 and 3.
    QTest::newRow("2.5 no decimals") << 2.5 << 0 << "3";
    QTest::newRow("57.49 no decimals") << 57.49 << 0 << "57";
    // Stored as about 1.00499999999999989, so the third decimal is really a 4 and the text stays
    // at 1.00.
    QTest::newRow("1.005 below tie") << 1.005 << 2 << "1.00";
    QTest::newRow("0.07891") << 0.07891 << 2 << "0.08";
    QTest::newRow("14.99") << 14.99 << 2 << "14.99";
    // The carry runs through both decimals and adds a digit in front: 99.995 becomes 100.00.
    QTest::newRow("99.995 carries") << 99.995 << 2 << "100.00"; // stored just above
    // Away from zero holds for negative ties too: -0.13, where rounding halves upwards would give
    // -0.12.
    QTest::newRow("-0.125") << -0.125 << 2 << "-0.13";
    // A negative amount that rounds to nothing has to lose its sign as well; the text must not
    // read -0.00.
    QTest::newRow("-0.001 is zero") << -0.001 << 2 << "0.00";
    QTest::newRow("tiny") << 1e-300 << 2 << "0.00";
    // Doubles of this size lie about 0.000015 apart, so the stored neighbour of .345 decides the
    // last digit, and it lies above the half.
    QTest::newRow("large") << 123456789012.345 << 2 << "123456789012.35"; // stored above
    // Not a number prints as a plain zero amount, so the letters nan do not reach the screen.
    QTest::newRow("nan") << qQNaN() << 2 << "0.00";
}

void TestHomeFormat::fixedRoundsTheExactValue()
{
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(HomeFormat::fixed(amount, decimals), text);
}

void TestHomeFormat::money()
{
    QCOMPARE(HomeFormat::_money(false, 123.456), QStringLiteral("¥123.46"));
    QCOMPARE(HomeFormat::_money(false, 0.0), QStringLiteral("¥0.00"));
    // With the first argument true, fixed dots replace the digits, and a space follows the
    // currency sign that the open form lacks.
    QCOMPARE(HomeFormat::_money(true, 123.456), QStringLiteral("¥ ······"));
}

void TestHomeFormat::statusText()
{
    QCOMPARE(HomeFormat::_getStatusText(WorkStatus::working, table(true)),
             QStringLiteral("工作中"));
    QCOMPARE(HomeFormat::_getStatusText(WorkStatus::slacking, table(false)),
             QStringLiteral("Slacking"));
    QCOMPARE(HomeFormat::_getStatusText(WorkStatus::idle, table(false)),
             QStringLiteral("Not started"));
    // The colour depends on the status alone, with no table involved, while the text above changes
    // with the language.
    QCOMPARE(HomeFormat::statusColour(WorkStatus::working), HomeFormat::green());
    QCOMPARE(HomeFormat::statusColour(WorkStatus::slacking), HomeFormat::orange());
    QCOMPARE(HomeFormat::statusColour(WorkStatus::idle), HomeFormat::grey());
}

void TestHomeFormat::fishLine_data()
{
    QTest::addColumn<Duration>("work");
    QTest::addColumn<Duration>("fish");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");
    // With no time at all the total is zero; the share must come out as 0 and not as a division by
    // zero.
    QTest::newRow("nothing yet") << Duration(0) << Duration(0) << 0 << "摸鱼 0 分钟 · 占比 0%"
                                 << "Slacked 0 min · 0%";
    // The share is taken of work and slacking together: 25 / (75 + 25) is 25 %. Dividing by the
    // work time alone would give 33 %.
    QTest::newRow("25 of 100 min")
        << hms(0, 75, 0) << hms(0, 25, 0) << 25 << "摸鱼 25 分钟 · 占比 25%"
        << "Slacked 25 min · 25%";
    // 1 of 8 s is 12.5 %: the half goes up.
    QTest::newRow("half up") << hms(0, 0, 7) << hms(0, 0, 1) << 13 << "摸鱼 0 分钟 · 占比 13%"
                             << "Slacked 0 min · 13%";
    // Minutes and percentage come from the duration separately: 119 s is cut to 1 minute, yet with
    // no work beside it the share is a full 100 %.
    QTest::newRow("minutes truncated")
        << Duration(0) << hms(0, 1, 59) << 100 << "摸鱼 1 分钟 · 占比 100%"
        << "Slacked 1 min · 100%";
    // 2 of 3 s is 66.67 %, rounded to 67. The share uses the exact seconds although the minutes
    // read 0.
    QTest::newRow("2 of 3 s") << hms(0, 0, 1) << hms(0, 0, 2) << 67 << "摸鱼 0 分钟 · 占比 67%"
                              << "Slacked 0 min · 67%";
}

void TestHomeFormat::fishLine()
{
    QFETCH(Duration, work);
    QFETCH(Duration, fish);
    QFETCH(int, percent);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    // The number is checked by itself before the lines that contain it, so a failure shows whether
    // the sum or the wording went wrong.
    QCOMPARE(HomeFormat::fishPercent(work, fish), percent);
    QCOMPARE(HomeFormat::fishLine(work, fish, table(true)), zh);
    QCOMPARE(HomeFormat::fishLine(work, fish, table(false)), en);
}

void TestHomeFormat::goal_data()
{
    QTest::addColumn<std::optional<double>>("goal");
    QTest::addColumn<double>("earned");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");
    // Without a goal the text becomes an invitation to set one and the earned amount plays no
    // part: not reached, 0 %.
    QTest::newRow("no goal") << std::optional<double>() << 150.0 << false << 0 << "设置收入目标"
                             << "Set Earnings Goal";
    QTest::newRow("half") << std::optional<double>(300.0) << 150.0 << false << 50
                          << "今日目标 ¥300 · 50%"
                          << "Today's goal ¥300 · 50%";
    // Reaching the goal includes equality: 300 of 300 counts.
    QTest::newRow("exactly reached")
        << std::optional<double>(300.0) << 300.0 << true << 100 << "今日目标 ¥300 · 100%"
        << "Today's goal ¥300 · 100%";
    // 3000 of 300 would be 1000 %; the percentage stops at 999 and so keeps to three digits.
    QTest::newRow("capped at 999")
        << std::optional<double>(300.0) << 3000.0 << true << 999 << "今日目标 ¥300 · 999%"
        << "Today's goal ¥300 · 999%";
    // The goal prints without decimals, and 299.5 is an exact tie, so it reads 300. 1 of 299.5 is
    // about 0.33 %, which rounds down to 0.
    QTest::newRow("rounded, goal no decimals")
        << std::optional<double>(299.5) << 1.0 << false << 0 << "今日目标 ¥300 · 0%"
        << "Today's goal ¥300 · 0%";
    // A goal of zero is reached by any amount from zero up, but no share can be worked out of it,
    // so the percentage stays 0. The two results disagree on purpose in this row.
    QTest::newRow("zero goal") << std::optional<double>(0.0) << 5.0 << true << 0
                               << "今日目标 ¥0 · 0%"
                               << "Today's goal ¥0 · 0%";
    // 67 / 200 is 33.5 %, and the half goes up to 34.
    QTest::newRow("33.5 % rounds up")
        << std::optional<double>(200.0) << 67.0 << false << 34 << "今日目标 ¥200 · 34%"
        << "Today's goal ¥200 · 34%";
}

void TestHomeFormat::goal()
{
    QFETCH(std::optional<double>, goal);
    QFETCH(double, earned);
    QFETCH(bool, reached);
    QFETCH(int, percent);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    QCOMPARE(HomeFormat::goalReached(goal, earned), reached);
    QCOMPARE(HomeFormat::goalPercent(goal, earned), percent);
    QCOMPARE(HomeFormat::goalText(goal, earned, table(true)), zh);
    QCOMPARE(HomeFormat::goalText(goal, earned, table(false)), en);
}

void TestHomeFormat::equivalentValue()
{
    // Each entry holds a text key, a count and a unit price. The line shows just the first entry,
    // so the order of the list decides what the user reads; the coffee is there to prove that it
    // is left out.
    const QList<HomeEquivalent> two{{"milkTea", 2, 15.0}, {"coffee", 1, 25.0}};
    QCOMPARE(HomeFormat::equivalentValue(false, two, table(true)), QStringLiteral("≈ 2 杯奶茶"));
    QCOMPARE(HomeFormat::equivalentValue(false, two, table(false)),
             QStringLiteral("≈ 2 Milk Teas"));
    QCOMPARE(HomeFormat::equivalentValue(false, {}, table(false)), QStringLiteral("—"));
    QCOMPARE(HomeFormat::equivalentValue(true, two, table(false)), QStringLiteral("≈ ······"));
    // Masking is decided before the empty list is looked at. If the dash showed in privacy mode,
    // it would tell that the amount buys nothing.
    QCOMPARE(HomeFormat::equivalentValue(true, {}, table(false)), QStringLiteral("≈ ······"));
}

void TestHomeFormat::wageAndStreak()
{
    const Duration worked = hms(2, 5, 0);
    // The wage has no decimals, 57.4 giving 57, and the duration uses the compact form.
    QCOMPARE(HomeFormat::wageLine(false, 57.4, worked, table(true)),
             QStringLiteral("时薪 ¥57 · 已工作 2h5m"));
    QCOMPARE(HomeFormat::wageLine(false, 57.4, worked, table(false)),
             QStringLiteral("Per hour ¥57 · Worked 2h5m"));
    // Just the wage is masked; the time worked stays readable.
    QCOMPARE(HomeFormat::wageLine(true, 57.4, worked, table(false)),
             QStringLiteral("Per hour ¥•• · Worked 2h5m"));
    QCOMPARE(HomeFormat::streakText(12, table(true)),
             QStringLiteral("🔥 已连续使用 12 天，坚持就是搞钱！"));
    QCOMPARE(HomeFormat::streakText(12, table(false)),
             QStringLiteral("🔥 12-day streak. Keep earning!"));
    QCOMPARE(HomeFormat::todayLabel(table(false)), QStringLiteral("TODAY · Today's Earnings"));
}

void TestHomeFormat::settlementRows()
{
    // The monthly fields hold the month without today: the rows have to add today's figures to
    // them.
    WorkStatsModel s;
    s.todayEarnings = 123.456;
    s.todayWorkDuration = hms(2, 0, 0);
    s.todayFishDuration = hms(1, 2, 3);
    s.monthlyEarnings = 1000.0;
    s.monthlyWorkDuration = hms(10, 0, 0);
    s.monthlyFishDuration = hms(0, 30, 0);
    const QVariantList rows = HomeFormat::settlementRows(s, table(false));
    // Two blocks of a heading and four rows with a divider between them, eleven entries in all.
    // The fixed positions 1, 2 and 7 used below rest on this shape.
    QCOMPARE(texts(rows, "kind"), QStringList({"heading", "row", "row", "row", "row", "divider",
                                               "heading", "row", "row", "row", "row"}));
    // The tables lack todaySummary here: the fixed heading stands in.
    QCOMPARE(texts(rows, "label"),
             QStringList({"今日数据", "Today's Earnings", "todayAvgHEarnings", "todayWorkDuration",
                          "todayFishDuration", "", "本月数据", "monthlyEarnings",
                          "monthlyAvgHEarnings", "monthlyWorkDuration", "monthlyFishDuration"}));
    // Hourly averages divide by work time alone: 123.456 / 2 h is 61.73. For the month, 1000 +
    // 123.456 over 10 + 2 hours is 93.62, and slacking adds up to 0:30:00 + 1:02:03 = 01:32:03.
    // The divider and the headings have no value.
    QCOMPARE(texts(rows, "value"), QStringList({"", "123.46", "61.73", "02:00:00", "01:02:03", "",
                                                "", "1123.46", "93.62", "12:00:00", "01:32:03"}));
    const QVariantMap earned = rows.at(1).toMap();
    QCOMPARE(earned.value("bold").toBool(), true);
    QCOMPARE(earned.value("valueColor").value<QColor>(), HomeFormat::green());
    QCOMPARE(rows.at(2).toMap().value("valueColor").value<QColor>(), HomeFormat::nearWhite());
    // Row 7 is the month's earnings, told apart from today's by its colour.
    QCOMPARE(rows.at(7).toMap().value("valueColor").value<QColor>(), HomeFormat::gold());
}

void TestHomeFormat::billRows_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<HomeEquivalent>>("items");
    // The labels expected between the four fixed rows at the top and the two at the end.
    QTest::addColumn<QStringList>("middle");
    QTest::newRow("nothing") << 0.0 << QList<HomeEquivalent>()
                             << QStringList{"今日摸鱼时长折算的收入与等价物"};
    // The item list is handed in and not worked out from the amount, so an empty list is what
    // brings the explanatory note here.
    QTest::newRow("14.99") << 14.99 << QList<HomeEquivalent>()
                           << QStringList{"今日摸鱼时长折算的收入与等价物"};
    // Each line shows count times unit price: 3 × 15 and 1 × 45 both give ¥45, 2 × 25 gives ¥50.
    QTest::newRow("50") << 50.0
                        << QList<HomeEquivalent>{{"milkTea", 3, 15.0},
                                                 {"movieTicket", 1, 45.0},
                                                 {"coffee", 2, 25.0}}
                        << QStringList{"3 杯奶茶 ≈ ¥45", "1 张电影票 ≈ ¥45", "2 杯咖啡 ≈ ¥50"};
}

void TestHomeFormat::billRows()
{
    QFETCH(double, value);
    QFETCH(QList<HomeEquivalent>, items);
    QFETCH(QStringList, middle);
    const QVariantList rows =
        HomeFormat::billRows(hms(1, 2, 3), value, items, 123.456, table(true));
    // Four rows come before the middle part and two after it: 7 rows with the single note, 9 with
    // three items.
    QCOMPARE(rows.size(), 6 + middle.size());
    QCOMPARE(rows.at(0).toMap().value("value").toString(), QStringLiteral("01:02:03"));
    QCOMPARE(rows.at(1).toMap().value("value").toString(),
             QStringLiteral("¥") + HomeFormat::fixed(value, 2));
    QCOMPARE(rows.at(1).toMap().value("valueColor").value<QColor>(), HomeFormat::orange());
    QCOMPARE(texts(rows, "label").mid(4, middle.size()), middle);
    // The middle part changes its kind as well as its text, so a note can be told from an item
    // line.
    QCOMPARE(rows.at(4).toMap().value("kind").toString(),
             items.isEmpty() ? QStringLiteral("note") : QStringLiteral("line"));
    // The last row carries the day's earnings passed as the fourth argument, not the slacking
    // value of row 1.
    QCOMPARE(rows.last().toMap().value("value").toString(), QStringLiteral("¥123.46"));
    QCOMPARE(rows.last().toMap().value("valueColor").value<QColor>(), HomeFormat::green());
}

// Runs on a core application, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHomeFormat)
#include "tst_homeformat.moc"
