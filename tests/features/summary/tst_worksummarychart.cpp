// The month chart: where its bars and labels go, from the day's figures and the area (two
// panels, one slot per calendar day), the named boxes of its painted texts, the colours and
// their contrast, the day under the pointer and the bars' move when the days change.
#include "features/summary/ChartDay.h"
#include "features/summary/SummaryPalette.h"
#include "features/summary/WorkSummaryChart.h"
#include "features/summary/WorkSummaryChartLayout.h"
#include "features/summary/WorkSummaryModel.h"
#include "platform/AccessibilityState.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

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

// A colour as seen with a colour-vision deficiency (a 3×3 matrix on linear RGB), in CIELAB.
using Matrix = std::array<std::array<double, 3>, 3>;
std::array<double, 3> labSeen(const QColor &colour, const Matrix &m)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const std::array<double, 3> in{linear(colour.redF()), linear(colour.greenF()),
                                   linear(colour.blueF())};
    std::array<double, 3> rgb{};
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
} // namespace

class TestWorkSummaryChart : public QObject {
    Q_OBJECT
private slots:
    void seriesOfADay_data();
    void seriesOfADay();
    void valueText_data();
    void valueText();
    void roundTop_data();
    void roundTop();
    void width_data();
    void width();
    void monthLayouts_data();
    void monthLayouts();
    void slotsAtTheirDates();
    void slotsWidenWithTheArea();
    void barsOnTheirPanelsScales();
    void coloursApartAndReadable();
    void paintedColoursAreTheLegends();
    void allZeroMonth();
    void shortAreaKeepsThePanels();
    void itemLabelsAndSize();
    void dayUnderThePointer();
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

void TestWorkSummaryChart::roundTop_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("top");
    QTest::newRow("400 yuan") << 400.0 << 500.0;
    QTest::newRow("652 yuan") << 652.0 << 1000.0;
    QTest::newRow("8 h") << 8.0 << 10.0;
    QTest::newRow("14 h") << 14.0 << 20.0;
    QTest::newRow("2.2 h") << 2.2 << 2.5;
    QTest::newRow("half an hour") << 0.5 << 1.0;
    QTest::newRow("just under a round top") << 90.0 << 100.0;
    QTest::newRow("nothing") << 0.0 << 0.0;
}

void TestWorkSummaryChart::roundTop()
{
    QFETCH(double, largest);
    QFETCH(double, top);
    QCOMPARE(Layout::roundTop(largest), top);
    if (largest > 0)
        QVERIFY(top >= largest * 1.1 - 1e-9);
}

void TestWorkSummaryChart::width_data()
{
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<qreal>("areaWidth");
    QTest::addColumn<qreal>("width");
    QTest::newRow("31 days scroll in an 800 px area") << 31 << 800.0 << 1172.0;
    QTest::newRow("31 days widened to the area") << 31 << 1300.0 << 1284.0;
    QTest::newRow("28 days") << 28 << 800.0 << 1064.0;
    QTest::newRow("30 days in a wide area") << 30 << 1600.0 << 1584.0;
}

void TestWorkSummaryChart::width()
{
    QFETCH(int, slotCount);
    QFETCH(qreal, areaWidth);
    QFETCH(qreal, width);
    QCOMPARE(Layout::naturalWidth(slotCount), 48 + slotCount * 36.0 + 8);
    const Layout layout({day(QDate(2025, 2, 3), 400, 8, 1)}, QSizeF(areaWidth, 500), slotCount);
    QCOMPARE(layout.width(), width);
    QCOMPARE(layout.height(), 500.0 - 32.0);
    QCOMPARE(layout.slotCount(), slotCount);
}

