/*
 * Pins the arithmetic and map formats of the config, statistics and chart-point value types, using
 * literal inputs and no database or running app. Pay rates, hourly wages and earnings are cut to
 * five decimals rather than rounded, and the expected numbers are chosen so that rounding would
 * fail. Where a slot has a _data partner, QTest runs it once per table row and QFETCH reads the
 * columns by name, so column names must match in both. Each test builds its own models, so no
 * state passes between them.
 */
#include "session/DailyDataPoint.h"
#include "session/WorkStatsModel.h"
#include "storage/ConfigModel.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {
// Keeps the keys in stored order, so comparing the result with a list pins the order of the
// entries as well as their names.
QStringList keysOf(const OrderedMap &map)
{
    QStringList keys;
    for (const auto &entry : map)
        keys << entry.first;
    return keys;
}
} // namespace

class TestModels : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs a slot with its table by name: the function's name plus _data. Renaming one
    // without the other leaves QFETCH with no data to read.
    void perSecondEarnings_data();
    void perSecondEarnings();
    void truncatedSumOverAnHour();
    void configToMap();
    void statsFromMap_data();
    void statsFromMap();
    void statsToMapRoundTrip();
    void averageWages_data();
    void averageWages();
    void dailyDataPointFromRecord();
};

// The rate is salary / (days * hours * 3600), cut to five decimals. 12000 / 633600 is 0.018939...,
// so 0.01893 is expected where rounding would give 0.01894. Zero days or hours must give a rate of
// 0 instead of a division by zero.
void TestModels::perSecondEarnings_data()
{
    QTest::addColumn<double>("salary");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<double>("rate");
    QTest::newRow("defaults") << 5000.0 << 22 << 8 << 0.00789;
    QTest::newRow("12000") << 12000.0 << 22 << 8 << 0.01893;
    QTest::newRow("no days") << 5000.0 << 0 << 8 << 0.0;
    QTest::newRow("no hours") << 5000.0 << 22 << 0 << 0.0;
}

void TestModels::perSecondEarnings()
{
    QFETCH(double, salary);
    QFETCH(int, days);
    QFETCH(int, hours);
    QFETCH(double, rate);
    ConfigModel c;
    c.salary = salary;
    c.workDays = days;
    c.workHours = hours;
    QCOMPARE(c.perSecondEarnings(), rate);
}

// A sum that lands just below a 5-decimal value loses 0.00001 at that step.
void TestModels::truncatedSumOverAnHour()
{
    const double rate = ConfigModel::defaultConfig().perSecondEarnings();
    double sum = 0.0;
    // One multiplication would give 3600 * 0.00789 = 28.404. Cutting after every added second ends
    // 0.00905 lower, which is 905 steps that each lost 0.00001. Changing how truncate5 treats
    // binary fractions shows up here.
    for (int i = 0; i < 3600; ++i)
        sum = Money::truncate5(sum + rate);
    QCOMPARE(sum, 28.39495);
}

void TestModels::configToMap()
{
    // Only the salary and the start time are set, so the other values expected below are the
    // defaults: 22 days, 8 hours, end at 18:00.
    ConfigModel c;
    c.salary = 12000.0;
    c.workStartTime = QStringLiteral("25:99"); // not validated here
    const OrderedMap map = c.toMap();
    QCOMPARE(keysOf(map),
             QStringList({"salary", "workDays", "workHours", "workStartTime", "workEndTime"}));
    QCOMPARE(map.at(0).second, QVariant(12000.0));
    QCOMPARE(map.at(1).second, QVariant(22));
    QCOMPARE(map.at(2).second, QVariant(8));
    QCOMPARE(map.at(3).second, QVariant(QStringLiteral("25:99")));
    QCOMPARE(map.at(4).second, QVariant(QStringLiteral("18:00")));
}

