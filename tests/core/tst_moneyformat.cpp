/*
 * Checks how amounts become text: first plain rounding to a number of decimals, then full texts by
 * currency and locale. The first table fixes the rounding rule on its own; the second repeats ties
 * and near-ties to show that grouping and local digits do not disturb it. inACurrency() also
 * formats each row again with amounts hidden, so a new row there tests privacy mode too.
 */
#include "core/CurrencyFormat.h"
#include "core/MoneyFormat.h"

#include <QRegularExpression>
#include <QTest>

class TestMoneyFormat : public QObject {
    Q_OBJECT
private slots:
    void fixedRoundsTheExactValue_data();
    void fixedRoundsTheExactValue();
    void yuan();
    void inACurrency_data();
    void inACurrency();
};

// Rounding goes by the binary value the double really holds, not by the decimal digits written in
// the source.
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
    // 0.375 is exactly 3/8, but half-to-even would give 0.38 as well. The 0.125 row tells the two
    // rules apart: 0.13 here, 0.12 there.
    QTest::newRow("0.375 tie") << 0.375 << 2 << "0.38";
    QTest::newRow("2.5 no decimals") << 2.5 << 0 << "3";
    QTest::newRow("57.49 no decimals") << 57.49 << 0 << "57";
    // The stored value is about 1.0049999999999999, so it goes down although its digits look like
    // a tie.
    QTest::newRow("1.005 below tie") << 1.005 << 2 << "1.00";
    QTest::newRow("0.07891") << 0.07891 << 2 << "0.08";
    QTest::newRow("14.99") << 14.99 << 2 << "14.99";
    // The carry runs through both decimals and adds a digit to the whole part.
    QTest::newRow("99.995 carries") << 99.995 << 2 << "100.00"; // stored just above
    QTest::newRow("-0.125") << -0.125 << 2 << "-0.13";
    // The minus has to go together with the last nonzero digit; "-0.00" would be wrong.
    QTest::newRow("-0.001 is zero") << -0.001 << 2 << "0.00";
    QTest::newRow("tiny") << 1e-300 << 2 << "0.00";
    QTest::newRow("large") << 123456789012.345 << 2 << "123456789012.35"; // stored above
    // NaN has no digits to show and is written as zero.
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
    // The second argument is the number of decimals: 300.6 with none becomes 301. Left out, it
    // means two.
    QCOMPARE(MoneyFormat::yuan(300.6, 0), QStringLiteral("¥301"));
    QCOMPARE(MoneyFormat::hidden(), QStringLiteral("......"));
    // A format nobody chose writes yuan.
    QCOMPARE(CurrencyFormat().money(-1234.125), QStringLiteral("¥-1234.13"));
}

