// The work summary screen in the real window: the totals card, the legend, the chart with a
// name for every recorded day, horizontal scrolling, the keyboard and the tip, the language,
// the double tap.
#include "features/summary/ChartDay.h"
#include "features/summary/WorkSummaryChart.h"
#include "features/summary/WorkSummaryChartLayout.h"
#include "i18n/LocaleProvider.h"
#include "platform/AccessibilityState.h"
#include "root/QmlSingletons.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/PageProbe.h"
#include "support/RecordingScreenOrientation.h"
#include "support/ShellHarness.h"
#include "ui/shell/Navigator.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace PageProbe;

using namespace std::chrono_literals;

namespace {

struct Day {
    QDate date;
    std::chrono::seconds work;
    std::chrono::seconds fish;
    double earned;
};
} // namespace

class TestWorkSummaryPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void oneDay();
    void languageSwitch();
    void tenDaysScroll();
    void wheelScrolls_data();
    void wheelScrolls();
    void keyboardAcrossDays();
    void emptyMonth();
    void doubleTapAndBack();

private:
    // The shell over these days, then the summary of 2025-03 in a window of that size.
    bool openSummary(ShellHarness &h, const QList<Day> &days, QSize window = {1280, 720});
    // Names of the chart's accessible elements, in order.
    static QStringList chartNames(ShellHarness &h);

    QTemporaryDir m_runtimeDir;
    RecordingScreenOrientation m_orientation;
};

void TestWorkSummaryPage::initTestCase()
{
    // Qt warns when it has no runtime folder, and any warning fails these tests.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWorkSummaryPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_orientation.requests.clear();
}

bool TestWorkSummaryPage::openSummary(ShellHarness &h, const QList<Day> &days, QSize window)
{
    {
        StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
        storage.init();
        for (const Day &day : days)
            storage.saveDailyRecord(QDateTime(day.date, QTime(12, 0)), day.work, day.fish,
                                    day.earned);
    }
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    AppRoot::Options options;
    options.orientation = &m_orientation;
    if (!h.load(options) || !h.waitUntilReady())
        return false;
    h.window()->resize(window);
    // As when a screen reader starts listening: the chart's figures get their elements.
    // (Only the report reaches the state; the platform's own flag stays as it is here.)
    (void)AccessibilityState::instance();
    QAccessible::setActive(true);
    QmlSingletons::published().navigator->push(Pages::WorkSummaryPage,
                                               {{QStringLiteral("monthKey"), "2025-03"}});
    return QTest::qWaitFor([&] {
        QQuickItem *page = h.item(QStringLiteral("workSummaryPage"));
        return page && page->isVisible() && page->x() == 0 &&
               !h.item(QStringLiteral("summaryBusy"))->isVisible();
    });
}

QStringList TestWorkSummaryPage::chartNames(ShellHarness &h)
{
    QStringList names;
    for (int i = 0;; ++i) {
        QObject *label = h.object(QStringLiteral("chartDay_%1").arg(i));
        if (!label)
            return names;
        names << accessibleName(label);
    }
}

