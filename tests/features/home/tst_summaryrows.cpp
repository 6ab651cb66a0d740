/*
 * Checks the rows that SummaryRows hands over as a list of maps, read by key and not through typed
 * members. The settlement test compares whole columns of the list in English and the headings in
 * Chinese, and the bill test runs once for each case of its data function. The rows carry their
 * own drawing values, such as sizes, colours and line limits, so these are compared as well. An
 * absent key reads as an empty text or zero, which shows up as a failed comparison and not as an
 * error.
 */
#include "core/MoneyFormat.h"
#include "features/home/SummaryRows.h"
#include "i18n/TextTable.h"
#include "ui/theme/AppTheme.h"

#include <QColor>
#include <QTest>

// QTest stores column values as QVariant, so the list type in billRows_data has to be known to the
// meta-type system.
Q_DECLARE_METATYPE(HomeEquivalent)

namespace {

// The real tables: what the dialogs show.
TextLookup table(bool zh)
{
    // Captured by reference: the lookup must not be used after the table is gone.
    const TextTable &t = TextTable::forZh(zh);
    return [&t](const QString &key) { return t.text(key); };
}

Duration hms(int h, int m, int s)
{
    return std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
}

// Takes one key out of every row as text, keeping the order of the rows. Numbers and bools become
// strings as well, which is why sizes are compared with "15" and flags with "true".
QStringList texts(const QVariantList &rows, const char *field)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(QString::fromLatin1(field)).toString();
    return out;
}

} // namespace

// The _data slot feeds the slot of the same name; the others run once each.
class TestSummaryRows : public QObject {
    Q_OBJECT
private slots:
    void settlementRows();
    void billRows_data();
    void billRows();
};

void TestSummaryRows::settlementRows()
{
    WorkStatsModel s;
    // Today's wage is 123.456 / 2 h = 61.728, rounded to 61.73.
    s.todayEarnings = 123.456;
    s.todayWorkDuration = hms(2, 0, 0);
    s.todayFishDuration = hms(1, 2, 3);
    // Today is not part of these figures. The month's rows show the sums: 1123.456 earned over 12
    // h, so 93.62 an hour, and 01:32:03 for the fish duration.
    s.monthlyEarnings = 1000.0;
    s.monthlyWorkDuration = hms(10, 0, 0);
    s.monthlyFishDuration = hms(0, 30, 0);
    const QVariantList rows = SummaryRows::settlement(s, table(false));
    QCOMPARE(texts(rows, "kind"), QStringList({"heading", "row", "row", "row", "row", "divider",
                                               "heading", "row", "row", "row", "row"}));
    QCOMPARE(texts(rows, "label"),
             QStringList({"Today's Data", "Today's Earnings", "Today's Average Hourly Wage",
                          "Today's Work Duration", "Today's Slacking Duration", "",
                          "Monthly Summary", "Monthly Earnings", "Monthly Average Hourly Wage",
                          "Monthly Work Duration", "Monthly Slacking Duration"}));
    // Settlement amounts carry no currency sign in these rows, while the bill's last row in
    // billRows does.
    QCOMPARE(texts(rows, "value"), QStringList({"", "123.46", "61.73", "02:00:00", "01:02:03", "",
                                                "", "1123.46", "93.62", "12:00:00", "01:32:03"}));
    const QVariantMap earned = rows.at(1).toMap();
    QCOMPARE(earned.value("bold").toBool(), true);
    QCOMPARE(earned.value("valueColor").value<QColor>(), AppTheme::shown().primary);
    QCOMPARE(rows.at(2).toMap().value("valueColor").value<QColor>(), AppTheme::shown().onSurface);
    QCOMPARE(rows.at(7).toMap().value("valueColor").value<QColor>(), AppTheme::shown().secondary);
    const QVariantList zh = SummaryRows::settlement(s, table(true));
    QCOMPARE(zh.at(0).toMap().value("label").toString(), QStringLiteral("今日数据"));
    QCOMPARE(zh.at(6).toMap().value("label").toString(), QStringLiteral("本月总结"));

    // How each kind is drawn: the dialog binds these and never looks at the kind.
    QCOMPARE(texts(rows, "divider"),
             QStringList({"false", "false", "false", "false", "false", "true", "false", "false",
                          "false", "false", "false"}));
    QCOMPARE(texts(rows, "valueShown"),
             QStringList({"false", "true", "true", "true", "true", "false", "false", "true", "true",
                          "true", "true"}));
    QCOMPARE(texts(rows, "labelSize").first(), QStringLiteral("15"));
    // Places 1 and 2 are today's earnings and hourly wage: the bold figure has size 19, the plain
    // one 14.
    QCOMPARE(texts(rows, "valueSize").mid(1, 2), QStringList({"19", "14"}));
    // Every settlement row is held to a single line.
    QCOMPARE(texts(rows, "maxLines").count(QStringLiteral("1")), rows.size());
}

void TestSummaryRows::billRows_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<HomeEquivalent>>("items");
    QTest::addColumn<QStringList>("middle");
    QTest::newRow("nothing") << 0.0 << QList<HomeEquivalent>()
                             << QStringList{"今日摸鱼时长折算的收入与等价物"};
    QTest::newRow("14.99") << 14.99 << QList<HomeEquivalent>()
                           << QStringList{"今日摸鱼时长折算的收入与等价物"};
    // The labels show count times unit price: three at 15.0 make ¥45, two at 25.0 make ¥50.
    QTest::newRow("50") << 50.0
                        << QList<HomeEquivalent>{{"milkTea", 3, 15.0},
                                                 {"movieTicket", 1, 45.0},
                                                 {"coffee", 2, 25.0}}
                        << QStringList{"3 杯奶茶 ≈ ¥45", "1 张电影票 ≈ ¥45", "2 杯咖啡 ≈ ¥50"};
}

void TestSummaryRows::billRows()
{
    QFETCH(double, value);
    QFETCH(QList<HomeEquivalent>, items);
    QFETCH(QStringList, middle);
    const QVariantList rows = SummaryRows::bill(hms(1, 2, 3), value, items, 123.456, table(true));
    // Six rows are fixed, four of them ahead of the middle part, so the cases with a note have 7
    // rows and the last case has 9.
    QCOMPARE(rows.size(), 6 + middle.size());
    QCOMPARE(rows.at(0).toMap().value("value").toString(), QStringLiteral("01:02:03"));
    // The expected text is formatted from the case's own amount, so one comparison serves 0.0,
    // 14.99 and 50.0.
    QCOMPARE(rows.at(1).toMap().value("value").toString(), MoneyFormat::yuan(value, 2));
    QCOMPARE(rows.at(1).toMap().value("valueColor").value<QColor>(), AppTheme::shown().tertiary);
    QCOMPARE(texts(rows, "label").mid(4, middle.size()), middle);
    QCOMPARE(rows.at(4).toMap().value("kind").toString(),
             items.isEmpty() ? QStringLiteral("note") : QStringLiteral("line"));
    // Only the note wraps.
    QCOMPARE(rows.at(4).toMap().value("maxLines").toInt(), items.isEmpty() ? 100 : 1);
    QCOMPARE(rows.last().toMap().value("value").toString(), QStringLiteral("¥123.46"));
    QCOMPARE(rows.last().toMap().value("valueColor").value<QColor>(), AppTheme::shown().primary);
}

QTEST_GUILESS_MAIN(TestSummaryRows)
#include "tst_summaryrows.moc"