// The sign that the last column leaves out is the currency's; a minus stays in both texts.
void TestMoneyFormat::inACurrency_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("locale"); // the system's number locale
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("number"); // without the sign

    // The locale puts a no-break space before a trailing sign, and an ordinary space would not
    // compare equal.
    const QString nbsp = QStringLiteral("\u00A0");
    // The default is written as it always was, whatever the locale: no grouping, "." decimals.
    QTest::newRow("CNY en") << "CNY"
                            << "en_US" << 1234.56 << 2 << "¥1234.56"
                            << "1234.56";
    QTest::newRow("CNY de") << "CNY"
                            << "de_DE" << 1234.56 << 2 << "¥1234.56"
                            << "1234.56";
    // For yuan the minus stands between the sign and the digits (¥-0.13), while in the negative
    // dollar row it leads (-$1,234.50).
    QTest::newRow("CNY negative tie") << "CNY"
                                      << "zh_CN" << -0.125 << 2 << "¥-0.13"
                                      << "-0.13";
    QTest::newRow("CNY no decimals") << "CNY"
                                     << "en_US" << 234.5 << 0 << "¥235"
                                     << "235";
    QTest::newRow("USD en") << "USD"
                            << "en_US" << 1234.56 << 2 << "$1,234.56"
                            << "1,234.56";
    // The plain C locale would write 1234.56 without grouping, so the comma shows that en_US took
    // its place.
    QTest::newRow("USD, C locale as en_US") << "USD"
                                            << "C" << 1234.56 << 2 << "$1,234.56"
                                            << "1,234.56";
    QTest::newRow("USD zero") << "USD"
                              << "en_US" << 0.0 << 2 << "$0.00"
                              << "0.00";
    // Rounds to zero: no minus sign.
    QTest::newRow("USD tiny negative") << "USD"
                                       << "en_US" << -0.001 << 2 << "$0.00"
                                       << "0.00";
    // Exact rounding survives the locale: 0.125 is a tie, 1.005 lies just below one.
    QTest::newRow("USD tie") << "USD"
                             << "en_US" << 1000.125 << 2 << "$1,000.13"
                             << "1,000.13";
    QTest::newRow("USD below tie") << "USD"
                                   << "en_US" << 1.005 << 2 << "$1.00"
                                   << "1.00";
    // Qt's own currency text would be the accountant's "($1,234.50)".
    QTest::newRow("USD negative") << "USD"
                                  << "en_US" << -1234.5 << 2 << "-$1,234.50"
                                  << "-1,234.50";
    QTest::newRow("USD large") << "USD"
                               << "en_US" << 123456789012.345 << 2 << "$123,456,789,012.35"
                               << "123,456,789,012.35";
    // No decimals for the yen, whatever the caller asks.
    QTest::newRow("JPY asked for 2") << "JPY"
                                     << "en_US" << 1234.5 << 2 << "¥1,235"
                                     << "1,235";
    // 1234.49 goes down to 1,234; the 1234.5 of the row above is an exact tie and goes up to
    // 1,235.
    QTest::newRow("JPY ja") << "JPY"
                            << "ja_JP" << 1234.49 << 2 << "¥1,234"
                            << "1,234";
    // German swaps the two separators and puts the sign last, so neither a leading sign nor a "."
    // before the decimals can be assumed.
    QTest::newRow("EUR de") << "EUR"
                            << "de_DE" << 1234.56 << 2 << "1.234,56" + nbsp + "€"
                            << "1.234,56";
    QTest::newRow("EUR de negative") << "EUR"
                                     << "de_DE" << -1234.56 << 2 << "-1.234,56" + nbsp + "€"
                                     << "-1.234,56";
    // Spanish groups only from five digits on.
    QTest::newRow("EUR es") << "EUR"
                            << "es_ES" << 1234.5 << 2 << "1234,50" + nbsp + "€"
                            << "1234,50";
    QTest::newRow("GBP en_GB") << "GBP"
                               << "en_GB" << 1234.56 << 2 << "£1,234.56"
                               << "1,234.56";
    QTest::newRow("HKD zh") << "HKD"
                            << "zh_CN" << 88.5 << 2 << "HK$88.50"
                            << "88.50";
    // Indian grouping takes the last three digits and then pairs: 1234567.891 becomes
    // 12,34,567.89.
    QTest::newRow("USD in lakhs") << "USD"
                                  << "en_IN" << 1234567.891 << 2 << "$12,34,567.89"
                                  << "12,34,567.89";
    // The locale's own digits, the decimals included.
    QTest::newRow("USD ar_EG") << "USD"
                               << "ar_EG" << 1234.56 << 2 << u"١٬٢٣٤٫٥٦"_qs + nbsp + u'$'
                               << u"١٬٢٣٤٫٥٦"_qs;
    // The caller asks for 2 decimals, but the won, like the yen, is written with none.
    QTest::newRow("KRW ko, no decimals") << "KRW"
                                         << "ko_KR" << 1234567.0 << 2 << "₩1,234,567"
                                         << "1,234,567";
}

void TestMoneyFormat::inACurrency()
{
    QFETCH(QString, code);
    QFETCH(QString, locale);
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(QString, money);
    QFETCH(QString, number);
    const std::optional<Currency> currency = Currency::find(code);
    // An unknown code gives an empty optional, which must not be dereferenced; the row ends here
    // instead.
    QVERIFY(currency);
    const CurrencyFormat format(*currency, QLocale(locale));
    QCOMPARE(format.money(amount, decimals), money);
    QCOMPARE(format.number(amount, decimals), number);
    // Privacy mode: the sign stays where the locale puts it, the digits go.
    CurrencyFormat hidden = format;
    // Hiding is set on a copy, so format still gives the visible sign for the comparison below.
    hidden.setHidden(true);
    const QString shown = hidden.money(amount, decimals);
    QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(shown));
    QVERIFY(shown.contains(MoneyFormat::hidden()));
    // Compares which side the sign is on: both are true for "$1,234.56" and both false for
    // "1.234,56 €". Negative amounts are left out because their text can begin with the minus.
    if (amount >= 0)
        QCOMPARE(shown.startsWith(format.symbol()), money.startsWith(format.symbol()));
    // number() has no currency sign to place, so the hidden text is the placeholder and nothing
    // else.
    QCOMPARE(hidden.number(amount, decimals), MoneyFormat::hidden());
}

QTEST_GUILESS_MAIN(TestMoneyFormat)
#include "tst_moneyformat.moc"