void TestModels::statsFromMap_data()
{
    QTest::addColumn<QVariantMap>("map");
    QTest::addColumn<bool>("ok");
    // today work, today fish, month work, month fish (seconds), today and month earnings
    QTest::addColumn<QList<qint64>>("seconds");
    QTest::addColumn<double>("today");
    QTest::addColumn<double>("month");

    // A key that is present with a null value, as opposed to a missing key. The fallback row below
    // needs this difference.
    const QVariant null = QVariant::fromValue(nullptr);
    QTest::newRow("empty") << QVariantMap{} << true << QList<qint64>{0, 0, 0, 0} << 0.0 << 0.0;
    // A day row uses the short keys workDuration, fishDuration and earned, which fill today's
    // fields. The date is ignored, and the absent month keys read as 0 without an error.
    QTest::newRow("stored day row") << QVariantMap{{"date", "2025-03-04"},
                                                   {"workDuration", qint64(3600)},
                                                   {"fishDuration", qint64(600)},
                                                   {"earned", 31.56}}
                                    << true << QList<qint64>{3600, 600, 0, 0} << 31.56 << 0.0;
    // Integers of either width are accepted as durations, and a whole number such as 315 is
    // accepted as an amount of money.
    QTest::newRow("day row merged with month sums")
        << QVariantMap{{"workDuration", qint64(3600)},
                       {"fishDuration", qint64(600)},
                       {"earned", 31.56},
                       {"monthlyWorkDuration", qint64(36000)},
                       {"monthlyFishDuration", 7200},
                       {"monthlyEarnings", 315}}
        << true << QList<qint64>{3600, 600, 36000, 7200} << 31.56 << 315.0;
    QTest::newRow("primary keys win") << QVariantMap{{"todayWorkDuration", 10},
                                                     {"workDuration", 20},
                                                     {"todayEarnings", 1.5},
                                                     {"earned", 2.5}}
                                      << true << QList<qint64>{10, 0, 0, 0} << 1.5 << 0.0;
    // A null today key counts as absent, so the short key supplies the value: 20 seconds and 2.5.
    // The null monthlyEarnings has no other key in the map and becomes 0.
    QTest::newRow("null primary falls back") << QVariantMap{{"todayWorkDuration", null},
                                                            {"workDuration", 20},
                                                            {"todayEarnings", null},
                                                            {"earned", 2.5},
                                                            {"monthlyEarnings", null}}
                                             << true << QList<qint64>{20, 0, 0, 0} << 2.5 << 0.0;
    QTest::newRow("earnings truncated") << QVariantMap{{"todayEarnings", 31.567891}} << true
                                        << QList<qint64>{0, 0, 0, 0} << 31.56789 << 0.0;
    // 0.29 * 1e5 is 28999.999...: a stored amount must not lose 0.00001 on the way back.
    QTest::newRow("stored amount kept")
        << QVariantMap{{"earned", 0.29}} << true << QList<qint64>{0, 0, 0, 0} << 0.29 << 0.0;
    QTest::newRow("fractional duration")
        << QVariantMap{{"workDuration", 3600.5}} << false << QList<qint64>{} << 0.0 << 0.0;
    // The type decides, not the value: 60.0 is whole but is still refused because durations must
    // be stored as integers.
    QTest::newRow("whole double duration")
        << QVariantMap{{"monthlyFishDuration", 60.0}} << false << QList<qint64>{} << 0.0 << 0.0;
    QTest::newRow("text earnings")
        << QVariantMap{{"earned", "31.56"}} << false << QList<qint64>{} << 0.0 << 0.0;
}

void TestModels::statsFromMap()
{
    QFETCH(QVariantMap, map);
    QFETCH(bool, ok);
    QString error;
    const auto stats = WorkStatsModel::fromMap(map, &error);
    QCOMPARE(stats.has_value(), ok);
    // Refused rows carry an empty seconds list, so the test must return before it indexes that
    // list. A refusal must also leave a message in error.
    if (!ok) {
        QVERIFY(!error.isEmpty());
        return;
    }
    QFETCH(QList<qint64>, seconds);
    QFETCH(double, today);
    QFETCH(double, month);
    QCOMPARE(Money::wholeSeconds(stats->todayWorkDuration), seconds[0]);
    QCOMPARE(Money::wholeSeconds(stats->todayFishDuration), seconds[1]);
    QCOMPARE(Money::wholeSeconds(stats->monthlyWorkDuration), seconds[2]);
    QCOMPARE(Money::wholeSeconds(stats->monthlyFishDuration), seconds[3]);
    // Exact: these are amounts of money.
    QVERIFY2(stats->todayEarnings == today,
             qPrintable(QString::number(stats->todayEarnings, 'g', 17)));
    // QCOMPARE accepts doubles that differ by about one part in 10^12, so a plain == is used to
    // demand the same value.
    QVERIFY(stats->monthlyEarnings == month);
}