void TestWorkSummaryPage::oneDay()
{
    ShellHarness h;
    QVERIFY(openSummary(h, {{QDate(2025, 3, 7), 8h, 1h, 400.0}}));
    QCOMPARE(h.analytics.named(QStringLiteral("view_work_summary")).size(), 1);
    QCOMPARE(textOf(h.object(QStringLiteral("summaryTitle"))),
             QStringLiteral("2025-03 Work Summary"));
    QVERIFY(h.item(QStringLiteral("summaryContent"))->isVisible());
    QVERIFY(!h.item(QStringLiteral("summaryEmpty"))->isVisible());

    // The totals, each also the accessible name of what shows it.
    const QList<std::pair<const char *, const char *>> shown{{"totalEarnings", "¥400"},
                                                             {"totalWork", "8.0h"},
                                                             {"totalFish", "1.0h"},
                                                             {"workRatio", "Work Ratio 89%"},
                                                             {"fishRatio", "Slacking Ratio 11%"}};
    for (const auto &[name, text] : shown) {
        QCOMPARE(textOf(h.object(QLatin1String(name))), QString::fromUtf8(text));
        QCOMPARE(accessibleName(h.object(QLatin1String(name))), QString::fromUtf8(text));
    }
    QQuickItem *bar = h.item(QStringLiteral("ratioBar"));
    QCOMPARE(h.item(QStringLiteral("ratioFill"))->width(), bar->width() * 0.89);

    // The chart reads day by day: the day and its four figures.
    const QString day7 = QStringLiteral(
        "03-07: Earnings ¥400, Average Hourly Wage ¥50, Work Duration 8 h, Slacking Duration 1 h");
    QCOMPARE(chartNames(h), QStringList({day7}));
    auto *chart = qobject_cast<WorkSummaryChart *>(h.item(QStringLiteral("summaryChart")));
    QVERIFY(chart);
    QCOMPARE(chart->layout().scaleMax(0), 500.0);
    QCOMPARE(chart->layout().scaleMax(1), 10.0);
    QCOMPARE(chart->layout().slotCount(), 31);
    // The chart takes its area's width, less the insets.
    QCOMPARE(chart->width(), h.item(QStringLiteral("chartArea"))->width() - 16);
    // Each element lies over the day it names: the 7th's column.
    QQuickItem *first = h.item(QStringLiteral("chartDay_0"));
    QCOMPARE(first->x(), chart->layout().dayRect(0).x());
    QCOMPARE(first->width(), chart->layout().pitch());
    // Each swatch is the colour its bars are painted in.
    for (int j = 0; j < ChartDay::kSeries; ++j)
        QCOMPARE(
            h.item(QStringLiteral("legendSwatch_%1").arg(j))->property("color").value<QColor>(),
            WorkSummaryChartLayout::seriesColor(j));

    // Privacy mode: no amount in the totals nor the chart, and no money bar or scale whose
    // height beside the hours would tell one; the hours stay.
    h.app().settings()->setPrivacyMode(true);
    QCOMPARE(textOf(h.object(QStringLiteral("totalEarnings"))), QStringLiteral("¥......"));
    QCOMPARE(accessibleName(h.object(QStringLiteral("totalEarnings"))), QStringLiteral("¥......"));
    QCOMPARE(textOf(h.object(QStringLiteral("totalWork"))), QStringLiteral("8.0h"));
    QCOMPARE(chartNames(h), QStringList({"03-07: Earnings ¥......, Average Hourly Wage ¥......, "
                                         "Work Duration 8 h, Slacking Duration 1 h"}));
    QCOMPARE(chart->layout().scaleMax(0), 0.0);
    QCOMPARE(chart->layout().scaleMax(1), 10.0);
    QVERIFY(chart->layout().barRect(0, 0, 400).isEmpty());
    QVERIFY(!chart->layout().barRect(0, 2, 8).isEmpty());
    for (const auto &label : chart->labels()->labels())
        QVERIFY2(!label.name.contains(u'¥'), qPrintable(label.name));
    h.app().settings()->setPrivacyMode(false);
    QCOMPARE(chartNames(h), QStringList({day7}));
    QCOMPARE(chart->layout().scaleMax(0), 500.0);
}

void TestWorkSummaryPage::languageSwitch()
{
    ShellHarness h;
    QVERIFY(openSummary(h, {{QDate(2025, 3, 7), 8h, 1h, 400.0}}));
    QCOMPARE(textOf(h.object(QStringLiteral("legendLabel_1"))),
             QStringLiteral("Average Hourly Wage"));
    h.app().localeProvider()->setLocale(QStringLiteral("zh"));
    QCOMPARE(textOf(h.object(QStringLiteral("summaryTitle"))), QStringLiteral("2025-03 工作总结"));
    QCOMPARE(textOf(h.object(QStringLiteral("workRatio"))), QStringLiteral("工作占比 89%"));
    QCOMPARE(textOf(h.object(QStringLiteral("fishRatio"))), QStringLiteral("摸鱼占比 11%"));
    const QStringList legend{"收入", "平均时薪", "工作时长", "摸鱼时长"};
    for (int i = 0; i < legend.size(); ++i)
        QCOMPARE(textOf(h.object(QStringLiteral("legendLabel_%1").arg(i))), legend.at(i));
    // The days' names follow the language, the scale's unit too.
    QCOMPARE(chartNames(h),
             QStringList({"03-07：收入 ¥400，平均时薪 ¥50，工作时长 8 小时，摸鱼时长 1 小时"}));
    auto *chart = qobject_cast<WorkSummaryChart *>(h.item(QStringLiteral("summaryChart")));
    QCOMPARE(chart->labels()->labels().at(2).name, QStringLiteral("10 小时"));
}

