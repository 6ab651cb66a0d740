/*
 * Checks the rows that SummaryRowBuilder makes for the settlement and the bill, as plain values
 * with no window. The tests feed it fixed figures and the real text tables, pull one field out of
 * every row through the meta-object and compare that list with the expected one. The bill cases
 * come from a data function, and the privacy test passes a hidden currency format to both
 * builders. Colours are compared with the theme shown at that moment, so no colour value is
 * written here.
 */
#include "core/MoneyFormat.h"
#include "features/home/SummaryRowBuilder.h"
#include "i18n/TextTable.h"
#include "ui/theme/AppTheme.h"

#include <QColor>
#include <QTest>

// Needed for a list of these to travel through a QTest data column and come back out with QFETCH.
Q_DECLARE_METATYPE(HomeEquivalent)

namespace {

// The real tables: what the dialogs show.
TextLookup table(bool zh)
{
    // The returned lookup holds a reference and no copy, so it works only while this table lives
    // on after the function has returned.
    const TextTable &t = TextTable::forZh(zh);
    return [&t](const QString &key) { return t.text(key); };
}

Duration hms(int h, int m, int s)
{
    return std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
}

// One field of every row, as text (the kind by its name).
QStringList texts(const QList<SummaryRow> &rows, const char *field)
{
    const QMetaObject &meta = SummaryRow::staticMetaObject;
    // The name must match the property exactly. An unknown name gives an invalid property, and
    // every text would then come out empty.
    const QMetaProperty property = meta.property(meta.indexOfProperty(field));
    QStringList out;
    for (const SummaryRow &row : rows) {
        const QVariant value = property.readOnGadget(&row);
        // valueToKey turns the enum's number into its declared name, so the expected lists can say
        // "Heading"; a bool goes through QVariant and reads "true" or "false".
        out << (property.isEnumType()
                    ? QString::fromLatin1(property.enumerator().valueToKey(value.toInt()))
                    : value.toString());
    }
    return out;
}

} // namespace

// QTest runs the slots in the order declared. billRows_data is no test of its own: its name ties
// it to billRows, which runs once for each of its rows.
class TestSummaryRowBuilder : public QObject {
    Q_OBJECT
private slots:
    void settlementRows();
    void billRows_data();
    void privacyHidesTheMoney();
    void billRows();
};

void TestSummaryRowBuilder::settlementRows()
{
    WorkStatsModel s;
    // The hourly wage divides by the work duration alone: 123.456 / 2 h = 61.728, shown as ¥61.73.
    s.todayEarnings = 123.456;
    s.todayWorkDuration = hms(2, 0, 0);
    s.todayFishDuration = hms(1, 2, 3);
    // The monthly figures leave today out, and the expected rows add the two: 1000 + 123.456 =
    // 1123.456 over 10 h + 2 h = 12 h gives ¥93.62 an hour, and 0:30:00 + 1:02:03 gives 01:32:03.
    s.monthlyEarnings = 1000.0;
    s.monthlyWorkDuration = hms(10, 0, 0);
    s.monthlyFishDuration = hms(0, 30, 0);
    const QList<SummaryRow> rows = SummaryRowBuilder::settlement(s, table(false));
    QCOMPARE(texts(rows, "kind"), QStringList({"Heading", "Row", "Row", "Row", "Row", "Divider",
                                               "Heading", "Row", "Row", "Row", "Row"}));
    QCOMPARE(texts(rows, "label"),
             QStringList({"Today's Data", "Today's Earnings", "Today's Average Hourly Wage",
                          "Today's Work Duration", "Today's Slacking Duration", "",
                          "Monthly Summary", "Monthly Earnings", "Monthly Average Hourly Wage",
                          "Monthly Work Duration", "Monthly Slacking Duration"}));
    // Every amount carries its sign.
    QCOMPARE(texts(rows, "value"), QStringList({"", "¥123.46", "¥61.73", "02:00:00", "01:02:03", "",
                                                "", "¥1123.46", "¥93.62", "12:00:00", "01:32:03"}));
    // Rows are addressed by place from here on: 0 and 6 are the headings, 1 and 7 the earnings, 2
    // today's hourly wage.
    const SummaryRow earned = rows.at(1);
    QCOMPARE(earned.bold, true);
    QCOMPARE(earned.valueColor, AppTheme::shown().primary);
    QCOMPARE(rows.at(2).valueColor, AppTheme::shown().onSurface);
    QCOMPARE(rows.at(7).valueColor, AppTheme::shown().secondary);
    const QList<SummaryRow> zh = SummaryRowBuilder::settlement(s, table(true));
    QCOMPARE(zh.at(0).label, QStringLiteral("今日数据"));
    QCOMPARE(zh.at(6).label, QStringLiteral("本月总结"));

    // How each kind is drawn: the dialog binds these and never looks at the kind (the
    // sizes of headings and bold figures are the dialog's own).
    QCOMPARE(texts(rows, "divider"),
             QStringList({"false", "false", "false", "false", "false", "true", "false", "false",
                          "false", "false", "false"}));
    QCOMPARE(texts(rows, "valueShown"),
             QStringList({"false", "true", "true", "true", "true", "false", "false", "true", "true",
                          "true", "true"}));
    QCOMPARE(texts(rows, "heading").first(), QStringLiteral("true"));
    QCOMPARE(texts(rows, "bold").mid(1, 2), QStringList({"true", "false"}));
    // Counting "false" against the number of rows shows that not one settlement row wraps.
    QCOMPARE(texts(rows, "wraps").count(QStringLiteral("false")), rows.size());
}