void TestWorkSummaryChart::monthLayouts_data()
{
    QTest::addColumn<QList<ChartDay>>("month");
    QTest::addColumn<QSizeF>("area");
    QList<ChartDay> full;
    for (int d = 1; d <= 31; ++d) // uneven days, one of them far above the others
        full << day(QDate(2025, 3, d), d == 12 ? 2400 : 90 + d * 17 % 300, 3 + d % 9, d % 4 * 0.75);
    const QList<ChartDay> one{day(QDate(2025, 3, 7), 400, 8, 1)};
    const QList<ChartDay> long14{day(QDate(2025, 3, 3), 652, 14, 0),
                                 day(QDate(2025, 3, 4), 652, 7, 0.25)};
    const QList<ChartDay> halfHour{day(QDate(2025, 3, 1), 21.5, 0.5, 0),
                                   day(QDate(2025, 3, 31), 980, 9, 3)};
    for (const QSizeF &area : {QSizeF(1248, 520), QSizeF(768, 300)}) {
        const QByteArray at = area.width() > 1000 ? " (wide)" : " (small)";
        QTest::newRow("one day" + at) << one << area;
        QTest::newRow("all days of a month" + at) << full << area;
        QTest::newRow("14 h work, no slacking" + at) << long14 << area;
        QTest::newRow("half an hour beside a long day" + at) << halfHour << area;
    }
}

// Whatever the month: a bar of at least 4 px for every non-zero value, none for a zero, each
// in its day's slot and its own panel; labels that neither overlap nor leave the chart.
void TestWorkSummaryChart::monthLayouts()
{
    QFETCH(QList<ChartDay>, month);
    QFETCH(QSizeF, area);
    WorkSummaryChart chart;
    chart.setAreaWidth(area.width());
    chart.setAreaHeight(area.height());
    chart.setDays(month, 31);
    const Layout &layout = chart.layout();
    QCOMPARE(layout.slotCount(), 31);
    for (int i = 0; i < month.size(); ++i) {
        const QRectF column = layout.dayRect(i);
        QCOMPARE(column.left(), layout.gutter() + month.at(i).slot() * layout.pitch());
        QList<QRectF> bars;
        for (int j = 0; j < ChartDay::kSeries; ++j) {
            const double v = month.at(i).values.at(std::size_t(j));
            const QRectF bar = layout.barRect(i, j, v);
            if (v == 0) {
                QVERIFY2(bar.isEmpty(),
                         qPrintable(QStringLiteral("day %1 series %2").arg(i).arg(j)));
                continue;
            }
            QVERIFY2(bar.height() >= 4.0,
                     qPrintable(QStringLiteral("day %1 series %2: %3 px for %4")
                                    .arg(i)
                                    .arg(j)
                                    .arg(bar.height())
                                    .arg(v)));
            const int panel = Layout::panelOf(j);
            QCOMPARE(bar.bottom(), layout.baseline(panel));
            QVERIFY(bar.top() >= layout.panelTop(panel) - 1e-9);
            QVERIFY(column.contains(bar));
            for (const QRectF &other : std::as_const(bars))
                QVERIFY(!bar.intersects(other));
            bars << bar;
        }
    }
    const auto &labels = chart.labels()->labels();
    QVERIFY(!labels.isEmpty());
    const QRectF whole(0, 0, layout.width(), layout.height());
    for (int a = 0; a < labels.size(); ++a) {
        QVERIFY2(whole.contains(labels.at(a).box), qPrintable(labels.at(a).name));
        for (int b = a + 1; b < labels.size(); ++b)
            QVERIFY2(!labels.at(a).box.intersects(labels.at(b).box),
                     qPrintable(labels.at(a).name + QStringLiteral(" / ") + labels.at(b).name));
        // No label over a bar either.
        for (int i = 0; i < month.size(); ++i)
            for (int j = 0; j < ChartDay::kSeries; ++j)
                QVERIFY(!labels.at(a).box.intersects(
                    layout.barRect(i, j, month.at(i).values.at(std::size_t(j)))));
    }
}

