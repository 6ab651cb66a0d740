// The share card's content and its drawing: values from a prepared day and a manual clock,
// and the image at three times the card's size.
#include "features/sharecard/BattleCardContent.h"
#include "features/sharecard/BattleCardPainter.h"
#include "i18n/TextTable.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QTest>

using namespace std::chrono_literals;
using TestSupport::at;

// Test columns carry their values by meta type, so the optional statistics of content_data() need
// this declaration. It specialises a Qt template and therefore has to stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<WorkStatsModel>)

namespace {

// One yuan per 100 seconds: slacking seconds map straight to amounts.
ConfigModel centConfig()
{
    ConfigModel c;
    // 36 yuan over 1 day of 1 hour is 36 / 3600 = 0.01 yuan per second, so 5000 s of slacking come
    // to ¥50.00 and 1499 s to ¥14.99.
    c.salary = 36.0;
    c.workDays = 1;
    c.workHours = 1;
    // Progress is measured over this nine-hour window, not over workHours: at 13:30, 4.5 of 9
    // hours have passed, which gives the 50% in the rows below. Changing either time shifts those
    // percentages.
    c.workStartTime = QStringLiteral("09:00");
    c.workEndTime = QStringLiteral("18:00");
    return c;
}

WorkStatsModel day(Duration work, Duration fish, double earned)
{
    WorkStatsModel s;
    s.todayWorkDuration = work;
    s.todayFishDuration = fish;
    s.todayEarnings = earned;
    return s;
}

// Flattens a card into the order of the "values" column: amount, progress, then the cells in their
// own order. A reordered cell therefore fails the comparison just as a wrong value does.
QStringList values(const BattleCardContent &c)
{
    QStringList out{c.amount, c.progressText};
    for (const BattleCardContent::StatCell &cell : c.cells)
        out << cell.value;
    return out;
}

} // namespace

// The table-driven tests build content from a hand-made day and a fixed time and compare its
// strings, with no drawing involved. The last two pass such content to the painter and look at
// pixels and heights. No state is kept between tests, so they can run in any order.
class TestBattleCard : public QObject {
    Q_OBJECT
private slots:
    void content_data();
    void content();
    void texts_data();
    void texts();
    void image();
    void heightFollowsTheChips();
};

void TestBattleCard::content_data()
{
    QTest::addColumn<std::optional<WorkStatsModel>>("stats");
    QTest::addColumn<QDateTime>("now");
    // Amount, progress, work time, slacking time, slacking earnings.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("chips");

    const QDateTime midday = at(2025, 3, 7, 13, 30);
    // An empty optional must give the same card as a day of zeros, the next row, while progress
    // still follows the clock.
    QTest::newRow("no statistics")
        << std::optional<WorkStatsModel>() << midday
        << QStringList{"¥0.00", "50%", "00:00", "00:00", "¥0.00"} << QStringList{};
    QTest::newRow("all zero") << std::optional(day(0s, 0s, 0.0)) << midday
                              << QStringList{"¥0.00", "50%", "00:00", "00:00", "¥0.00"}
                              << QStringList{};
    // Durations drop the leftover seconds: 2 h 5 min 59 s shows 02:05, and 5000 s = 1 h 23 min 20
    // s shows 01:23. Amounts are rounded instead, 123.456 to ¥123.46. Each chip counts against the
    // whole ¥50.00, not what the chip before it leaves over.
    QTest::newRow("50 yuan slacking")
        << std::optional(day(2h + 5min + 59s, 5000s, 123.456)) << midday
        << QStringList{"¥123.46", "50%", "02:05", "01:23", "¥50.00"}
        << QStringList{"3 Milk Teas", "1 Movie Tickets", "2 Coffees"};
    // One cent too little for the cheapest chip, so the list stays empty instead of showing a
    // count of 0. The row also pins that hours run on past 24 (125:03) and that 24 min 59 s shows
    // as 00:24.
    QTest::newRow("14.99 yuan buys nothing")
        << std::optional(day(125h + 3min, 1499s, 14.99)) << midday
        << QStringList{"¥14.99", "50%", "125:03", "00:24", "¥14.99"} << QStringList{};
    // One minute before the start and, in the next row, one second after the end: progress is held
    // at 0% and 100% outside the working hours.
    QTest::newRow("before work") << std::optional(day(0s, 0s, 0.0)) << at(2025, 3, 7, 8, 59)
                                 << QStringList{"¥0.00", "0%", "00:00", "00:00", "¥0.00"}
                                 << QStringList{};
    QTest::newRow("after work") << std::optional(day(0s, 0s, 0.0)) << at(2025, 3, 7, 18, 0, 1)
                                << QStringList{"¥0.00", "100%", "00:00", "00:00", "¥0.00"}
                                << QStringList{};
}

void TestBattleCard::content()
{
    QFETCH(std::optional<WorkStatsModel>, stats);
    QFETCH(QDateTime, now);
    QFETCH(QStringList, values);
    QFETCH(QStringList, chips);

    const BattleCardContent c =
        BattleCardContent::build(centConfig(), stats, now, TextTable::english());
    // The leading :: picks the helper function, because the fetched local of the same name hides
    // it here.
    QCOMPARE(::values(c), values);
    QCOMPARE(c.chips, chips);
    QCOMPARE(c.date, now.date().toString(QStringLiteral("yyyy-MM-dd")));
    // Ties the number to its text in both directions: progress is exactly zero in the row that
    // shows 0%, and not zero in the others.
    QCOMPARE(c.progress == 0.0, values.at(1) == u"0%");
}

