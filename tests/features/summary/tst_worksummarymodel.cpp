// The month summary's figures from the record database: totals, ratios, the order of the
// days, damaged rows and a database that cannot be read; the orientation requests.
#include "features/summary/WorkSummaryModel.h"
#include "root/AppPages.h"
#include "session/WorkHistory.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingScreenOrientation.h"
#include "support/TestSupport.h"
#include "ui/shell/Navigator.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using TestSupport::at;

namespace {
// Rows written behind the service's back, as an older or damaged file may hold them.
void rawInsert(const QString &path, const QString &values)
{
    {
        // The inner block ends the life of the handle and the query before removeDatabase below.
        // Qt warns when a connection is removed while still in use, and a warning fails these
        // tests.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("INSERT INTO daily_record VALUES %1").arg(values)),
                 qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

// One recorded day as test input. The rows below fill it by position, so the order of the fields
// matters: date, work, fish, earned.
struct Day {
    QDate date;
    qint64 work = 0; // seconds
    qint64 fish = 0;
    double earned = 0;
};
} // namespace

// Lets a list of days be a column of test data. The macro specialises a Qt template, so it stands
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Day>)

class TestWorkSummaryModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this pair around each test function and around each row of totals_data(), so
    // every row starts with a new database.
    void init();
    void cleanup();

    void totals_data();
    void totals();
    void daysInDateOrder();
    void damagedDayShowsZeros();
    void emptyMonth();
    void unreadableDatabase();
    void languageFollows();
    void orientation();
    void closedBeforeLoading();

private:
    WorkSummaryModel *model(const QString &monthKey);

    // Declared in the order they are built: the directory holds the file, the storage opens it,
    // the history reads the storage, the model reads the history. Destruction in reverse keeps
    // each one alive for its user.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<StorageService> m_storage;
    std::unique_ptr<WorkHistory> m_history;
    std::unique_ptr<WorkSummaryModel> m_model;
};

void TestWorkSummaryModel::init()
{
    // Holds for the current test function only, hence its place here. A test that expects a
    // warning has to announce it with ignoreMessage() before the call that causes it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("quillo.db"));
    m_storage = std::make_unique<StorageService>(m_path);
    m_storage->init();
    m_history = std::make_unique<WorkHistory>(*m_storage);
}

void TestWorkSummaryModel::cleanup()
{
    // Users go before what they use: the model was handed a raw pointer to the history, and the
    // history was built on the storage. The directory goes last, as it deletes the database file.
    m_model.reset();
    m_history.reset();
    m_storage.reset();
    m_dir.reset();
}

// Builds a model for the month and loads it by a direct load(), without componentComplete() and
// its wait for the event loop, so the results can be checked on return. Days must be saved
// beforehand. The fixture keeps ownership: the pointer is valid until the next call or cleanup().
WorkSummaryModel *TestWorkSummaryModel::model(const QString &monthKey)
{
    m_model = std::make_unique<WorkSummaryModel>();
    m_model->setMonthKey(monthKey);
    m_model->setProperty("history", QVariant::fromValue(m_history.get()));
    m_model->load();
    return m_model.get();
}