// March's 31 slots are 1172 px wide: in an 800 px window the chart scrolls sideways.
void TestWorkSummaryPage::tenDaysScroll()
{
    QList<Day> days;
    for (int i = 0; i < 10; ++i)
        days.append({QDate(2025, 3, 30 - 2 * i), 8h, 1h, 100.0 + i}); // saved newest first
    ShellHarness h;
    QVERIFY(openSummary(h, days, {800, 600}));
    QQuickItem *chart = h.item(QStringLiteral("summaryChart"));
    QQuickItem *scroll = h.item(QStringLiteral("chartScroll"));
    QCOMPARE(chart->width(), 1172.0);
    QCOMPARE(scroll->property("contentWidth").toReal(), 1172.0);
    QVERIFY(scroll->width() < 1172.0);
    QVERIFY(h.item(QStringLiteral("chartScrollBar"))->isVisible());

    QStringList dayNames;
    for (const QString &name : chartNames(h))
        dayNames << name.left(5);
    QCOMPARE(dayNames, QStringList({"03-12", "03-14", "03-16", "03-18", "03-20", "03-22", "03-24",
                                    "03-26", "03-28", "03-30"}));
    scroll->setProperty("contentX", 1172.0 - scroll->width());
    QTRY_VERIFY(h.item(QStringLiteral("chartDay_9"))->mapToItem(scroll, QPointF()).x() <
                scroll->width());
}

void TestWorkSummaryPage::wheelScrolls_data()
{
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("moves");
    QTest::newRow("mouse wheel down") << QPoint() << QPoint(0, -120) << true;
    QTest::newRow("mouse wheel up at the start") << QPoint() << QPoint(0, 120) << false;
    QTest::newRow("touchpad sideways") << QPoint(-40, 0) << QPoint(-120, 0) << true;
    QTest::newRow("touchpad down") << QPoint(0, -40) << QPoint(0, -120) << true;
}

