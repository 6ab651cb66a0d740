// The month chart: where its bars and labels go, from the day's figures and the area, the
// named boxes of its painted texts and the bars' move when the days change.
#include "features/summary/ChartDay.h"
#include "features/summary/WorkSummaryChart.h"
#include "features/summary/WorkSummaryChartLayout.h"
#include "platform/AccessibilityState.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(ChartDay)

namespace {
using Layout = WorkSummaryChartLayout;

ChartDay day(const QDate &date, double earnings, double workedHours, double fishHours)
{
    DailyDataPoint p;
    p.date = QDateTime(date, QTime(0, 0));
    p.earnings = earnings;
    p.workedHours = workedHours;
    p.fishHours = fishHours;
    return ChartDay::of(p);
}

QList<ChartDay> days(int n)
{
    QList<ChartDay> out;
    for (int i = 0; i < n; ++i)
        out << day(QDate(2025, 3, 1 + i), 100.0 + i, 8, 1);
    return out;
}
} // namespace

class TestWorkSummaryChart : public QObject {
    Q_OBJECT
private slots:
    void seriesOfADay_data();
    void seriesOfADay();
    void valueText_data();
    void valueText();
    void width_data();
    void width();
    void labelsAtTheFixedPitch();
    void groupsSpreadWhenWidened();
    void barsOnOneScale();
    void allZeroMonth();
    void shortAreaKeepsAPlot();
    void itemLabelsAndSize();
    void barsMoveWhenTheDaysChange();
};

void TestWorkSummaryChart::seriesOfADay_data()
{
    QTest::addColumn<ChartDay>("day");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("400, 8 h, 1 h")
        << day(QDate(2025, 3, 7), 400, 8, 1) << "03-07" << QList<double>{400, 50, 8, 1};
    QTest::newRow("slacking only: no hourly rate")
        << day(QDate(2025, 12, 31), 30, 0, 2) << "12-31" << QList<double>{30, 0, 0, 2};
}

void TestWorkSummaryChart::seriesOfADay()
{
    QFETCH(ChartDay, day);
    QFETCH(QString, label);
    QFETCH(QList<double>, values);
    QCOMPARE(day.label, label);
    QCOMPARE(QList<double>(day.values.begin(), day.values.end()), values);
}

void TestWorkSummaryChart::valueText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("half keeps both decimals") << 12.5 << "12.50";
    QTest::newRow("rounded") << 12.345 << "12.35";
    QTest::newRow("seven") << 7.0 << "7";
    QTest::newRow("tiny") << 0.004 << "0";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("rate") << 400.0 / 7.5 << "53.33";
}

void TestWorkSummaryChart::valueText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Layout::valueText(value), text);
}

void TestWorkSummaryChart::width_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<qreal>("areaWidth");
    QTest::addColumn<qreal>("width");
    QTest::newRow("one day, widened to the area") << 1 << 800.0 << 784.0;
    QTest::newRow("one day, natural") << 1 << 100.0 << 126.0;
    QTest::newRow("ten days scroll in a narrow area") << 10 << 800.0 << 1188.0;
    QTest::newRow("ten days widened") << 10 << 1300.0 << 1284.0;
    QTest::newRow("a full month") << 31 << 1280.0 << 3666.0;
}

void TestWorkSummaryChart::width()
{
    QFETCH(int, days);
    QFETCH(qreal, areaWidth);
    QFETCH(qreal, width);
    QCOMPARE(Layout::naturalWidth(days), days * 94.0 + (days - 1) * 24.0 + 32.0);
    const Layout layout(::days(days), QSizeF(areaWidth, 500));
    QCOMPARE(layout.width(), width);
    QCOMPARE(layout.height(), 500.0 - 32.0);
}