void TestWorkSummaryModel::totals_data()
{
    QTest::addColumn<QList<Day>>("days");
    QTest::addColumn<QString>("earnings");
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("fish");
    QTest::addColumn<QString>("workRatio");
    QTest::addColumn<QString>("fishRatio");
    // The share is the rounded percentage over 100, not the exact quotient: 8 h of 9 h gives 0.89,
    // not 0.888…
    QTest::addColumn<qreal>("workShare");

    const QDate d(2025, 3, 7);
    QTest::newRow("one day: 400, 8 h, 1 h") << QList<Day>{{d, 8 * 3600, 3600, 400.0}} << "¥400"
                                            << "8.0h"
                                            << "1.0h"
                                            << "Work Ratio 89%"
                                            << "Slacking Ratio 11%" << 0.89;
    // Work is 4 h + 3 h = 7 h, slacking 30 min + 30 min = 1 h, so slacking is 1/8 = 12.5 %, shown
    // as 13 %. Work shows the remainder, 87 %; rounding its own 87.5 % would give 88 % and a sum
    // of 101 %.
    QTest::newRow("12.5 % slacking rounds away from zero")
        << QList<Day>{{d, 4 * 3600, 1800, 100.0}, {d.addDays(1), 3 * 3600, 1800, 100.0}} << "¥200"
        << "7.0h"
        << "1.0h"
        << "Work Ratio 87%"
        << "Slacking Ratio 13%" << 0.87;
    // The day is recorded but both durations are zero, so the ratio would divide by zero. The
    // month still counts as having days.
    QTest::newRow("no time at all: all working") << QList<Day>{{d, 0, 0, 0.0}} << "¥0"
                                                 << "0m"
                                                 << "0m"
                                                 << "Work Ratio 100%"
                                                 << "Slacking Ratio 0%" << 1.0;
    // 3596 s is 59.9 minutes. The unit is chosen from the unrounded time, which is below an hour,
    // so it reads "60m" and not "1.0h". Slacking is 3596 / 5396 = 66.6 %, shown as 67 %.
    QTest::newRow("minutes below an hour") << QList<Day>{{d, 1800, 3596, 0.0}} << "¥0"
                                           << "30m"
                                           << "60m"
                                           << "Work Ratio 33%"
                                           << "Slacking Ratio 67%" << 0.33;
    // The sum is rounded, not each day: 234.25 + 0.25 = 234.5 gives 235, where rounding day by day
    // or to the even neighbour would give 234. Both amounts are exact in binary, so the tie is a
    // real one. Work is 37800 s = 10.5 h.
    QTest::newRow("earnings tie rounds away from zero")
        << QList<Day>{{d, 36000, 0, 234.25}, {d.addDays(2), 1800, 0, 0.25}} << "¥235"
        << "10.5h"
        << "0m"
        << "Work Ratio 100%"
        << "Slacking Ratio 0%" << 1.0;
}

void TestWorkSummaryModel::totals()
{
    QFETCH(QList<Day>, days);
    QFETCH(QString, earnings);
    QFETCH(QString, work);
    QFETCH(QString, fish);
    QFETCH(QString, workRatio);
    QFETCH(QString, fishRatio);
    QFETCH(qreal, workShare);
    for (const Day &day : days)
        m_storage->saveDailyRecord(QDateTime(day.date, QTime(12, 0)),
                                   std::chrono::seconds(day.work), std::chrono::seconds(day.fish),
                                   day.earned);
    WorkSummaryModel *vm = model(QStringLiteral("2025-03"));
    QVERIFY(!vm->loading());
    QVERIFY(!vm->loadFailed());
    QVERIFY(vm->hasDays());
    QCOMPARE(vm->earningsText(), earnings);
    QCOMPARE(vm->workText(), work);
    QCOMPARE(vm->fishText(), fish);
    QCOMPARE(vm->workRatioText(), workRatio);
    QCOMPARE(vm->fishRatioText(), fishRatio);
    QCOMPARE(vm->workShare(), workShare);
    QCOMPARE(vm->title(), QStringLiteral("2025-03 Work Summary"));
}

