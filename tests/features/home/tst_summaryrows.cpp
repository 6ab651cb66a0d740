#include "core/MoneyFormat.h"
#include "features/home/SummaryRows.h"
#include "ui/theme/AppTheme.h"

#include <QColor>
#include <QTest>

Q_DECLARE_METATYPE(HomeEquivalent)

namespace {

const QHash<QString, QString> kZh{
    {"todayEarnings", "今日收入"},
    {"milkTea", "杯奶茶"},
    {"movieTicket", "张电影票"},
    {"coffee", "杯咖啡"},
    {"fishBillDesc", "今日摸鱼时长折算的收入与等价物"},
};
const QHash<QString, QString> kEn{
    {"todayEarnings", "Today's Earnings"},
};

TextLookup table(bool zh)
{
    const auto &t = zh ? kZh : kEn;
    return [&t](const QString &key) { return t.value(key, key); };
}

Duration hms(int h, int m, int s)
{
    return std::chrono::hours(h) + std::chrono::minutes(m) + std::chrono::seconds(s);
}

QStringList texts(const QVariantList &rows, const char *field)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(QString::fromLatin1(field)).toString();
    return out;
}

} // namespace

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
    s.todayEarnings = 123.456;
    s.todayWorkDuration = hms(2, 0, 0);
    s.todayFishDuration = hms(1, 2, 3);
    s.monthlyEarnings = 1000.0;
    s.monthlyWorkDuration = hms(10, 0, 0);
    s.monthlyFishDuration = hms(0, 30, 0);
    const QVariantList rows = SummaryRows::settlement(s, table(false));
    QCOMPARE(texts(rows, "kind"), QStringList({"heading", "row", "row", "row", "row", "divider",
                                               "heading", "row", "row", "row", "row"}));
    // The tables lack todaySummary here: the fixed heading stands in.
    QCOMPARE(texts(rows, "label"),
             QStringList({"今日数据", "Today's Earnings", "todayAvgHEarnings", "todayWorkDuration",
                          "todayFishDuration", "", "本月数据", "monthlyEarnings",
                          "monthlyAvgHEarnings", "monthlyWorkDuration", "monthlyFishDuration"}));
    QCOMPARE(texts(rows, "value"), QStringList({"", "123.46", "61.73", "02:00:00", "01:02:03", "",
                                                "", "1123.46", "93.62", "12:00:00", "01:32:03"}));
    const QVariantMap earned = rows.at(1).toMap();
    QCOMPARE(earned.value("bold").toBool(), true);
    QCOMPARE(earned.value("valueColor").value<QColor>(), AppTheme::shown().primary);
    QCOMPARE(rows.at(2).toMap().value("valueColor").value<QColor>(), AppTheme::shown().onSurface);
    QCOMPARE(rows.at(7).toMap().value("valueColor").value<QColor>(), AppTheme::shown().secondary);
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
    QCOMPARE(rows.size(), 6 + middle.size());
    QCOMPARE(rows.at(0).toMap().value("value").toString(), QStringLiteral("01:02:03"));
    QCOMPARE(rows.at(1).toMap().value("value").toString(), MoneyFormat::yuan(value, 2));
    QCOMPARE(rows.at(1).toMap().value("valueColor").value<QColor>(), AppTheme::shown().tertiary);
    QCOMPARE(texts(rows, "label").mid(4, middle.size()), middle);
    QCOMPARE(rows.at(4).toMap().value("kind").toString(),
             items.isEmpty() ? QStringLiteral("note") : QStringLiteral("line"));
    QCOMPARE(rows.last().toMap().value("value").toString(), QStringLiteral("¥123.46"));
    QCOMPARE(rows.last().toMap().value("valueColor").value<QColor>(), AppTheme::shown().primary);
}

QTEST_GUILESS_MAIN(TestSummaryRows)
#include "tst_summaryrows.moc"