// At the natural width every label is centred on 27 + i × 118 + j × 24, its bottom 16 above
// the bar's top, 24 + (1 − v / scaleMax) × P with P = H − 88.
void TestWorkSummaryChart::labelsAtTheFixedPitch()
{
    const qreal H = 400;
    const qreal P = H - 88;
    QList<ChartDay> month = days(12);
    month[3] = day(QDate(2025, 3, 4), 400, 8, 1); // the largest value: 400
    const Layout layout(month, QSizeF(300, H));
    QCOMPARE(layout.width(), Layout::naturalWidth(12));
    QCOMPARE(layout.plotHeight(), P);
    QCOMPARE(layout.scaleMax(), 480.0);

    const auto labels = layout.valueLabels();
    QCOMPARE(labels.size(), 12 * 4);
    for (const auto &label : labels) {
        const double v = month.at(label.day).values.at(std::size_t(label.series));
        QCOMPARE(label.text, Layout::valueText(v));
        QCOMPARE(label.anchor.x(), 27.0 + label.day * 118.0 + label.series * 24.0);
        QCOMPARE(label.anchor.y(), (1.0 - v / 480.0) * P + 24.0 - 16.0);
        // Centred on its own bar.
        const QRectF bar = layout.barRect(label.day, label.series, v);
        QCOMPARE(bar.center().x(), label.anchor.x());
        QCOMPARE(bar.top() - 16.0, label.anchor.y());
        QCOMPARE(bar.bottom(), layout.axisY());
    }
    const auto dayLabels = layout.dayLabels();
    QCOMPARE(dayLabels.size(), 12);
    QCOMPARE(dayLabels.at(3).text, QStringLiteral("03-04"));
    QCOMPARE(dayLabels.at(3).anchor, QPointF(16 + 3 * 118 + 47, 24 + P + 8));
}

// A chart widened to its area spreads its groups: the first at the left edge, the last at the
// right one, equal gaps between; labels stay over their bars.
void TestWorkSummaryChart::groupsSpreadWhenWidened()
{
    const Layout layout(days(3), QSizeF(816, 400));
    QCOMPARE(layout.width(), 800.0);
    QCOMPARE(layout.groupLeft(0), 16.0);
    QCOMPARE(layout.groupLeft(2) + Layout::kGroupWidth, 800.0 - 16.0);
    QCOMPARE(layout.groupLeft(1) - (layout.groupLeft(0) + 94),
             layout.groupLeft(2) - (layout.groupLeft(1) + 94));
    QVERIFY(layout.groupLeft(1) - (layout.groupLeft(0) + 94) > 24.0);
    for (const auto &label : layout.valueLabels())
        QCOMPARE(label.anchor.x(), layout.barLeft(label.day, label.series) + 11.0);
    QCOMPARE(layout.barLeft(1, 3) - layout.barLeft(1, 2), 24.0);
}

void TestWorkSummaryChart::barsOnOneScale()
{
    const Layout layout({day(QDate(2025, 3, 7), 400, 8, 1)}, QSizeF(800, 400));
    const qreal P = 400 - 88;
    // Money and hours share the axis: the 8 hours are a sliver beside the 400 yuan.
    QCOMPARE(layout.barRect(0, 0, 400).height(), 400.0 / 480.0 * P);
    QCOMPARE(layout.barRect(0, 2, 8).height(), 8.0 / 480.0 * P);
    QCOMPARE(layout.barRect(0, 0, 400).width(), 22.0);
    QVERIFY(layout.barRect(0, 1, 0).isEmpty());
}

void TestWorkSummaryChart::allZeroMonth()
{
    const Layout layout({day(QDate(2025, 3, 7), 0, 0, 0), day(QDate(2025, 3, 8), 0, 0, 0)},
                        QSizeF(800, 400));
    QCOMPARE(layout.scaleMax(), 0.0);
    QVERIFY(layout.barRect(0, 0, 0).isEmpty());
    // Labels stand as if the scale were 1: all at the bottom, every one reading "0".
    for (const auto &label : layout.valueLabels()) {
        QCOMPARE(label.text, QStringLiteral("0"));
        QCOMPARE(label.anchor.y(), layout.axisY() - 16.0);
    }
    QCOMPARE(Layout::scaleMax({}), 0.0);
}

