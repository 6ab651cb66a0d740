/*
 * Pins the per-second rate that salary, days and hours produce, first over a table of inputs, then
 * by adding the default rate up for 3600 steps with truncation after each.
 */
#include "models/ConfigModel.h"
#include "models/WorkStatsModel.h"

#include <QTest>

class TestModels : public QObject {
    Q_OBJECT
private slots:
    void perSecondEarnings_data();
    void perSecondEarnings();
    void truncatedSumOverAnHour();
};

void TestModels::perSecondEarnings_data()
{
    QTest::addColumn<double>("salary");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<double>("rate");
    QTest::newRow("defaults") << 5000.0 << 22 << 8 << 0.00789;
    // 12000 / (22 × 8 × 3600) = 0.018939..., so expecting 0.01893 tells a cut after five decimals
    // from rounding, which would give 0.01894.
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
    QCOMPARE(c.getPerSecondEarnings(), rate);
}

// A sum that lands just below a 5-decimal value loses 0.00001 at that step.
void TestModels::truncatedSumOverAnHour()
{
    const double rate = ConfigModel::defaultConfig().getPerSecondEarnings();
    double sum = 0.0;
    for (int i = 0; i < 3600; ++i)
        sum = Money::truncate5(sum + rate);
    // Untruncated, 3600 × 0.00789 is 28.404; the missing 0.00905 is 905 steps that lost 0.00001
    // each.
    QCOMPARE(sum, 28.39495);
}

QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