// A day saved again later is stored last; the chart still reads the days by date.
void TestWorkSummaryModel::daysInDateOrder()
{
    m_storage->saveDailyRecord(at(2025, 3, 7), 1h, 0s, 10.0);
    m_storage->saveDailyRecord(at(2025, 3, 1), 1h, 0s, 20.0);
    m_storage->saveDailyRecord(at(2025, 3, 31), 1h, 0s, 30.0);
    // The days just outside both ends of March; either one let in would add a label and 99 to the
    // total.
    m_storage->saveDailyRecord(at(2025, 4, 1), 1h, 0s, 99.0);
    m_storage->saveDailyRecord(at(2025, 2, 28), 1h, 0s, 99.0);
    m_storage->saveDailyRecord(at(2025, 3, 1), 2h, 0s, 25.0); // saved again: moves to the end

    WorkSummaryModel *vm = model(QStringLiteral("2025-03"));
    QStringList labels;
    for (const ChartDay &day : vm->chartDays())
        labels << day.label;
    QCOMPARE(labels, QStringList({"03-01", "03-07", "03-31"}));
    QCOMPARE(vm->chartDays().first().values.at(0), 25.0);
    QCOMPARE(vm->points().first().date, QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
    // 25 + 10 + 30: the second save of 1 March replaces its 20 rather than adding to it.
    QCOMPARE(vm->earningsText(), QStringLiteral("¥65"));
}

// A NULL or a text where a number belongs makes that day zeros, with one warning each; the
// rest of the month shows as stored.
void TestWorkSummaryModel::damagedDayShowsZeros()
{
    m_storage->saveDailyRecord(at(2025, 3, 3), 2h, 1h, 100.0);
    // SQLite accepts the text and the NULL here; the values are date, work seconds, fish seconds
    // and earnings.
    rawInsert(m_path, QStringLiteral("('2025-03-04', 3600, 600, NULL), "
                                     "('2025-03-05', 'lots', 600, 50.0), "
                                     "('2025-03-06', 7200, 0, 80)"));
    // Both must be announced before the load, and each must then arrive: an expected message that
    // never comes fails the test as well.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("day 2025-03-04 shows zeros.*earned")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "day 2025-03-05 shows zeros.*workDuration")));
    WorkSummaryModel *vm = model(QStringLiteral("2025-03"));

    QVERIFY(!vm->loadFailed());
    QCOMPARE(vm->chartDays().size(), 4);
    QCOMPARE(vm->chartDays().at(1).label, QStringLiteral("03-04"));
    // One bad field clears the whole day, its valid 3600 s of work included, yet the day keeps its
    // place in the chart.
    QCOMPARE(vm->chartDays().at(1), (ChartDay{QStringLiteral("03-04"), {0, 0, 0, 0}}));
    QCOMPARE(vm->chartDays().at(2), (ChartDay{QStringLiteral("03-05"), {0, 0, 0, 0}}));
    // Earnings 80, hourly rate 80 / 2 h = 40, then 2 h of work and no slacking.
    QCOMPARE(vm->chartDays().at(3), (ChartDay{QStringLiteral("03-06"), {80, 40, 2, 0}}));
    // 100 + 80: the readable 50 of the damaged 5 March is left out, as are the durations of both
    // damaged days in the two sums below.
    QCOMPARE(vm->earningsText(), QStringLiteral("¥180"));
    QCOMPARE(vm->workText(), QStringLiteral("4.0h"));
    QCOMPARE(vm->fishText(), QStringLiteral("1.0h"));
}

void TestWorkSummaryModel::emptyMonth()
{
    // A record in the neighbouring month, so the table has rows but none for the month asked.
    m_storage->saveDailyRecord(at(2025, 2, 28), 1h, 0s, 1.0);
    WorkSummaryModel *vm = model(QStringLiteral("2025-03"));
    QVERIFY(vm->empty());
    QVERIFY(!vm->hasDays());
    QCOMPARE(vm->emptyText(), QStringLiteral("No data found for this month"));
}

// A file that cannot be opened or read ends the loading with the failure, never busy.
void TestWorkSummaryModel::unreadableDatabase()
{
    // A directory at the database's path cannot be opened as a file, whatever rights the test runs
    // with.
    const QString blocked = m_dir->filePath(QStringLiteral("blocked.db"));
    QVERIFY(QDir().mkpath(blocked));
    StorageService storage(blocked);
    WorkHistory history(storage);
    WorkSummaryModel vm;
    vm.setMonthKey(QStringLiteral("2025-03"));
    vm.setProperty("history", QVariant::fromValue(&history));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^History failed: Cannot open")));
    vm.load();
    QVERIFY(!vm.loading());
    QVERIFY(vm.loadFailed());
    // A failure must not pass for a month without records.
    QVERIFY(!vm.empty());
    QCOMPARE(vm.loadFailedTitle(), QStringLiteral("Could not read your data file"));
    QVERIFY(vm.loadFailedDetail().contains(blocked));

    // Opened, but the table is gone: a failed query.
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop"));
        db.setDatabaseName(m_path);
        QVERIFY(db.open());
        // The query is a temporary, gone at the end of this statement, so only the handle is left
        // for the block to release.
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE daily_record"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("drop"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^History failed: Cannot read")));
    WorkSummaryModel *read = model(QStringLiteral("2025-03"));
    QVERIFY(read->loadFailed());
    QVERIFY(read->loadFailedDetail().contains(m_path));
}