void TestWorkSummaryChart::shortAreaKeepsAPlot()
{
    const Layout layout(days(2), QSizeF(800, 100));
    QCOMPARE(layout.plotHeight(), Layout::kMinPlotHeight);
    QVERIFY(layout.height() > 100.0 - 16.0); // taller than its area: it scrolls
}

// The item: its size follows the area, and every painted text has a named box over it.
void TestWorkSummaryChart::itemLabelsAndSize()
{
    WorkSummaryChart chart;
    chart.setAreaWidth(800);
    chart.setAreaHeight(400);
    chart.setDays({day(QDate(2025, 3, 7), 400, 8, 1)});
    QCOMPARE(chart.implicitWidth(), 784.0);
    QCOMPARE(chart.implicitHeight(), 368.0);

    const auto &labels = chart.labels()->labels();
    QStringList names;
    for (const auto &label : labels)
        names << label.name;
    QCOMPARE(names, QStringList({"03-07", "400", "50", "8", "1"}));
    // The value's box: centred on its bar, its bottom 16 above the bar's top.
    const QRectF bar = chart.layout().barRect(0, 1, 50);
    QCOMPARE(labels.at(2).box.center().x(), bar.center().x());
    QCOMPARE(labels.at(2).box.bottom(), bar.top() - 16);
    QCOMPARE(labels.at(2).series, 1);
    QCOMPARE(labels.at(0).box.top(), chart.layout().axisY() + 8);
    QCOMPARE(chart.labels()->rowCount(), 5);
    // Handed to the view for accessible elements only while assistive technology listens.
    QSignalSpy switched(&chart, &WorkSummaryChart::accessibleLabelsChanged);
    QCOMPARE(AccessibilityState::instance().isActive(), false);
    QAccessible::setActive(false);
    QCOMPARE(chart.accessibleLabels(), nullptr);
    QAccessible::setActive(true);
    QCOMPARE(chart.accessibleLabels(), chart.labels());
    QCOMPARE(switched.size(), 1);
    QAccessible::setActive(false);
    QCOMPARE(switched.size(), 2);

    // A narrower area keeps the rows (and the view's elements), only the boxes move.
    QSignalSpy reset(chart.labels(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(chart.labels(), &QAbstractItemModel::dataChanged);
    chart.setAreaHeight(300);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(chart.implicitHeight(), 268.0);
}

// The first days appear at once; new days move the bars there in 150 ms, linearly.
void TestWorkSummaryChart::barsMoveWhenTheDaysChange()
{
    WorkSummaryChart chart;
    chart.setAreaWidth(800);
    chart.setAreaHeight(400);
    chart.setDays({day(QDate(2025, 3, 7), 400, 8, 1)});
    QCOMPARE(chart.animation().state(), QAbstractAnimation::Stopped);
    QCOMPARE(chart.shownValue(0, 0), 400.0);

    chart.setDays({day(QDate(2025, 3, 7), 200, 8, 3), day(QDate(2025, 3, 8), 100, 4, 0)});
    QCOMPARE(chart.animation().state(), QAbstractAnimation::Running);
    QCOMPARE(chart.animation().duration(), 150);
    QCOMPARE(chart.animation().easingCurve().type(), QEasingCurve::Linear);
    chart.animation().setCurrentTime(0);
    QCOMPARE(chart.shownValue(0, 0), 400.0);
    chart.animation().setCurrentTime(75);
    QCOMPARE(chart.shownValue(0, 0), 300.0);
    QCOMPARE(chart.shownValue(0, 3), 2.0);
    QCOMPARE(chart.shownValue(1, 0), 50.0); // a new day rises from 0
    // The labels already read the new values.
    QCOMPARE(chart.labels()->labels().at(1).name, QStringLiteral("200"));
    chart.animation().setCurrentTime(150);
    QCOMPARE(chart.animation().state(), QAbstractAnimation::Stopped);
    QCOMPARE(chart.shownValue(0, 0), 200.0);
    QCOMPARE(chart.shownValue(1, 0), 100.0);
}

QTEST_MAIN(TestWorkSummaryChart)
#include "tst_worksummarychart.moc"
