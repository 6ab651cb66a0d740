/*
 * Pins how a configured working day is read at a given moment: its clock times, phase, progress
 * and time left, plus what slacking earned and what an amount would buy. The moment is passed in
 * as an argument, so no test depends on the real clock. Table rows are fed to one checking slot
 * each, and the working-day slot puts the same row through phase, progress and remaining time
 * together. Odd settings are part of the contract: unreadable or reversed times have defined
 * results.
 */
#include "session/TodayMath.h"
#include "support/TestSupport.h"

#include <QTest>

using namespace std::chrono_literals;
using TestSupport::at;

// Test columns carry their values by meta-type, so the types used in addColumn and QFETCH are
// declared here.
Q_DECLARE_METATYPE(WorkPhase)
Q_DECLARE_METATYPE(Duration)
Q_DECLARE_METATYPE(QList<TodayMath::Equivalent>)

namespace QTest {
// Lets a failed QCOMPARE print both lists. It must be visible before the first comparison that
// uses it, and QTest frees the result with delete[], hence the qstrdup copy.
template <> char *toString(const QList<TodayMath::Equivalent> &list)
{
    QStringList parts;
    for (const auto &e : list)
        parts << QStringLiteral("%1 x%2 @%3").arg(e.key).arg(e.count).arg(e.price);
    return qstrdup(qPrintable(parts.join(", ")));
}
} // namespace QTest

namespace {
ConfigModel day(const QString &start, const QString &end)
{
    ConfigModel c;
    c.workStartTime = start;
    c.workEndTime = end;
    return c;
}
} // namespace

class TestTodayMath : public QObject {
    Q_OBJECT
private slots:
    void parseTimeToday_data();
    void parseTimeToday();
    void workingDay_data();
    void workingDay();
    void fishEarnings_data();
    void fishEarnings();
    void equivalents_data();
    void equivalents();
};

// Both parts must be whole numbers, but their range is not checked: they are added to midnight of
// the current date. So 07:75 becomes 08:15, 25:00 is 01:00 tomorrow and -1:00 is 23:00 yesterday.
void TestTodayMath::parseTimeToday_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: no result

    QTest::newRow("plain") << "09:00" << at(2025, 3, 4, 9, 0);
    QTest::newRow("single digits") << "9:5" << at(2025, 3, 4, 9, 5);
    QTest::newRow("hour rolls into tomorrow") << "25:00" << at(2025, 3, 5, 1, 0);
    QTest::newRow("minutes roll over") << "07:75" << at(2025, 3, 4, 8, 15);
    QTest::newRow("24:00 is next midnight") << "24:00" << at(2025, 3, 5, 0, 0);
    QTest::newRow("negative hour is yesterday") << "-1:00" << at(2025, 3, 3, 23, 0);
    QTest::newRow("no colon") << "9h" << QDateTime();
    QTest::newRow("letters") << "aa:bb" << QDateTime();
    QTest::newRow("three parts") << "09:00:00" << QDateTime();
    QTest::newRow("empty minute") << "09:" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("fraction") << "9.5:00" << QDateTime();
}

void TestTodayMath::parseTimeToday()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // The odd 13:37:21 shows that only the date of the moment is used; none of its hours, minutes
    // or seconds may reach the result.
    const auto result = TodayMath::parseTimeToday(text, at(2025, 3, 4, 13, 37, 21));
    QCOMPARE(result.has_value(), expected.isValid());
    if (result)
        QCOMPARE(*result, expected);
}

