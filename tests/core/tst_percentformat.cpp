/*
 * Checks that shares, fractions and bounded values turn into whole percents, with halves rounded
 * up and NaN giving zero.
 */
#include "core/PercentFormat.h"

#include <QTest>

class TestPercentFormat : public QObject {
    Q_OBJECT
private slots:
    void share_data();
    void share();
    void fractionsAndLimits();
};

void TestPercentFormat::share_data()
{
    QTest::addColumn<double>("part");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("percent");
    // 0 / 0 would be NaN; a total of zero gives 0 percent instead.
    QTest::newRow("nothing yet") << 0.0 << 0.0 << 0;
    QTest::newRow("a quarter") << 25.0 << 100.0 << 25;
    // 1/8 is exactly 12.5 percent; half-to-even would give 12.
    QTest::newRow("12.5 % rounds up") << 1.0 << 8.0 << 13;
    QTest::newRow("2 of 3") << 2.0 << 3.0 << 67;
    QTest::newRow("1 of 9") << 1.0 << 9.0 << 11;
    QTest::newRow("all") << 5.0 << 5.0 << 100;
}

void TestPercentFormat::share()
{
    QFETCH(double, part);
    QFETCH(double, total);
    QFETCH(int, percent);
    QCOMPARE(PercentFormat::share(part, total), percent);
}

void TestPercentFormat::fractionsAndLimits()
{
    QCOMPARE(PercentFormat::ofFraction(0.625), 63);
    QCOMPARE(PercentFormat::ofFraction(0.0), 0);
    QCOMPARE(PercentFormat::ofFraction(1.0), 100);
    // The bounds are percents too: 1000 is held to 999.
    QCOMPARE(PercentFormat::clamped(1000.0, 0.0, 999.0), 999);
    QCOMPARE(PercentFormat::clamped(-3.0, 0.0, 999.0), 0);
    QCOMPARE(PercentFormat::clamped(33.5, 0.0, 999.0), 34);
    // NaN fails both comparisons with the bounds, so comparing alone would let it through.
    QCOMPARE(PercentFormat::clamped(qQNaN(), 0.0, 999.0), 0);
    QCOMPARE(PercentFormat::text(25), QStringLiteral("25%"));
}

QTEST_GUILESS_MAIN(TestPercentFormat)
#include "tst_percentformat.moc"