// Every calendar day has a slot: two days a week apart sit a week apart, the days between
// stay empty, the first slot is the 1st.
void TestWorkSummaryChart::slotsAtTheirDates()
{
    const Layout layout({day(QDate(2025, 3, 3), 400, 8, 1), day(QDate(2025, 3, 10), 300, 6, 2)},
                        QSizeF(800, 400), 31);
    QCOMPARE(layout.pitch(), 36.0);
    QCOMPARE(layout.dayRect(0).left(), 48.0 + 2 * 36.0);
    QCOMPARE(layout.dayRect(1).left() - layout.dayRect(0).left(), 7 * 36.0);
    QCOMPARE(layout.dayAt(48.0 + 2 * 36.0 + 1), 0);
    QCOMPARE(layout.dayAt(48.0 + 9 * 36.0 + 35), 1);
    QCOMPARE(layout.dayAt(48.0 + 5 * 36.0), -1); // the 6th: no record
    QCOMPARE(layout.dayAt(10), -1);              // the gutter
    const auto labels = layout.dayLabels();
    QCOMPARE(labels.size(), 31);
    QCOMPARE(labels.first().text, QStringLiteral("1"));
    QCOMPARE(labels.at(9).anchor, QPointF(48.0 + 9 * 36 + 18, layout.baseline(1) + 6));
    // A damaged day whose label names no day has no slot and no bars.
    ChartDay lost;
    lost.label = QStringLiteral("??-??");
    lost.values = {5, 5, 5, 5};
    const Layout withLost({lost}, QSizeF(800, 400), 31);
    QVERIFY(withLost.dayRect(0).isEmpty());
    QVERIFY(withLost.barRect(0, 0, 5).isEmpty());
}

// A chart widened to its area widens its slots (and bars, up to 28 px); the pair stays
// centred in its slot.
void TestWorkSummaryChart::slotsWidenWithTheArea()
{
    const Layout layout(days(3), QSizeF(2400, 400), 30);
    QCOMPARE(layout.width(), 2384.0);
    QCOMPARE(layout.pitch(), (2384.0 - 48 - 8) / 30);
    QCOMPARE(layout.barWidth(), 28.0);
    for (int i = 0; i < 3; ++i) {
        const QRectF earnings = layout.barRect(i, 0, 1);
        const QRectF rate = layout.barRect(i, 1, 1);
        QCOMPARE(rate.left() - earnings.right(), 2.0);
        QCOMPARE((earnings.left() + rate.right()) / 2, layout.dayRect(i).center().x());
    }
    QCOMPARE(Layout(days(3), QSizeF(800, 400), 31).barWidth(), 12.0);
}

// Money and hours each on their own scale: 400 yuan and 8 hours both stand tall.
void TestWorkSummaryChart::barsOnTheirPanelsScales()
{
    const Layout layout({day(QDate(2025, 3, 7), 400, 8, 1)}, QSizeF(800, 400), 31);
    const qreal P = layout.panelHeight();
    QCOMPARE(P, (368.0 - 12 - 20 - 24) / 2);
    QCOMPARE(layout.scaleMax(Layout::MoneyPanel), 500.0);
    QCOMPARE(layout.scaleMax(Layout::HoursPanel), 10.0);
    QCOMPARE(layout.barRect(0, 0, 400).height(), 400.0 / 500.0 * P);
    QCOMPARE(layout.barRect(0, 1, 50).height(), 50.0 / 500.0 * P);
    QCOMPARE(layout.barRect(0, 2, 8).height(), 8.0 / 10.0 * P);
    QCOMPARE(layout.barRect(0, 3, 1).height(), 1.0 / 10.0 * P);
    QCOMPARE(layout.barRect(0, 3, 0.001).height(), 4.0); // a sliver still shows
    QVERIFY(layout.baseline(0) < layout.panelTop(1));
    QVERIFY(layout.barRect(0, 1, 0).isEmpty());
    const auto marks = layout.scaleMarks();
    QCOMPARE(marks.size(), 4);
    QCOMPARE(marks.at(0).value, 500.0);
    QCOMPARE(marks.at(0).y, layout.panelTop(0));
    QCOMPARE(marks.at(3).value, 5.0);
    QCOMPARE(marks.at(3).y, layout.panelTop(1) + P / 2);
}