void TestTodayMath::workingDay_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<WorkPhase>("phase");
    QTest::addColumn<double>("progress");
    QTest::addColumn<Duration>("remaining");

    const auto B = WorkPhase::beforeWork;
    const auto W = WorkPhase::working;
    const auto O = WorkPhase::offWork;
    // Remaining time runs to the end of work even before the start: from 08:59:59 to 18:00 is 9h +
    // 1s.
    QTest::newRow("just before start")
        << "09:00"
        << "18:00" << QTime(8, 59, 59) << B << 0.0 << Duration(9h + 1s);
    QTest::newRow("at start") << "09:00"
                              << "18:00" << QTime(9, 0) << W << 0.0 << Duration(9h);
    QTest::newRow("half way") << "09:00"
                              << "18:00" << QTime(13, 30) << W << 0.5 << Duration(4h + 30min);
    // Progress counts whole seconds, so 1.999 s is 1 / 32400 of the nine hours. Remaining time
    // keeps its milliseconds, which leaves 1 ms beyond 58 s.
    QTest::newRow("elapsed truncated to seconds")
        << "09:00"
        << "18:00" << QTime(9, 0, 1, 999) << W << 1.0 / 32400 << Duration(8h + 59min + 58s + 1ms);
    QTest::newRow("half a minute to go")
        << "09:00"
        << "18:00" << QTime(17, 30, 15) << W << (8 * 3600 + 30 * 60 + 15) / 32400.0
        << Duration(29min + 45s);
    // The end belongs to offWork, while the start row above already counts as working.
    QTest::newRow("at end") << "09:00"
                            << "18:00" << QTime(18, 0) << O << 1.0 << Duration(0);
    QTest::newRow("just after end") << "09:00"
                                    << "18:00" << QTime(18, 0, 1) << O << 1.0 << Duration(0);
    QTest::newRow("evening") << "09:00"
                             << "18:00" << QTime(20, 0) << O << 1.0 << Duration(0);
    // Start and end are both placed on the date of the moment. At 23:00 the 06:00 end has passed,
    // and at 05:00 the 22:00 start is still ahead. An end that is not after the start gives
    // progress 0, with no division by its length.
    QTest::newRow("night shift, late") << "22:00"
                                       << "06:00" << QTime(23, 0) << O << 0.0 << Duration(0);
    QTest::newRow("night shift, early") << "22:00"
                                        << "06:00" << QTime(5, 0) << B << 0.0 << Duration(1h);
    QTest::newRow("start equals end") << "09:00"
                                      << "09:00" << QTime(9, 0) << O << 0.0 << Duration(0);
    // With either time unreadable, the phase is working and progress is 0. Remaining time needs
    // only the end, so it is still 6h here but 0 in the next row.
    QTest::newRow("bad start") << "9h"
                               << "18:00" << QTime(12, 0) << W << 0.0 << Duration(6h);
    QTest::newRow("bad end") << "09:00"
                             << "aa:bb" << QTime(12, 0) << W << 0.0 << Duration(0);
    // 25:00 is 01:00 tomorrow, which makes a 16 hour day: at 23:00, 14 hours are done and 2 are
    // left.
    QTest::newRow("end rolls into tomorrow")
        << "09:00"
        << "25:00" << QTime(23, 0) << W << 14.0 / 16.0 << Duration(2h);
}

void TestTodayMath::workingDay()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QTime, now);
    QFETCH(WorkPhase, phase);
    QFETCH(double, progress);
    QFETCH(Duration, remaining);
    const ConfigModel config = day(start, end);
    // This local variable hides the imported helper at() for the rest of the function.
    const QDateTime at(QDate(2025, 3, 4), now);
    QCOMPARE(TodayMath::phaseOf(config, at), phase);
    QCOMPARE(TodayMath::progressOf(config, at), progress);
    QCOMPARE(TodayMath::remainingToOffWork(config, at).count(), remaining.count());
}

// Whole seconds times the truncated rate: 90.9 s counts as 90, and anything under a second earns
// 0. It is one multiplication, not a sum cut at every second.
void TestTodayMath::fishEarnings_data()
{
    QTest::addColumn<double>("salary");
    QTest::addColumn<Duration>("fish");
    QTest::addColumn<double>("expected");
    QTest::newRow("90.9 s at the default rate") << 5000.0 << Duration(90s + 900ms) << 90 * 0.00789;
    QTest::newRow("no slacking") << 5000.0 << Duration(999ms) << 0.0;
    QTest::newRow("an hour at 12000") << 12000.0 << Duration(1h) << 3600 * 0.01893;
}

void TestTodayMath::fishEarnings()
{
    QFETCH(double, salary);
    QFETCH(Duration, fish);
    QFETCH(double, expected);
    ConfigModel c;
    c.salary = salary;
    QCOMPARE(TodayMath::fishEarnings(c, fish), expected);
}

// Each item is counted against the whole amount, not against what the others leave: 50 gives 3 at
// 15, 1 at 45 and 2 at 25. Items with a count of 0 are left out, and the order is fixed, not
// sorted by price.
void TestTodayMath::equivalents_data()
{
    using E = TodayMath::Equivalent;
    QTest::addColumn<double>("amount");
    QTest::addColumn<QList<E>>("expected");
    QTest::newRow("zero") << 0.0 << QList<E>{};
    QTest::newRow("negative") << -20.0 << QList<E>{};
    QTest::newRow("just short of a milk tea") << 14.99 << QList<E>{};
    QTest::newRow("one milk tea") << 15.0 << QList<E>{{"milkTea", 1, 15.0}};
    QTest::newRow("coffee but no ticket")
        << 30.0 << QList<E>{{"milkTea", 2, 15.0}, {"coffee", 1, 25.0}};
    QTest::newRow("all three") << 50.0
                               << QList<E>{{"milkTea", 3, 15.0},
                                           {"movieTicket", 1, 45.0},
                                           {"coffee", 2, 25.0}};
    // Comparisons with NaN are false, so a guard written only as amount <= 0 would let it through
    // to the division.
    QTest::newRow("not a number") << qQNaN() << QList<E>{};
}

void TestTodayMath::equivalents()
{
    QFETCH(double, amount);
    QFETCH(QList<TodayMath::Equivalent>, expected);
    QCOMPARE(TodayMath::equivalents(amount), expected);
}

QTEST_GUILESS_MAIN(TestTodayMath)
#include "tst_todaymath.moc"