void TestBattleCard::texts_data()
{
    QTest::addColumn<bool>("zh");
    QTest::addColumn<bool>("privacy");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("en") << false << false
                        << QStringList{"Today's Money Report",
                                       "2025-03-07",
                                       "Today's Earnings",
                                       "¥123.46",
                                       "50%",
                                       "Today's Work Duration",
                                       "02:05",
                                       "Today's Slacking Duration",
                                       "01:23",
                                       "Slacking Earnings",
                                       "¥50.00",
                                       "3 Milk Teas",
                                       "1 Movie Tickets",
                                       "2 Coffees",
                                       "Quillo Timer"};
    // Privacy mode: no amount, and nothing that tells one (what the slacking would buy).
    QTest::newRow("en, privacy") << false << true
                                 << QStringList{"Today's Money Report",
                                                "2025-03-07",
                                                "Today's Earnings",
                                                "¥......",
                                                "50%",
                                                "Today's Work Duration",
                                                "02:05",
                                                "Today's Slacking Duration",
                                                "01:23",
                                                "Slacking Earnings",
                                                "¥......",
                                                "Quillo Timer"};
    // The language changes the labels, the chips and the footer, while the date, the amounts and
    // the durations keep the same form.
    QTest::newRow("zh") << true << false
                        << QStringList{"今日搞钱战绩", "2025-03-07",   "今日收入",
                                       "¥123.46",      "50%",          "今日工作时长",
                                       "02:05",        "今日摸鱼时长", "01:23",
                                       "摸鱼收入",     "¥50.00",       "3 杯奶茶",
                                       "1 张电影票",   "2 杯咖啡",     "Quillo计时器"};
}

void TestBattleCard::texts()
{
    QFETCH(bool, zh);
    QFETCH(bool, privacy);
    QFETCH(QStringList, texts);
    CurrencyFormat money;
    // Hiding is a property of the money format handed to build(), so the content already holds the
    // masked amounts and lacks the chips, and the painter has nothing to hide.
    money.setHidden(privacy);
    const BattleCardContent c =
        BattleCardContent::build(centConfig(), day(2h + 5min + 59s, 5000s, 123.456),
                                 at(2025, 3, 7, 13, 30), TextTable::forZh(zh), money);
    // The order of texts() is compared too: title, date, earnings, progress, label and value of
    // each cell, chips, footer.
    QCOMPARE(c.texts(), texts);
}

void TestBattleCard::image()
{
    const BattleCardContent c = BattleCardContent::build(
        centConfig(), day(1h, 5000s, 80.0), at(2025, 3, 7, 13, 30), TextTable::english());
    const QImage image = BattleCardPainter::render(c, QSizeF(400, 430), 3.0);
    QCOMPARE(image.size(), QSize(1200, 1290));

    const QByteArray png = BattleCardPainter::encodePng(image);
    // The hex escape ends at the P, which is no hex digit, so this is the byte 0x89 followed by
    // the letters PNG, the start of the PNG signature.
    QVERIFY(png.startsWith("\x89PNG"));
    // The pixel checks below use the decoded file rather than the rendered image, so they also
    // prove that transparency survives the encoding.
    const QImage decoded = QImage::fromData(png, "PNG");
    QCOMPARE(decoded.size(), QSize(1200, 1290));
    QVERIFY(decoded.hasAlphaChannel());
    // Outside the rounded corners nothing; inside, the opaque green ground.
    for (const QPoint corner : {QPoint(0, 0), QPoint(1199, 0), QPoint(0, 1289), QPoint(1199, 1289)})
        QCOMPARE(qAlpha(decoded.pixel(corner)), 0);
    // Four rows above the last one and halfway across, which is inside the card and far from the
    // rounded corners.
    QCOMPARE(qAlpha(decoded.pixel(600, 1285)), 255);
    QVERIFY(qGreen(decoded.pixel(600, 1285)) > qRed(decoded.pixel(600, 1285)));
    // The logo is built in: the footer shows it rather than the fallback icon.
    QVERIFY(!BattleCardPainter::logo().isNull());

    // An empty size gives a null image and a null image gives empty bytes, so a failed render can
    // be passed on to encodePng() and still be recognised by its empty result.
    QVERIFY(BattleCardPainter::render(c, QSizeF(0, 430), 3.0).isNull());
    QVERIFY(BattleCardPainter::encodePng(QImage()).isEmpty());
}

void TestBattleCard::heightFollowsTheChips()
{
    const auto card = [](Duration fish) {
        return BattleCardContent::build(centConfig(), day(1h, fish, 10.0), at(2025, 3, 7, 13, 30),
                                        TextTable::english());
    };
    // With 0 s of slacking there are no chips; with 5000 s there are three, as in the ¥50.00 row
    // above.
    const qreal plain = BattleCardPainter::heightFor(400, card(0s));
    const qreal oneRow = BattleCardPainter::heightFor(400, card(5000s));
    QVERIFY(oneRow > plain);
    // Too narrow for three chips side by side: they wrap onto more rows.
    QVERIFY(BattleCardPainter::heightFor(200, card(5000s)) -
                BattleCardPainter::heightFor(200, card(0s)) >
            oneRow - plain);
}

QTEST_MAIN(TestBattleCard)
#include "tst_battlecard.moc"