void TestModels::statsToMapRoundTrip()
{
    WorkStatsModel s;
    // The parts below a second are there to be dropped: 1h + 999ms is written as 3600 and 5h +
    // 500ms as 18000.
    s.todayWorkDuration = 1h + 999ms;
    s.todayFishDuration = 10min;
    s.monthlyWorkDuration = 40h;
    s.monthlyFishDuration = 5h + 500ms;
    s.todayEarnings = 0.29;
    s.monthlyEarnings = 1234.56789;
    const OrderedMap ordered = s.toMap();
    QCOMPARE(keysOf(ordered),
             QStringList({"todayWorkDuration", "todayFishDuration", "monthlyWorkDuration",
                          "monthlyFishDuration", "todayEarnings", "monthlyEarnings"}));
    QCOMPARE(ordered.at(0).second, QVariant(qint64(3600)));
    QCOMPARE(ordered.at(3).second, QVariant(qint64(5 * 3600)));
    QVERIFY(ordered.at(4).second == QVariant(0.29));

    // QVariantMap sorts by key, so the order of the entries is lost here and reading back has to
    // work by name.
    QVariantMap map;
    for (const auto &[key, value] : ordered)
        map.insert(key, value);
    const auto back = WorkStatsModel::fromMap(map);
    QVERIFY(back);
    // Maps are compared instead of models because the milliseconds are gone after the first toMap.
    // The second toMap must give the same entries in the same order.
    QCOMPARE(back->toMap(), ordered);
}

void TestModels::averageWages_data()
{
    QTest::addColumn<Duration>("todayWork");
    QTest::addColumn<Duration>("todayFish");
    QTest::addColumn<double>("todayEarnings");
    QTest::addColumn<Duration>("monthWork");
    QTest::addColumn<double>("monthEarnings");
    QTest::addColumn<double>("todayWage");
    QTest::addColumn<double>("monthWage");

    // The month fields hold the time before today, so with an empty month the month's wage equals
    // today's: 60 over 2 hours is 30.
    QTest::newRow("two hours for 60")
        << Duration(2h) << Duration(0) << 60.0 << Duration(0) << 0.0 << 30.0 << 30.0;
    QTest::newRow("no work yet") << Duration(999ms) << Duration(0) << 0.0 << Duration(0) << 0.0
                                 << 0.0 << 0.0;
    // Slacking earns money but adds no working time. With zero seconds worked the wage is 0, not a
    // division by zero.
    QTest::newRow("slacking only earns no hourly wage")
        << Duration(0) << Duration(1h) << 28.39495 << Duration(0) << 0.0 << 0.0 << 0.0;
    // Month wage: (200 + 60) / (8h + 2h) = 26. Today's wage is 60 / 2h = 30; the 30 minutes of
    // slacking are left out of the hours.
    QTest::newRow("month adds today")
        << Duration(2h) << Duration(30min) << 60.0 << Duration(8h) << 200.0 << 30.0 << 26.0;
    // 7199.9 s counts as 7199 whole seconds: 60 * 3600 / 7199 = 30.004167..., cut to 30.00416.
    // Dividing by the full 7199.9 would give 30.00041.
    QTest::newRow("truncated") << Duration(7199s + 900ms) << Duration(0) << 60.0 << Duration(0)
                               << 0.0 << 30.00416 << 30.00416;
}

void TestModels::averageWages()
{
    QFETCH(Duration, todayWork);
    QFETCH(Duration, todayFish);
    QFETCH(double, todayEarnings);
    QFETCH(Duration, monthWork);
    QFETCH(double, monthEarnings);
    QFETCH(double, todayWage);
    QFETCH(double, monthWage);
    WorkStatsModel s;
    s.todayWorkDuration = todayWork;
    s.todayFishDuration = todayFish;
    s.todayEarnings = todayEarnings;
    s.monthlyWorkDuration = monthWork;
    // The same in every row, and not zero, so that a wage which wrongly counted the month's
    // slacking as work would fail: the 26.0 row would divide by 11 hours instead of 10.
    s.monthlyFishDuration = 1h;
    s.monthlyEarnings = monthEarnings;
    QCOMPARE(s.todayAvgWage(), todayWage);
    QCOMPARE(s.realMonthlyAvgWage(), monthWage);
    // The sums keep their milliseconds; whole seconds are taken only for the wages. In the 999ms
    // row this must still be 999ms.
    QCOMPARE(s.realMonthlyWorkDuration(), monthWork + todayWork);
    QCOMPARE(s.realMonthlyFishDuration(), 1h + todayFish);
    QCOMPARE(s.realMonthlyEarnings(), Money::truncate5(monthEarnings + todayEarnings));
}

void TestModels::dailyDataPointFromRecord()
{
    // The braces fill the record by position: date, seconds worked, seconds slacked, amount
    // earned. 5400 / 3600 gives 1.5 hours and 900 / 3600 gives 0.25, while the amount passes
    // through unchanged.
    const DailyDataPoint p = DailyDataPoint::fromRecord({"2025-03-04", 5400, 900, 31.56});
    QCOMPARE(p.date, TestSupport::at(2025, 3, 4));
    QCOMPARE(p.workedHours, 1.5);
    QCOMPARE(p.fishHours, 0.25);
    QCOMPARE(p.earnings, 31.56);
}

// Runs the slots without a GUI. The class with Q_OBJECT lives in this .cpp, so the .moc include
// that follows is needed to link.
QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