// Four colours that stay apart for normal vision and the three common deficiencies
// (CIELAB distance of at least 15 after simulation), each bar at least 3:1 on the ground
// (WCAG non-text), the texts at least 4.5:1.
void TestWorkSummaryChart::coloursApartAndReadable()
{
    const Matrix normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // Viénot 1999 (protanopia, deuteranopia), Machado 2009 at full severity (tritanopia).
    const Matrix protan{{{0.11238, 0.88762, 0}, {0.11238, 0.88762, 0}, {0.00401, -0.00401, 1}}};
    const Matrix deutan{{{0.29275, 0.70725, 0}, {0.29275, 0.70725, 0}, {-0.02234, 0.02234, 1}}};
    const Matrix tritan{{{1.255528, -0.076749, -0.178779},
                         {-0.078411, 0.930809, 0.147602},
                         {0.004733, 0.691367, 0.303900}}};
    const QList<std::pair<const char *, Matrix>> visions{{"normal", normal},
                                                         {"protanopia", protan},
                                                         {"deuteranopia", deutan},
                                                         {"tritanopia", tritan}};
    for (const auto &[vision, matrix] : visions) {
        for (int a = 0; a < ChartDay::kSeries; ++a) {
            for (int b = a + 1; b < ChartDay::kSeries; ++b) {
                const auto la = labSeen(Layout::seriesColor(a), matrix);
                const auto lb = labSeen(Layout::seriesColor(b), matrix);
                const double distance = std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
                QVERIFY2(distance >= 15, qPrintable(QStringLiteral("%1: series %2 and %3, %4")
                                                        .arg(QLatin1String(vision))
                                                        .arg(a)
                                                        .arg(b)
                                                        .arg(distance)));
            }
        }
    }
    const QColor ground = WorkSummaryChart::groundColor();
    for (int j = 0; j < ChartDay::kSeries; ++j)
        QVERIFY(SummaryPalette::contrast(Layout::seriesColor(j), ground) >= 3.0);
    const double text = SummaryPalette::contrast(WorkSummaryChart::labelColor(), ground);
    QVERIFY2(text >= 4.5, qPrintable(QString::number(text)));
    // The formula itself: black on white is 21:1, a colour on itself 1:1.
    QCOMPARE(SummaryPalette::contrast(Qt::black, Qt::white), 21.0);
    QCOMPARE(SummaryPalette::contrast(ground, ground), 1.0);
}