// An overflowing chart moves with the wheel and shows its scroll bar without a hover.
void TestWorkSummaryPage::wheelScrolls()
{
    QFETCH(QPoint, pixels);
    QFETCH(QPoint, angle);
    QFETCH(bool, moves);
    QList<Day> days;
    for (int i = 0; i < 10; ++i)
        days.append({QDate(2025, 3, 10 - i), 8h, 1h, 100.0 + i});
    ShellHarness h;
    QVERIFY(openSummary(h, days, {800, 600}));
    QQuickItem *scroll = h.item(QStringLiteral("chartScroll"));
    QQuickItem *bar = h.item(QStringLiteral("chartScrollBar"));
    QTRY_COMPARE(bar->opacity(), 1.0);
    QCOMPARE(scroll->property("contentX").toReal(), 0.0);

    const QPointF at = scroll->mapToScene(QPointF(scroll->width() / 2, scroll->height() / 2));
    QWheelEvent wheel(at, h.window()->mapToGlobal(at.toPoint()), pixels, angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(h.window(), &wheel);
    const qreal end = scroll->property("contentWidth").toReal() - scroll->width();
    if (moves) {
        QTRY_VERIFY(scroll->property("contentX").toReal() > 0.0);
        QVERIFY(scroll->property("contentX").toReal() <= end);
    } else {
        QCOMPARE(scroll->property("contentX").toReal(), 0.0);
    }
}

// Tab gives the chart the focus on its first day, with its tip; Right and Left move across
// the recorded days, the focused one scrolled into view and named to the screen reader;
// Enter opens it.
void TestWorkSummaryPage::keyboardAcrossDays()
{
    QList<Day> days;
    for (int d = 1; d < 31; d += 3) // ten days, and the 31st
        days.append({QDate(2025, 3, d), 8h, 1h, 400.0});
    days.append({QDate(2025, 3, 31), 7h + 30min, 0s, 652.0});
    ShellHarness h;
    QVERIFY(openSummary(h, days, {800, 600}));
    auto *chart = qobject_cast<WorkSummaryChart *>(h.item(QStringLiteral("summaryChart")));
    QQuickItem *scroll = h.item(QStringLiteral("chartScroll"));
    QObject *tip = h.object(QStringLiteral("chartTip"));
    QVERIFY(tip);
    QVERIFY(!tip->property("visible").toBool());
    QQuickWindow *w = h.window();
    for (int i = 0; i < 12 && w->activeFocusItem() != chart; ++i)
        QTest::keyClick(w, Qt::Key_Tab);
    QCOMPARE(w->activeFocusItem(), chart);
    QCOMPARE(chart->focusedDay(), 0);
    QTRY_VERIFY(tip->property("visible").toBool());
    QCOMPARE(tip->property("text").toString(),
             QStringLiteral("03-01\nEarnings ¥400\nAverage Hourly Wage ¥50\nWork Duration 8 h\n"
                            "Slacking Duration 1 h"));
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(chart);
    QCOMPARE(a11y->role(), QAccessible::Chart);
    QVERIFY(a11y->text(QAccessible::Name).startsWith(QStringLiteral("03-01: Earnings ¥400")));

    for (int i = 0; i < 10; ++i)
        QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(chart->focusedDay(), 10);
    QCOMPARE(
        a11y->text(QAccessible::Name),
        QStringLiteral("03-31: Earnings ¥652, Average Hourly Wage ¥86.93, Work Duration 7.5 h, "
                       "Slacking Duration 0 h"));
    QVERIFY(tip->property("text").toString().startsWith(QStringLiteral("03-31\n")));
    // The last day in view: scrolled to the end.
    const QRectF column = chart->layout().dayRect(10);
    const qreal x = scroll->property("contentX").toReal();
    QVERIFY(x > 0);
    QVERIFY(column.left() >= x && column.right() <= x + scroll->width());
    QTest::keyClick(w, Qt::Key_Right); // stays on the last day
    QCOMPARE(chart->focusedDay(), 10);
    QTest::keyClick(w, Qt::Key_Home);
    QCOMPARE(chart->focusedDay(), 0);
    QTRY_COMPARE(scroll->property("contentX").toReal(), 0.0);
    QTest::keyClick(w, Qt::Key_Left);
    QCOMPARE(chart->focusedDay(), 0);

    QTest::keyClick(w, Qt::Key_Right);
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(h.item(QStringLiteral("dayPage")));
    QCOMPARE(h.object(QStringLiteral("dayViewModel"))->property("date").toString(),
             QStringLiteral("2025-03-04"));
}

void TestWorkSummaryPage::emptyMonth()
{
    ShellHarness h;
    QVERIFY(openSummary(h, {{QDate(2025, 2, 28), 8h, 1h, 400.0}}));
    QQuickItem *empty = h.item(QStringLiteral("summaryEmpty"));
    QVERIFY(empty->isVisible());
    QVERIFY(!h.item(QStringLiteral("summaryContent"))->isVisible());
    QCOMPARE(textOf(empty), QStringLiteral("No data found for this month"));
    QVERIFY(!h.object(QStringLiteral("chartDay_0")));
}

// A double tap anywhere asks for the other orientation; on the desktop nothing turns.
void TestWorkSummaryPage::doubleTapAndBack()
{
    ShellHarness h;
    QVERIFY(openSummary(h, {{QDate(2025, 3, 7), 8h, 1h, 400.0}}));
    const QPoint onChart =
        h.item(QStringLiteral("summaryChart"))->mapToScene(QPointF(40, 40)).toPoint();
    QTest::mouseDClick(h.window(), Qt::LeftButton, {}, onChart);
    QTRY_COMPARE(m_orientation.requests, QStringList({"portrait"}));
    const QPoint onTitle =
        h.item(QStringLiteral("summaryTitle"))->mapToScene(QPointF(4, 4)).toPoint();
    QTest::mouseDClick(h.window(), Qt::LeftButton, {}, onTitle);
    QTRY_COMPARE(m_orientation.requests, QStringList({"portrait", "portrait"}));
    QCOMPARE(h.window()->size(), QSize(1280, 720));

    QVERIFY(h.click(QStringLiteral("summaryBack")));
    QTRY_VERIFY(!h.item(QStringLiteral("workSummaryPage")));
    QCOMPARE(m_orientation.requests, QStringList({"portrait", "portrait", "portrait"}));
}

QTEST_MAIN(TestWorkSummaryPage)
#include "tst_worksummarypage.moc"
