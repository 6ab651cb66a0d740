/*
 * Checks the text forms of a duration and of a decimal number of hours. Each table row gives one
 * input and its expected texts: durations() puts one duration through four formatters, and
 * remainText() puts it through one formatter with two sets of unit words. The rows centre on
 * cut-off seconds, hours beyond two digits, and zero or negative input.
 */
#include "core/DurationFormat.h"

#include <QTest>

// Test columns carry their values through Qt's meta-type system, so addColumn and QFETCH need the
// type declared to it.
Q_DECLARE_METATYPE(Duration)

namespace {
// std::chrono converts the mixed units to Duration, whose tick is a millisecond, as the 61999 row
// shows.
Duration hms(int h, int m, int s)
{
    return std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
}
} // namespace

class TestDurationFormat : public QObject {
    Q_OBJECT
private slots:
    void durations_data();
    void durations();
    void remainText_data();
    void remainText();
    void hoursText_data();
    void hoursText();
};

void TestDurationFormat::durations_data()
{
    QTest::addColumn<Duration>("d");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("hoursMinutes");
    QTest::newRow("zero") << Duration(0) << "00:00:00"
                          << "0m"
                          << "0:00"
                          << "00:00";
    QTest::newRow("45 min") << hms(0, 45, 0) << "00:45:00"
                            << "45m"
                            << "0:45"
                            << "00:45";
    // Seconds are cut, not rounded: 59:59 stays 59m and 0:59 instead of turning into an hour.
    QTest::newRow("59:59") << hms(0, 59, 59) << "00:59:59"
                           << "59m"
                           << "0:59"
                           << "00:59";
    QTest::newRow("2h5m9s") << hms(2, 5, 9) << "02:05:09"
                            << "2h5m"
                            << "2:05"
                            << "02:05";
    QTest::newRow("2h5m59s") << hms(2, 5, 59) << "02:05:59"
                             << "2h5m"
                             << "2:05"
                             << "02:05";
    QTest::newRow("3h30") << hms(3, 30, 0) << "03:30:00"
                          << "3h30m"
                          << "3:30"
                          << "03:30";
    // Hours are not folded into days. Two digits are a minimum width, so 100 hours gives
    // 100:00:00.
    QTest::newRow("100 h uncapped") << hms(100, 0, 0) << "100:00:00"
                                    << "100h0m"
                                    << "100:00"
                                    << "100:00";
    QTest::newRow("125h3m") << hms(125, 3, 0) << "125:03:00"
                            << "125h3m"
                            << "125:03"
                            << "125:03";
    // 61999 ms is 61.999 s; the fraction is dropped, which leaves 1 min 1 s. Rounding would give
    // 00:01:02.
    QTest::newRow("millis truncated") << Duration(61999) << "00:01:01"
                                      << "1m"
                                      << "0:01"
                                      << "00:01";
    QTest::newRow("1h2m3s") << hms(1, 2, 3) << "01:02:03"
                            << "1h2m"
                            << "1:02"
                            << "01:02";
    // A negative duration counts as zero in all four forms, so no minus sign reaches the text.
    QTest::newRow("negative is zero") << Duration(-5000) << "00:00:00"
                                      << "0m"
                                      << "0:00"
                                      << "00:00";
}

void TestDurationFormat::durations()
{
    QFETCH(Duration, d);
    QFETCH(QString, full);
    QFETCH(QString, compact);
    QFETCH(QString, clock);
    QFETCH(QString, hoursMinutes);
    QCOMPARE(DurationFormat::formatDuration(d), full);
    QCOMPARE(DurationFormat::compactDuration(d), compact);
    // This form and the next differ in the padding of the hour: 2h5m9s is 2:05 here and 02:05
    // there.
    QCOMPARE(DurationFormat::clockLabel(d), clock);
    QCOMPARE(DurationFormat::fmtHms(d), hoursMinutes);
}

// Below one hour the hour part is left out, but zero minutes are still written: exactly 1 h ends
// in "0 min".
void TestDurationFormat::remainText_data()
{
    QTest::addColumn<Duration>("d");
    QTest::addColumn<QString>("zh");
    QTest::addColumn<QString>("en");
    QTest::newRow("45 min") << hms(0, 45, 0) << "45 分钟"
                            << "45 min";
    QTest::newRow("59:59") << hms(0, 59, 59) << "59 分钟"
                           << "59 min";
    QTest::newRow("3h5m") << hms(3, 5, 0) << "3 小时 5 分钟"
                          << "3 h 5 min";
    QTest::newRow("3h30m") << hms(3, 30, 0) << "3 小时 30 分钟"
                           << "3 h 30 min";
    QTest::newRow("1h exactly") << hms(1, 0, 0) << "1 小时 0 分钟"
                                << "1 h 0 min";
    QTest::newRow("zero") << Duration(0) << "0 分钟"
                          << "0 min";
}

void TestDurationFormat::remainText()
{
    QFETCH(Duration, d);
    QFETCH(QString, zh);
    QFETCH(QString, en);
    // The unit words come from the caller, while the order and the spaces come from the function,
    // so both languages share one layout.
    QCOMPARE(DurationFormat::remainText(d, QStringLiteral("小时"), QStringLiteral("分钟")), zh);
    QCOMPARE(DurationFormat::remainText(d, QStringLiteral("h"), QStringLiteral("min")), en);
}

void TestDurationFormat::hoursText_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0m";
    QTest::newRow("half hour") << 0.5 << "30m";
    QTest::newRow("0.75") << 0.75 << "45m";
    // 0.999 h is 59.94 min, which rounds to 60. The unit is chosen by the unrounded value, still
    // below 1, so the text is 60m and not 1.0h.
    QTest::newRow("0.999 rounds to 60m") << 0.999 << "60m";
    // From one hour on there is one decimal, kept even when it is zero.
    QTest::newRow("one hour") << 1.0 << "1.0h";
    QTest::newRow("37.5") << 37.5 << "37.5h";
    QTest::newRow("8") << 8.0 << "8.0h";
}

void TestDurationFormat::hoursText()
{
    QFETCH(double, hours);
    QFETCH(QString, text);
    QCOMPARE(DurationFormat::hoursText(hours), text);
}

QTEST_GUILESS_MAIN(TestDurationFormat)
#include "tst_durationformat.moc"
