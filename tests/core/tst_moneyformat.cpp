#include "core/MoneyFormat.h"

#include <QTest>

class TestMoneyFormat : public QObject {
    Q_OBJECT
private slots:
    void fixedRoundsTheExactValue_data();
    void fixedRoundsTheExactValue();
    void yuan();
};

void TestMoneyFormat::fixedRoundsTheExactValue_data()
{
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
    QTest::newRow("2.5 no decimals") << 2.5 << 0 << "3";
    QTest::newRow("57.49 no decimals") << 57.49 << 0 << "57";
    QTest::newRow("1.005 below tie") << 1.005 << 2 << "1.00";
    QTest::newRow("0.07891") << 0.07891 << 2 << "0.08";
    QTest::newRow("14.99") << 14.99 << 2 << "14.99";
    QTest::newRow("99.995 carries") << 99.995 << 2 << "100.00"; // stored just above
    QTest::newRow("-0.125") << -0.125 << 2 << "-0.13";
    QTest::newRow("-0.001 is zero") << -0.001 << 2 << "0.00";
    QTest::newRow("tiny") << 1e-300 << 2 << "0.00";
    QTest::newRow("large") << 123456789012.345 << 2 << "123456789012.35"; // stored above
    QTest::newRow("nan") << qQNaN() << 2 << "0.00";
    QTest::newRow("37.5 one decimal") << 37.5 << 1 << "37.5";
    QTest::newRow("234.5 tie, no decimals") << 234.5 << 0 << "235";
}

void TestMoneyFormat::fixedRoundsTheExactValue()
{
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(MoneyFormat::fixed(amount, decimals), text);
}

void TestMoneyFormat::yuan()
{
    QCOMPARE(MoneyFormat::yuan(123.456), QStringLiteral("¥123.46"));
    QCOMPARE(MoneyFormat::yuan(0.0), QStringLiteral("¥0.00"));
    QCOMPARE(MoneyFormat::yuan(300.6, 0), QStringLiteral("¥301"));
    QCOMPARE(MoneyFormat::hidden(), QStringLiteral("......"));
}

QTEST_GUILESS_MAIN(TestMoneyFormat)
#include "tst_moneyformat.moc"