// What the chart paints: each bar in its series' colour, which is the legend's swatch; the
// painted ground under the texts is the one their contrast was computed against.
void TestWorkSummaryChart::paintedColoursAreTheLegends()
{
    WorkSummaryModel vm;
    WorkSummaryChart chart;
    chart.setAreaWidth(800);
    chart.setAreaHeight(400);
    chart.setDays({day(QDate(2025, 3, 7), 400, 8, 1)}, 31);
    chart.setSize(QSizeF(chart.implicitWidth(), chart.implicitHeight()));
    QImage image(chart.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    chart.paint(&painter);
    painter.end();
    const QVariantList legend = vm.legend();
    QCOMPARE(legend.size(), ChartDay::kSeries);
    for (int j = 0; j < ChartDay::kSeries; ++j) {
        const QRectF bar = chart.layout().barRect(0, j, chart.layout().days().at(0).values.at(j));
        const QColor painted = image.pixelColor(bar.center().toPoint());
        QCOMPARE(painted, legend.at(j).toMap().value(QStringLiteral("color")).value<QColor>());
        QCOMPARE(painted, Layout::seriesColor(j));
    }
    for (const auto &label : chart.labels()->labels())
        QCOMPARE(image.pixelColor(label.box.topLeft().toPoint() - QPoint(1, 1)),
                 WorkSummaryChart::groundColor());
}

void TestWorkSummaryChart::allZeroMonth()
{
    const Layout layout({day(QDate(2025, 3, 7), 0, 0, 0), day(QDate(2025, 3, 8), 0, 0, 0)},
                        QSizeF(800, 400), 31);
    QCOMPARE(layout.scaleMax(0), 0.0);
    QCOMPARE(layout.scaleMax(1), 0.0);
    QVERIFY(layout.barRect(0, 0, 0).isEmpty());
    QVERIFY(layout.scaleMarks().isEmpty());
    QCOMPARE(layout.dayLabels().size(), 31);
    QCOMPARE(Layout::scaleMax({}, 0), 0.0);
}

void TestWorkSummaryChart::shortAreaKeepsThePanels()
{
    const Layout layout(days(2), QSizeF(800, 100), 31);
    QCOMPARE(layout.panelHeight(), Layout::kMinPanelHeight);
    QVERIFY(layout.height() > 100.0 - 16.0); // taller than its area: it scrolls
}

// The item: its size follows the area, every painted text has a named box, every recorded
// day an element named by its figures.
void TestWorkSummaryChart::itemLabelsAndSize()
{
    WorkSummaryChart chart;
    chart.setAreaWidth(1300);
    chart.setAreaHeight(400);
    chart.setDays({day(QDate(2025, 3, 7), 400, 8, 1)}, 31);
    QCOMPARE(chart.implicitWidth(), 1284.0);
    QCOMPARE(chart.implicitHeight(), 368.0);

    const auto &labels = chart.labels()->labels();
    QStringList names;
    for (const auto &label : labels)
        names << label.name;
    QStringList expected{"500", "250", "10", "5"};
    for (int d = 1; d <= 31; ++d)
        expected << QString::number(d);
    QCOMPARE(names, expected);
    // A scale's text right-aligned in the gutter, centred on its line.
    QCOMPARE(labels.at(0).box.right(), chart.layout().gutter() - 8);
    QCOMPARE(labels.at(0).box.center().y(), chart.layout().panelTop(0));
    QCOMPARE(labels.at(4).box.top(), chart.layout().baseline(1) + 6);

    // Handed to the view for accessible elements only while assistive technology listens.
    QSignalSpy switched(&chart, &WorkSummaryChart::accessibleDaysChanged);
    QCOMPARE(AccessibilityState::instance().isActive(), false);
    QAccessible::setActive(false);
    QCOMPARE(chart.accessibleDays(), nullptr);
    QAccessible::setActive(true);
    QVERIFY(chart.accessibleDays());
    QCOMPARE(chart.accessibleDays()->rowCount(), 1);
    QCOMPARE(chart.accessibleDays()->labels().at(0).name, QStringLiteral("03-07: 400, 50, 8, 1"));
    QCOMPARE(chart.accessibleDays()->labels().at(0).box, chart.layout().dayRect(0));
    QCOMPARE(switched.size(), 1);
    QAccessible::setActive(false);
    QCOMPARE(switched.size(), 2);

    // A lower area keeps the rows (and the view's elements), only the boxes move.
    QSignalSpy reset(chart.labels(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(chart.labels(), &QAbstractItemModel::dataChanged);
    chart.setAreaHeight(300);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(chart.implicitHeight(), 268.0);
}

// The pointer over a recorded day makes it the tip's day; the tip stands beside its column,
// inside the chart.
void TestWorkSummaryChart::dayUnderThePointer()
{
    WorkSummaryChart chart;
    chart.setAreaWidth(800);
    chart.setAreaHeight(400);
    chart.setDays({day(QDate(2025, 3, 1), 400, 8, 1), day(QDate(2025, 3, 31), 90, 2, 0.5)}, 31);
    QSignalSpy current(&chart, &WorkSummaryChart::currentChanged);
    QCOMPARE(chart.tipDay(), -1);
    QVERIFY(chart.tipText().isEmpty());
    chart.hoverDay(chart.layout().dayAt(chart.layout().dayRect(1).center().x()));
    QCOMPARE(chart.tipDay(), 1);
    QCOMPARE(current.size(), 1);
    QCOMPARE(chart.tipText(), QStringLiteral("03-31\n90\n45\n2\n0.50"));
    const QPointF at = chart.tipPosition(1, 150);
    QVERIFY(at.x() + 150 <= chart.layout().dayRect(1).left()); // left of the last day
    QVERIFY(chart.tipPosition(0, 150).x() >= chart.layout().dayRect(0).right());
    chart.hoverDay(-1);
    QCOMPARE(chart.tipDay(), -1);
    QCOMPARE(current.size(), 2);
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
    // The days' names already read the new values.
    QCOMPARE(chart.dayName(0), QStringLiteral("03-07: 200, 25, 8, 3"));
    chart.animation().setCurrentTime(150);
    QCOMPARE(chart.animation().state(), QAbstractAnimation::Stopped);
    QCOMPARE(chart.shownValue(0, 0), 200.0);
    QCOMPARE(chart.shownValue(1, 0), 100.0);
}

QTEST_MAIN(TestWorkSummaryChart)
#include "tst_worksummarychart.moc"
