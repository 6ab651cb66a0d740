// The work records screen in the real window: the months newest first with their totals, the way
// into a month's summary, the empty list, the language and a database that cannot be read.
#include "i18n/LocaleProvider.h"
#include "root/QmlSingletons.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "support/TestSupport.h"
#include "ui/shell/Navigator.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace PageProbe;

using namespace std::chrono_literals;
using TestSupport::at;

// Each test makes its own ShellHarness and puts the data folder and the preferences in place
// before load(), so that the shell starts with them. init runs before every test, initTestCase
// once ahead of them all.
class TestWorkRecordsPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void monthsNewestFirstAndOpen();
    void emptyAndLanguage();
    void unreadableDatabase();
    void dayFromTheFirstAction();

private:
    // The shell over a database holding rows of these days; then the records screen.
    static bool openRecords(ShellHarness &h, const QList<QDate> &days);
    // A member, so that the folder exists for the whole run: the environment variable points at it
    // until the test object is gone.
    QTemporaryDir m_runtimeDir;
};

void TestWorkRecordsPage::initTestCase()
{
    // Qt warns when it has no runtime folder, and any warning fails these tests.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    // Qt also warns when the runtime folder is open to others, so access is cut down to the owner.
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestWorkRecordsPage::init()
{
    // The pattern matches any text. QTest forgets this setting after each test function, which is
    // why it stands in init; a test that expects a warning announces it with ignoreMessage.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

bool TestWorkRecordsPage::openRecords(ShellHarness &h, const QList<QDate> &days)
{
    {
        // The inner block ends this StorageService before load() starts the shell over the same
        // data folder.
        StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
        storage.init();
        // Every day gets the same figures, 8 h, 1 h and 400.0, from which the expected monthly
        // totals are summed. Noon keeps the time well away from either end of the day.
        for (const QDate &day : days)
            storage.saveDailyRecord(QDateTime(day, QTime(12, 0)), 8h, 1h, 400.0);
    }
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    if (!h.load() || !h.waitUntilReady())
        return false;
    QmlSingletons::published().navigator->push(Pages::WorkRecordsPage);
    // Ready means that the page exists, has slid to x = 0 and is no longer busy. The page is
    // looked up again on each try, and recordsBusy is touched only once the page is there. A
    // timeout gives false, which the callers turn into a failure.
    return QTest::qWaitFor([&] {
        QQuickItem *page = h.item(QStringLiteral("workRecordsPage"));
        return page && page->isVisible() && page->x() == 0 &&
               !h.item(QStringLiteral("recordsBusy"))->isVisible();
    });
}

void TestWorkRecordsPage::monthsNewestFirstAndOpen()
{
    ShellHarness h;
    // The days go in oldest first, so the order on screen cannot be that of insertion. They also
    // cross a year: sorted by the month's number alone, December 2024 would come before January
    // 2025.
    QVERIFY(openRecords(
        h, {QDate(2024, 5, 3), QDate(2024, 5, 17), QDate(2024, 12, 31), QDate(2025, 1, 2)}));
    QCOMPARE(h.analytics.named(QStringLiteral("view_work_records")).size(), 1);
    QCOMPARE(textOf(h.object(QStringLiteral("recordsTitle"))), QStringLiteral("Work Records"));
    QVERIFY(h.item(QStringLiteral("recordsList"))->isVisible());
    QVERIFY(!h.item(QStringLiteral("recordsEmpty"))->isVisible());

    // Three rows, newest first, titled in the language shown.
    const QStringList months{"2025-01", "2024-12", "2024-05"};
    const QStringList titles{"January 2025", "December 2024", "May 2024"};
    // May 2024 has two of the days, so 2 × 400 = 800, 2 × 8 h = 16 h and 2 × 1 h = 2 h; the other
    // two months have one day each.
    const QList<QStringList> totals{
        {"Earnings ¥400", "Work Duration 8.0h", "Slacking Duration 1.0h"},
        {"Earnings ¥400", "Work Duration 8.0h", "Slacking Duration 1.0h"},
        {"Earnings ¥800", "Work Duration 16.0h", "Slacking Duration 2.0h"}};
    // Starts below zero so that a first row at y = 0 passes the strict comparison.
    qreal lastY = -1;
    for (int i = 0; i < months.size(); ++i) {
        QQuickItem *row = h.item(QStringLiteral("monthRow_") + months.at(i));
        QVERIFY(row);
        QVERIFY(row->y() > lastY);
        lastY = row->y();
        QCOMPARE(textOf(h.object(QStringLiteral("monthTitle_") + months.at(i))), titles.at(i));
        QCOMPARE(accessibleName(row), titles.at(i));
        // No subtitle: the month's totals instead, also what the row's description reads.
        QVERIFY(!h.object(QStringLiteral("monthSubtitle_") + months.at(i)));
        const QStringList figures{textOf(h.object(QStringLiteral("monthEarnings_") + months.at(i))),
                                  textOf(h.object(QStringLiteral("monthWork_") + months.at(i))),
                                  textOf(h.object(QStringLiteral("monthFish_") + months.at(i)))};
        QCOMPARE(figures, totals.at(i));
        QCOMPARE(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Description),
                 totals.at(i).join(QStringLiteral(", ")));
    }
    // Privacy mode hides the amounts, not the hours.
    h.app().settings()->setPrivacyMode(true);
    // Compared without a retry: the open rows have to follow the setting at once.
    QCOMPARE(textOf(h.object(QStringLiteral("monthEarnings_2024-05"))),
             QStringLiteral("Earnings ¥......"));
    QCOMPARE(textOf(h.object(QStringLiteral("monthWork_2024-05"))),
             QStringLiteral("Work Duration 16.0h"));
    // Shown again, because the Chinese texts below expect the amount in the clear.
    h.app().settings()->setPrivacyMode(false);
    // A month without a saved day gets no row.
    QVERIFY(!h.item(QStringLiteral("monthRow_2024-03")));
    h.app().localeProvider()->setLocale(QStringLiteral("zh"));
    const QStringList zhTitles{"2025 年 01 月", "2024 年 12 月", "2024 年 05 月"};
    // The object names are built from the month key and not from the title, so the same rows are
    // found in either language.
    for (int i = 0; i < months.size(); ++i) {
        QCOMPARE(textOf(h.object(QStringLiteral("monthTitle_") + months.at(i))), zhTitles.at(i));
        QCOMPARE(accessibleName(h.item(QStringLiteral("monthRow_") + months.at(i))),
                 zhTitles.at(i));
    }
    QCOMPARE(textOf(h.object(QStringLiteral("monthEarnings_2024-05"))),
             QStringLiteral("收入 ¥800"));
    QCOMPARE(textOf(h.object(QStringLiteral("monthFish_2024-05"))),
             QStringLiteral("摸鱼时长 2.0h"));
    // The separator follows the language too: a full-width comma here, a comma and a space in
    // English.
    QCOMPARE(QAccessible::queryAccessibleInterface(h.item(QStringLiteral("monthRow_2024-05")))
                 ->text(QAccessible::Description),
             QStringLiteral("收入 ¥800，工作时长 16.0h，摸鱼时长 2.0h"));
    h.app().localeProvider()->setLocale(QStringLiteral("en"));

    QVERIFY(h.click(QStringLiteral("monthRow_2024-12")));
    QTRY_VERIFY(h.item(QStringLiteral("workSummaryPage")));
    // The page must have received the key of the row that was clicked, here the middle one of the
    // three.
    QCOMPARE(h.item(QStringLiteral("workSummaryPage"))->property("monthKey").toString(),
             QStringLiteral("2024-12"));
    QCOMPARE(textOf(h.object(QStringLiteral("summaryTitle"))),
             QStringLiteral("2024-12 Work Summary"));
    // The total may arrive after the title, so it is retried. December has one day, hence ¥400.
    QTRY_COMPARE(textOf(h.object(QStringLiteral("totalEarnings"))), QStringLiteral("¥400"));
    QTRY_COMPARE(h.item(QStringLiteral("workSummaryPage"))->x(), 0.0); // slid in

    // Back on the list, nothing is read again.
    QVERIFY(h.click(QStringLiteral("summaryBack")));
    QTRY_VERIFY(!h.item(QStringLiteral("workSummaryPage")));
    QCOMPARE(h.analytics.named(QStringLiteral("view_work_records")).size(), 1);
    QVERIFY(h.click(QStringLiteral("recordsBack")));
    QTRY_VERIFY(!h.item(QStringLiteral("workRecordsPage")));
    // The navigator counts pushed pages only, so 0 means that both screens have been left.
    QCOMPARE(QmlSingletons::published().navigator->depth(), 0);
}

void TestWorkRecordsPage::emptyAndLanguage()
{
    ShellHarness h;
    // No days at all: the database is created by init() but holds no record.
    QVERIFY(openRecords(h, {}));
    QQuickItem *empty = h.item(QStringLiteral("recordsEmpty"));
    QVERIFY(empty->isVisible());
    QVERIFY(!h.item(QStringLiteral("recordsList"))->isVisible());
    QCOMPARE(textOf(empty), QStringLiteral("No work record data found"));
    QCOMPARE(accessibleName(empty), QStringLiteral("No work record data found"));

    h.app().localeProvider()->setLocale(QStringLiteral("zh"));
    // The item found before the switch is read again, so the text has to change in place.
    QCOMPARE(textOf(empty), QStringLiteral("没有找到工作记录数据"));
    QCOMPARE(textOf(h.object(QStringLiteral("recordsTitle"))), QStringLiteral("工作记录"));
}

// A data file that cannot be opened: both history screens say so, neither stays busy.
void TestWorkRecordsPage::unreadableDatabase()
{
    ShellHarness h;
    const QString blocked = h.dataDir() + QStringLiteral("/quillo.db");
    // A folder with the database's name makes opening it as a file fail.
    QVERIFY(QDir().mkpath(blocked));
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    // Must come before the step that logs the warning. One call covers one message, and a message
    // that never arrives fails the test, so each of the three failures below is both allowed and
    // required.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Loading failed: ")));
    QVERIFY(h.load() && h.waitUntilReady());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^History failed: ")));
    QmlSingletons::published().navigator->push(Pages::WorkRecordsPage);
    QTRY_VERIFY(h.item(QStringLiteral("recordsLoadFailed")) &&
                h.item(QStringLiteral("recordsLoadFailed"))->isVisible());
    QVERIFY(!h.item(QStringLiteral("recordsBusy"))->isVisible());
    // A failed read must not pass for a history without records.
    QVERIFY(!h.item(QStringLiteral("recordsEmpty"))->isVisible());
    QCOMPARE(textOf(h.object(QStringLiteral("recordsLoadFailedTitle"))),
             QStringLiteral("Could not read your data file"));
    // The detail names the path, so the user can tell which file is meant.
    QVERIFY(textOf(h.object(QStringLiteral("recordsLoadFailedDetail"))).contains(blocked));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^History failed: ")));
    // There is no row to click, so the summary is pushed directly with the month it would show.
    QmlSingletons::published().navigator->push(Pages::WorkSummaryPage,
                                               {{QStringLiteral("monthKey"), "2025-03"}});
    QTRY_VERIFY(h.item(QStringLiteral("summaryLoadFailed")) &&
                h.item(QStringLiteral("summaryLoadFailed"))->isVisible());
    QVERIFY(!h.item(QStringLiteral("summaryBusy"))->isVisible());
    QVERIFY(!h.item(QStringLiteral("summaryEmpty"))->isVisible());
    QVERIFY(textOf(h.object(QStringLiteral("summaryLoadFailedDetail"))).contains(blocked));
}

// Focus work on a fresh day and clocking out within the same second: the day has its row,
// all zero, and its month is listed.
void TestWorkRecordsPage::dayFromTheFirstAction()
{
    // openRecords is not used here, as it would create the database beforehand; the day's row has
    // to come from the clicks alone.
    ShellHarness h;
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load() && h.waitUntilReady());
    QTRY_VERIFY(h.item(QStringLiteral("focusWorkButton")));
    QVERIFY(h.click(QStringLiteral("focusWorkButton")));
    QVERIFY(h.click(QStringLiteral("clockOutButton")));
    QObject *dialog = h.object(QStringLiteral("settlementDialog"));
    QTRY_VERIFY(dialog->property("opened").toBool());
    QVERIFY(h.click(QStringLiteral("confirmOffWorkButton")));
    // visible turns false only when the closing animation has ended, later than opened does.
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QVERIFY(h.app().appProvider()->isIdle());

    // A second StorageService reads the file while the shell still runs, so the row must already
    // be stored and not just held in memory.
    StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
    storage.init();
    // The day is taken from the harness's clock and not from the system's, which is why the date
    // and the month key below can be fixed.
    const std::optional<DayRecord> row = storage.loadDailyRecord(h.clock.now());
    QVERIFY(row);
    QCOMPARE(row->date, QStringLiteral("2025-03-04"));
    QCOMPARE(row->workDuration, 0);
    QCOMPARE(row->fishDuration, 0);
    QCOMPARE(row->earned, 0.0);

    QmlSingletons::published().navigator->push(Pages::WorkRecordsPage);
    // A day whose figures are all zero still counts as a record, so its month appears in place of
    // the empty text.
    QTRY_VERIFY(h.item(QStringLiteral("monthRow_2025-03")));
    QVERIFY(!h.item(QStringLiteral("recordsEmpty"))->isVisible());
}

QTEST_MAIN(TestWorkRecordsPage)
#include "tst_workrecordspage.moc"