void TestWorkSummaryModel::languageFollows()
{
    PreferenceStore prefs(m_dir->filePath(QStringLiteral("preferences.ini")));
    LocaleProvider locale(&prefs, QStringLiteral("en"));
    m_storage->saveDailyRecord(at(2025, 3, 7), 8h, 1h, 400.0);
    WorkSummaryModel *vm = model(QStringLiteral("2025-03"));
    vm->setLocale(&locale);
    QCOMPARE(vm->title(), QStringLiteral("2025-03 Work Summary"));
    QCOMPARE(vm->legend().at(1).toMap().value(QStringLiteral("label")),
             QVariant(QStringLiteral("Average Hourly Wage")));
    // There is no second load(): the texts below are formed anew from the figures already read.
    locale.setLocale(QStringLiteral("zh"));
    QCOMPARE(vm->title(), QStringLiteral("2025-03 工作总结"));
    QCOMPARE(vm->workRatioText(), QStringLiteral("工作占比 89%"));
    QCOMPARE(vm->fishRatioText(), QStringLiteral("摸鱼占比 11%"));
    QCOMPARE(vm->earningsLabel(), QStringLiteral("收入"));
    QCOMPARE(vm->legend().at(1).toMap().value(QStringLiteral("label")),
             QVariant(QStringLiteral("平均时薪")));
    // Each swatch is its bars' colour: the hourly rate's sky blue.
    QCOMPARE(vm->legend().at(1).toMap().value(QStringLiteral("color")).value<QColor>(),
             QColor::fromRgba(0xFF56B4E9));
}

void TestWorkSummaryModel::orientation()
{
    RecordingScreenOrientation orientation;
    Navigator navigator(AppPages::table(), nullptr);
    navigator.push(Pages::WorkSummaryPage);
    WorkSummaryModel vm;
    // The variant is given the interface's pointer type explicitly; deduced, it would hold a
    // pointer to the recording subclass.
    vm.setProperty("orientation", QVariant::fromValue<ScreenOrientation *>(&orientation));
    vm.setProperty("navigator", QVariant::fromValue(&navigator));

    // The request follows from the size passed in, not from the last request: wider than tall asks
    // for portrait, taller than wide for landscape.
    vm.toggleOrientation(1280, 720);
    vm.toggleOrientation(1280, 720); // the window has not turned: portrait again
    vm.toggleOrientation(600, 900);
    QCOMPARE(orientation.requests, QStringList({"portrait", "portrait", "landscape"}));

    // The window is already upright, so going back only leaves the page and the count stays at
    // three.
    vm.back(600, 900);
    QCOMPARE(orientation.requests.size(), 3);
    QCOMPARE(navigator.depth(), 0);
    navigator.push(Pages::WorkSummaryPage);
    // Leaving from a wide window asks for portrait as well as popping the page.
    vm.back(1280, 720);
    QCOMPARE(orientation.requests.last(), QStringLiteral("portrait"));
    QCOMPARE(navigator.depth(), 0);
}

// The read waits for the event loop; a screen gone before then reads nothing.
void TestWorkSummaryModel::closedBeforeLoading()
{
    RecordingAnalytics analytics;
    // On the heap, so that it can be destroyed in the middle of the test, between the scheduling
    // of the read and its turn in the event loop.
    auto *vm = new WorkSummaryModel;
    QPointer<WorkSummaryModel> watch(vm);
    vm->setMonthKey(QStringLiteral("2025-03"));
    vm->setProperty("history", QVariant::fromValue(m_history.get()));
    vm->setProperty("analytics", QVariant::fromValue<AnalyticsService *>(&analytics));
    // The path a QML-created model takes: it is marked as loading and the view is reported at
    // once, while the read is still pending.
    vm->componentComplete();
    QVERIFY(vm->loading());
    QCOMPARE(analytics.names(), QStringList({"view_work_summary"}));
    delete vm;
    // Gives the pending read its chance to run; it must have gone with the model, or it would
    // reach a deleted object.
    QCoreApplication::processEvents();
    QVERIFY(!watch);
}

// A core application is enough, since the model is tested without a window.
QTEST_GUILESS_MAIN(TestWorkSummaryModel)
#include "tst_worksummarymodel.moc"