void TestSummaryRowBuilder::billRows_data()
{
    // Names and types of the columns must agree with the QFETCH lines in billRows.
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<HomeEquivalent>>("items");
    QTest::addColumn<QStringList>("middle");
    QTest::newRow("nothing") << 0.0 << QList<HomeEquivalent>()
                             << QStringList{"今日摸鱼时长折算的收入与等价物"};
    QTest::newRow("14.99") << 14.99 << QList<HomeEquivalent>()
                           << QStringList{"今日摸鱼时长折算的收入与等价物"};
    // Each expected text multiplies the count by the unit price and drops the decimals: 3 × 15 =
    // 45, 1 × 45 = 45, 2 × 25 = 50.
    QTest::newRow("50") << 50.0
                        << QList<HomeEquivalent>{{"milkTea", 3, 15.0},
                                                 {"movieTicket", 1, 45.0},
                                                 {"coffee", 2, 25.0}}
                        << QStringList{"3 杯奶茶 ≈ ¥45", "1 张电影票 ≈ ¥45", "2 杯咖啡 ≈ ¥50"};
}

void TestSummaryRowBuilder::billRows()
{
    QFETCH(double, value);
    QFETCH(QList<HomeEquivalent>, items);
    QFETCH(QStringList, middle);
    const QList<SummaryRow> rows =
        SummaryRowBuilder::bill(hms(1, 2, 3), value, items, 123.456, table(true));
    // Four rows stand before the middle ones and two after, so three equivalents make 9 rows and a
    // single note makes 7.
    QCOMPARE(rows.size(), 6 + middle.size());
    QCOMPARE(rows.at(0).value, QStringLiteral("01:02:03"));
    QCOMPARE(rows.at(1).value, MoneyFormat::yuan(value, 2));
    QCOMPARE(rows.at(1).valueColor, AppTheme::shown().tertiary);
    QCOMPARE(texts(rows, "label").mid(4, middle.size()), middle);
    QCOMPARE(rows.at(4).kind, items.isEmpty() ? SummaryRow::Note : SummaryRow::Line);
    // Only the note wraps.
    QCOMPARE(rows.at(4).wraps(), items.isEmpty());
    QCOMPARE(rows.last().value, QStringLiteral("¥123.46"));
    QCOMPARE(rows.last().valueColor, AppTheme::shown().primary);
}

// Privacy mode: every amount of both dialogs hidden, durations shown, and no equivalents
// (their count gives the amount away).
void TestSummaryRowBuilder::privacyHidesTheMoney()
{
    CurrencyFormat hidden;
    hidden.setHidden(true);
    WorkStatsModel s;
    s.todayEarnings = 123.456;
    s.todayWorkDuration = hms(1, 2, 3);
    const QList<SummaryRow> bill = SummaryRowBuilder::bill(
        hms(1, 2, 3), 50.0, {{"milkTea", 3, 15.0}}, 123.456, table(true), hidden);
    const QList<SummaryRow> settlement = SummaryRowBuilder::settlement(s, table(true), hidden);
    for (const QList<SummaryRow> &rows : {bill, settlement}) {
        // Labels are searched too, because an equivalent's amount stands in its label. The
        // separator keeps the end of one text and the start of the next from forming a false
        // match.
        const QString all = (texts(rows, "label") + texts(rows, "value")).join(u'|');
        // 45 is the 3 × 15 that the milk tea label would show. The last entry is not ASCII, so
        // only its fromUtf8 form can match.
        for (const char *amount : {"123", "50", "45", "杯奶茶"})
            QVERIFY2(!all.contains(QLatin1String(amount)) &&
                         !all.contains(QString::fromUtf8(amount)),
                     qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("01:02:03")), qPrintable(all));
    }
    QCOMPARE(bill.at(1).value, QStringLiteral("¥......"));
    // An equivalent was passed in, yet the place of the first one holds the privacy note.
    QCOMPARE(bill.at(4).label, QStringLiteral("隐私模式已开启，金额已隐藏"));
}

QTEST_GUILESS_MAIN(TestSummaryRowBuilder)
#include "tst_summaryrowbuilder.moc"
