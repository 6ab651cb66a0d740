/*
 * Runs the home page in a window against a temporary database and checks what it shows and what it
 * does to the session. start() seeds the ledger and the preferences, wires the engine and loads
 * the page; the tests then click controls by object name, read item properties back and compare
 * them with the engine and the recorded analytics. Session time is driven by hand: advance the
 * clock first, then fire the ticker, which makes the engine count the step. init() and cleanup()
 * give each test row its own directory, preferences and objects, so nothing carries over from one
 * row to the next.
 */
#include "achievements/AchievementTracker.h"
#include "core/DurationFormat.h"
#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "core/MoneyFormat.h"
#include "features/home/HomeViewModel.h"
#include "features/home/SummaryRow.h"
#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "notify/NotificationService.h"
#include "root/AppPages.h"
#include "root/QmlSingletons.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/ConfigModel.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/ManualIdleMonitor.h"
#include "support/ObjectFinder.h"
#include "support/PageFixture.h"
#include "support/PageProbe.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"
#include "support/TestSupport.h"
#include "telemetry/AnalyticsService.h"
#include "ui/controls/ButtonStyle.h"
#include "ui/shell/CompactView.h"
#include "ui/shell/KeyTable.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/WindowCommands.h"
#include "ui/theme/AppTheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using TestSupport::at;

// goalRow() has a column of this type, where an empty value means that no goal is set.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The _data slots also call this, and Qt Test runs those before init(). The colours in the rows
// are therefore read before the page exists, and the comparisons hold as long as the same theme is
// shown afterwards.
const AppTheme &theme()
{
    return AppTheme::shown();
}

// The events that the home screen and its dialogs send (the engine sends its own too).
QStringList homeEvents(const RecordingAnalytics &analytics)
{
    // The order here does not matter: the result follows the order in which the events were sent.
    static const QStringList home{"work_start", "work_resume", "fish_start", "share_card_open",
                                  "off_work_dialog"};
    QStringList out;
    for (const RecordingAnalytics::Event &e : analytics.events) {
        if (home.contains(e.name)) {
            out << e.name;
            // An event that carries data adds a marker after its name, so comparing with a plain
            // list of names also proves that no data was sent along.
            if (!e.data.isEmpty())
                out << QStringLiteral("(with data)");
        }
    }
    return out;
}

// One yuan per 100 seconds, so slacking seconds map straight to amounts.
ConfigModel centConfig()
{
    // 36 yuan over one day of one hour is 36 / 3600 = 0.01 a second. The hours from 09:00 to 18:00
    // do not enter the rate; they set the nine hours that the countdown runs over.
    ConfigModel c;
    c.salary = 36.0;
    c.workDays = 1;
    c.workHours = 1;
    c.workStartTime = QStringLiteral("09:00");
    c.workEndTime = QStringLiteral("18:00");
    return c;
}

// What start() puts in place before the page loads. The amounts are stored as given and need not
// agree with the seconds at the configured rate. An empty goal leaves the preference unset, which
// differs from a goal of zero.
struct Seed {
    qint64 workSeconds = 0;
    qint64 fishSeconds = 0;
    double earned = 0.0;
    std::optional<double> goal;
    bool privacy = false;
    QString language = QStringLiteral("zh");
    bool readOnly = false; // the ledger may be read, not written
    int newerVersion = 0;  // the ledger claims this later version
};

} // namespace

// A test calls start() once, before it touches the page: until then the view model and the items
// it reads do not exist.
class TestHomePage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void statusCycle();
    void tickAnnouncesOnlyWhatMoved();
    void hiddenWindowHoldsTheFigures_data();
    void hiddenWindowHoldsTheFigures();
    void startSlackingWhileIdle();
    void countdown_data();
    void countdown();
    void goalRow_data();
    void goalRow();
    void ledgerAndLines();
    void privacyMasksOnlyMoney();
    void bill_data();
    void bill();
    void settlement_data();
    void settlement();
    void continueKeepsTheSession();
    void awayQuestion_data();
    void awayQuestion();
    void layout_data();
    void layout();
    void goalDialogAndShare();
    void loadFailureShowsAMessage();
    void readOnlyLedgerShowsANotice();
    void newerLedgerRefusesWork_data();
    void newerLedgerRefusesWork();
    void failingSaveIsShown_data();
    void failingSaveIsShown();

private:
    // Seeds the database and preferences, then starts the engine and the page.
    void start(const Seed &seed = {}, const QString &databasePath = {});
    QQuickItem *item(const char *name) const;
    QObject *object(const char *name) const;
    // For asking whether something exists at all, as with dialogs that are built on first use;
    // item() and object() are for things the test expects to be there.
    QObject *find(const char *name) const // nullptr when there is none
    {
        return ObjectFinder::findInWindow(m_page->view.get(), QString::fromLatin1(name));
    }
    // An item without a text property reads as an empty string here, so compare with the full
    // expected text.
    QString textOf(const char *name) const { return item(name)->property("text").toString(); }
    // The font of the first shown text in column that reads text.
    QFont labelFont(const char *column, const QString &text) const;
    void click(const char *name);
    void refreshAt(const QDateTime &now);
    HomeViewModel *viewModel() const;

    std::unique_ptr<PageFixture> m_page;
    // Passed to wire() as a plain pointer and driven by awayQuestion(). It has to outlive the
    // page's engine, which is why cleanup() resets it last.
    std::unique_ptr<ManualIdleMonitor> m_idle;
    // Empty until start() runs. The page receives this and the compact view as plain pointers, so
    // both must live until the view is gone.
    std::unique_ptr<WindowCommands> m_commands;
    std::unique_ptr<CompactView> m_compact;
};

void TestHomePage::init()
{
    // Any unexpected warning, a QML binding error included, fails the test. A warning that belongs
    // to the case has to be announced with ignoreMessage before the step that causes it. Qt Test
    // drops this setting after each test function, so it is set again here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_page = std::make_unique<PageFixture>();
    QVERIFY(m_page->dir->isValid());
    m_idle = std::make_unique<ManualIdleMonitor>();
}

void TestHomePage::cleanup()
{
    // The view before the desktop pieces it binds; they before the preferences they hold.
    m_page->view.reset();
    m_compact.reset();
    m_commands.reset();
    m_page.reset();
    m_idle.reset();
}

// The order matters: seed the file, change its version, take the write permission away, set the
// preferences, and then wire and show. Each step needs the state that the one before it leaves.
void TestHomePage::start(const Seed &seed, const QString &databasePath)
{
    // A path given by the caller is used as it stands and is not seeded, which lets
    // loadFailureShowsAMessage() pass one that cannot be opened.
    const QString db =
        databasePath.isEmpty() ? m_page->dir->filePath(QStringLiteral("quillo.db")) : databasePath;
    if (databasePath.isEmpty()) {
        // The service lives just in this block, so the seeding is over before the file is changed
        // further down or opened by the engine.
        StorageService storage(db);
        storage.init();
        storage.saveConfig(centConfig());
        // With all three figures at zero no record is written, and the test starts from a ledger
        // without an entry for the day. The record's date is that of the manual clock, so it
        // counts as today's.
        if (seed.workSeconds || seed.fishSeconds || seed.earned != 0.0)
            storage.saveDailyRecord(m_page->clock->now(), std::chrono::seconds(seed.workSeconds),
                                    std::chrono::seconds(seed.fishSeconds), seed.earned);
    }
    // The connection is registered under the file's canonical path. That path is empty for a file
    // that does not exist, so this has to come after the seeding has created it.
    if (seed.newerVersion > 0) {
        QSqlDatabase::removeDatabase(QStringLiteral("quillo-db:") +
                                     QFileInfo(db).canonicalFilePath());
        {
            // The inner block ends the life of the handle and the query before the connection is
            // removed. Qt warns when a connection is removed while still in use, and that warning
            // would fail the test.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "newer");
            raw.setDatabaseName(db);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(seed.newerVersion)));
        }
        QSqlDatabase::removeDatabase("newer");
        // Announced now because the warning comes while the ledger is opened below. Qt Test also
        // fails when an announced message does not arrive, so this checks that the warning is
        // given.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was written by a newer version"));
    }
    // Comes after the version change, which still has to write to the file.
    if (seed.readOnly) {
        // Hand the file over: the app opens its own connection, read-only.
        QSqlDatabase::removeDatabase(QStringLiteral("quillo-db:") +
                                     QFileInfo(db).canonicalFilePath());
        QVERIFY(QFile::setPermissions(db, QFile::ReadOwner | QFile::ReadGroup));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("is read-only: nothing will be saved$"));
    }
    // The preferences are in place before the engine and the page start, so the first text drawn
    // already follows them.
    if (seed.goal)
        m_page->prefs->setDouble(QStringLiteral("daily_goal"), *seed.goal);
    m_page->prefs->setBool(QStringLiteral("privacy_mode"), seed.privacy);
    m_page->prefs->setString(QStringLiteral("language"), seed.language);

    m_page->wire(db, m_idle.get());
    QmlSingletons::Instances published = m_page->published();
    // The desktop's keyboard and compact view, which the screen's buttons name and open.
    m_commands = std::make_unique<WindowCommands>(nullptr);
    // Holds the page's preferences, which is why cleanup() resets it ahead of the fixture that
    // owns them.
    m_compact = std::make_unique<CompactView>(m_page->prefs.get());
    published.windowCommands = m_commands.get();
    published.compactView = m_compact.get();
    // Tall enough that every control is on screen.
    m_page->show(published, QStringLiteral("features/home/HomePage.qml"), {1280, 1400});
}

QObject *TestHomePage::object(const char *name) const
{
    return PageProbe::object(m_page->view.get(), name);
}

QQuickItem *TestHomePage::item(const char *name) const
{
    return PageProbe::item(m_page->view.get(), name);
}

// Finds a text by what it reads, for rows that have no object name of their own. The first match
// in depth-first order wins, so the text should be unique among the visible items of the column.
QFont TestHomePage::labelFont(const char *column, const QString &text) const
{
    QList<QQuickItem *> found;
    // Held in a std::function so that it can call itself for the children of each child.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            // Visibility in Qt Quick includes that of the parents, so texts in a hidden branch are
            // skipped. Items that have a text but no font property are passed over as well.
            if (child->isVisible() && child->property("text").toString() == text &&
                child->property("font").isValid())
                found << child;
            walk(child);
        }
    };
    walk(item(column));
    // With failOnWarning set in init() this warning fails the test and names the missing text; the
    // default font returned afterwards merely keeps the caller running.
    if (found.isEmpty())
        qWarning() << "no text reads" << text;
    return found.isEmpty() ? QFont() : found.first()->property("font").value<QFont>();
}

void TestHomePage::click(const char *name)
{
    PageProbe::click(m_page->view.get(), name);
}

HomeViewModel *TestHomePage::viewModel() const
{
    return m_page->view->rootObject()->property("viewModel").value<HomeViewModel *>();
}

// Moves the display to another time of day without firing the session ticker, so that a jump of
// hours is not handed to the engine as a beat.
void TestHomePage::refreshAt(const QDateTime &now)
{
    m_page->clock->set(now);
    viewModel()->refresh(); // what the display ticker does every second
}

void TestHomePage::statusCycle()
{
    start();
    QCOMPARE(textOf("statusText"), QStringLiteral("待开始"));
    QCOMPARE(item("statusText")->property("color").value<QColor>(), theme().onSurfaceVariant);
    QCOMPARE(viewModel()->focusFilled(), false);
    QCOMPARE(viewModel()->fishFilled(), false);
    // An inactive button shows its own colour at an opacity of 0.13. Active, it takes the solid
    // colour and the ink that goes with it, as checked after each click.
    QCOMPARE(item("focusWorkButton")->property("fill").value<QColor>(),
             AppTheme::withAlpha(theme().primary, 0.13));

    click("focusWorkButton");
    QVERIFY(m_page->app->isWorking());
    QCOMPARE(textOf("statusText"), QStringLiteral("工作中"));
    QCOMPARE(item("statusText")->property("color").value<QColor>(), theme().primary);
    QCOMPARE(item("focusWorkButton")->property("fill").value<QColor>(), theme().primary);
    QCOMPARE(item("focusWorkButton")->property("ink").value<QColor>(), theme().onPrimary);
    QCOMPARE(item("startFishButton")->property("fill").value<QColor>(),
             AppTheme::withAlpha(theme().tertiary, 0.13));

    // A second press must not restart the session. The list of events at the end would show it as
    // another work_start.
    click("focusWorkButton"); // already working: nothing
    QVERIFY(m_page->app->isWorking());

    // The clock moves first, because the beat counts the time since the last one: one second at
    // 0.01 yuan gives 0.01.
    m_page->clock->advance(1);
    m_page->ticker->fire();
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("0.01"));

    click("startFishButton");
    QVERIFY(m_page->app->isSlacking());
    QCOMPARE(textOf("statusText"), QStringLiteral("摸鱼中"));
    QCOMPARE(item("statusText")->property("color").value<QColor>(), theme().tertiary);
    QCOMPARE(item("startFishButton")->property("fill").value<QColor>(), theme().tertiary);
    QCOMPARE(item("startFishButton")->property("ink").value<QColor>(), theme().onTertiary);

    click("startFishButton"); // already slacking: nothing
    QVERIFY(m_page->app->isSlacking());

    click("focusWorkButton");
    QVERIFY(m_page->app->isWorking());
    // Going back to work out of slacking is a resume and not a second start. The two presses
    // without effect have left no event, and none of the three carries data.
    QCOMPARE(homeEvents(*m_page->analytics),
             QStringList({"work_start", "fish_start", "work_resume"}));
}

// A second of work moves the amount and the ledger's money, nothing else: only their
// bindings are evaluated again. The beat reaches the view once: through the engine's
// change, not again through the week's.
void TestHomePage::tickAnnouncesOnlyWhatMoved()
{
    start();
    click("focusWorkButton");
    for (int i = 0; i < 5; ++i) { // 14:30:05: the next second keeps the countdown's minute
        m_page->clock->advance(1);
        m_page->ticker->fire();
    }
    // The spies are set up after the first beats, so the changes caused by starting the session
    // are not counted.
    HomeViewModel *vm = viewModel();
    QSignalSpy amount(vm, &HomeViewModel::amountChanged);
    QSignalSpy earned(vm, &HomeViewModel::earnedChanged);
    QSignalSpy week(vm, &HomeViewModel::weekChanged);
    // The signals that have to stay silent. A QSignalSpy cannot be copied, hence the pointers.
    std::vector<std::unique_ptr<QSignalSpy>> still;
    for (auto signal : {&HomeViewModel::stateChanged, &HomeViewModel::topBarChanged,
                        &HomeViewModel::countdownChanged, &HomeViewModel::fishLineChanged,
                        &HomeViewModel::goalChanged, &HomeViewModel::actionsChanged,
                        &HomeViewModel::equivalentChanged, &HomeViewModel::streakChanged,
                        &HomeViewModel::quickRowChanged})
        still.push_back(std::make_unique<QSignalSpy>(vm, signal));
    // Spying on the source as well shows that one beat gives one change in the engine, so a second
    // amountChanged could not be blamed on a second beat.
    QSignalSpy engine(m_page->app.get(), &AppProvider::changed);
    QSignalSpy storedWeek(&m_page->app->ledger(), &DailyLedger::weeklyEarningsChanged);

    m_page->clock->advance(1);
    m_page->ticker->fire();
    QCOMPARE(engine.size(), 1);
    // The stored week does not change with a beat, yet the page's week figure does: it moves with
    // the running day, through the engine's change.
    QCOMPARE(storedWeek.size(), 0);
    // Six beats at 0.01 yuan each.
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("0.06"));
    QCOMPARE(amount.size(), 1);
    QCOMPARE(earned.size(), 1);
    QCOMPARE(week.size(), 1);
    for (const auto &spy : still)
        QCOMPARE(spy->size(), 0);
}

// Three ways of being out of sight: two act on the window, the third on the page's root item
// inside a window that stays open.
void TestHomePage::hiddenWindowHoldsTheFigures_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("hidden in the tray") << "hide";
    QTest::newRow("minimised") << "minimise";
    QTest::newRow("covered by a pushed page") << "cover";
}

// Nobody sees the window: the session's beats reach neither the page nor its bindings, no
// display timer runs and nothing asks for a frame; shown again, the figures are current.
void TestHomePage::hiddenWindowHoldsTheFigures()
{
    QFETCH(QString, how);
    start();
    click("focusWorkButton");
    HomeViewModel *vm = viewModel();
    // amountChanged has to stay first in this list, as spies.front() is read as the amount's spy
    // further down.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (auto signal : {&HomeViewModel::amountChanged, &HomeViewModel::earnedChanged,
                        &HomeViewModel::countdownChanged, &HomeViewModel::ringProgressChanged,
                        &HomeViewModel::wageLineChanged, &HomeViewModel::weekChanged})
        spies.push_back(std::make_unique<QSignalSpy>(vm, signal));
    // Covering hides the root item and leaves the window alone, which is how a page looks from
    // inside when another lies on top.
    const auto conceal = [&] {
        if (how == u"minimise")
            m_page->view->showMinimized();
        else if (how == u"cover")
            m_page->view->rootObject()->setVisible(false);
        else
            m_page->view->hide();
    };
    // Undoes each of the three ways; the call that was not needed changes nothing.
    const auto reveal = [&] {
        m_page->view->rootObject()->setVisible(true);
        m_page->view->showNormal();
    };
    conceal();
    // The page may learn of the change a little later, so wait for it before counting anything.
    QTRY_VERIFY(!vm->live());
    // Emitted as each frame begins to take over the state of the items, so its count is the number
    // of frames drawn.
    QSignalSpy frames(m_page->view.get(), &QQuickWindow::beforeSynchronizing);
    // What the window was still drawing when it went away (a frame asked for, a transition
    // running out) may go on for a moment. One empty turn of the loop is not enough: an
    // animation's next frame waits on a timer. Wait until the window stays quiet across
    // QTRY's own 50 ms waits, so that only the beats count.
    int quietChecks = 0;
    // QTRY_VERIFY evaluates the lambda again and again. A check without frames adds one, a frame
    // sets the count back to 0, and three quiet checks in a row end the wait. Clearing each time
    // also lets the beats below start from an empty list.
    QTRY_VERIFY([&] {
        quietChecks = frames.isEmpty() ? quietChecks + 1 : 0;
        frames.clear();
        return quietChecks >= 3;
    }());
    // Ninety beats are worth 0.90 yuan, and more than a minute also carries the countdown past a
    // minute change, so its signal gets a chance to fire wrongly.
    for (int i = 0; i < 90; ++i) {
        m_page->clock->advance(1);
        m_page->ticker->fire();
    }
    // Delivers what is still queued, so that a late signal or frame request is counted too.
    QCoreApplication::processEvents();
    for (const auto &spy : spies)
        QCOMPARE(spy->size(), 0);
    if (how != u"cover") // a covered page's window still draws what covers it
        QCOMPARE(frames.size(), 0);
    // No display timer may run while the page is out of sight, and the text keeps the figure it
    // had when it was hidden, although the engine has counted on.
    QVERIFY(!vm->displayTicking());
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("0.00"));

    reveal();
    QTRY_VERIFY(vm->live());
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("0.90"));
    // The ninety seconds arrive as one change when the page is shown, not as ninety replayed ones.
    QCOMPARE(spies.front()->size(), 1);
    // Finished while hidden: the display timer takes over again once shown.
    conceal();
    QTRY_VERIFY(!vm->live());
    // The end of work stops the session's beats while nobody is looking. The display timer must
    // not start at that moment, but when the page becomes live again.
    m_page->app->finishWork();
    QVERIFY(!vm->displayTicking());
    reveal();
    QTRY_VERIFY(vm->live());
    QVERIFY(vm->displayTicking());
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("0.90"));
}

void TestHomePage::startSlackingWhileIdle()
{
    start();
    click("startFishButton");
    QVERIFY(m_page->app->isSlacking());
    // Slacking out of idle opens the session first, so the start of work is recorded ahead of the
    // start of slacking.
    QCOMPARE(homeEvents(*m_page->analytics), QStringList({"work_start", "fish_start"}));
}

void TestHomePage::countdown_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QString>("headline");
    // After hours and before hours the headline depends on whether a session runs; in between the
    // two columns agree.
    QTest::addColumn<QString>("runningHeadline"); // while working or slacking
    QTest::addColumn<double>("progress");
    QTest::addColumn<QColor>("colour");
    // Before the start there is nothing to count down: dashes, an empty ring and the muted colour,
    // even one second before nine.
    QTest::newRow("before work") << at(2025, 3, 4, 8, 59, 59) << "--:--"
                                 << "等待上班"
                                 << "提前开工" << 0.0 << theme().onSurfaceVariant;
    QTest::newRow("start") << at(2025, 3, 4, 9) << "9:00"
                           << "9 小时 0 分钟"
                           << "9 小时 0 分钟" << 0.0 << theme().primary;
    // Five and a half of the nine hours have passed at 14:30, which leaves 3:30.
    QTest::newRow("14:30") << at(2025, 3, 4, 14, 30) << "3:30"
                           << "3 小时 30 分钟"
                           << "3 小时 30 分钟" << 5.5 / 9 << theme().primary;
    // One second past 17:00 leaves 59 min 59 s, cut to 59 minutes. The ring keeps the exact
    // seconds: 28801 of 32400.
    QTest::newRow("59:59 left") << at(2025, 3, 4, 17, 0, 1) << "0:59"
                                << "59 分钟"
                                << "59 分钟" << (8 * 3600 + 1) / (9.0 * 3600) << theme().primary;
    // The end itself already counts as after work: a full ring, a zero countdown and the muted
    // colour. With a session running the headline speaks of overtime.
    QTest::newRow("end") << at(2025, 3, 4, 18) << "0:00"
                         << "已下班"
                         << "加班中" << 1.0 << theme().onSurfaceVariant;
    QTest::newRow("evening") << at(2025, 3, 4, 20) << "0:00"
                             << "已下班"
                             << "加班中" << 1.0 << theme().onSurfaceVariant;
}

// The ring follows the time of day, whatever the status; the headline agrees with the status.
void TestHomePage::countdown()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, ring);
    QFETCH(QString, headline);
    QFETCH(QString, runningHeadline);
    QFETCH(double, progress);
    QFETCH(QColor, colour);
    start();
    // The button is pressed at the end of each round, so the first round checks the idle page and
    // the second one a page at work, at the same time of day.
    for (const char *button : {"focusWorkButton", "startFishButton"}) {
        refreshAt(now);
        QCOMPARE(textOf("ringLabel"), ring);
        // The engine's own status picks the column, so the expectation follows what the click
        // really did.
        QCOMPARE(textOf("headline"), m_page->app->isIdle() ? headline : runningHeadline);
        QCOMPARE(textOf("untilOffWork"), QStringLiteral("距离下班还有"));
        QCOMPARE(item("ring")->property("progress").toDouble(), progress);
        QCOMPARE(item("ring")->property("color").value<QColor>(), colour);
        // The figure in the ring has two colours of its own: the normal text colour while the ring
        // is in the primary colour, the muted one outside working hours.
        QCOMPARE(item("ringLabel")->property("color").value<QColor>(),
                 colour == theme().primary ? theme().onSurface : theme().onSurfaceVariant);
        click(button);
    }
}

void TestHomePage::goalRow_data()
{
    QTest::addColumn<std::optional<double>>("goal");
    QTest::addColumn<double>("earned");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("colour");
    // Says whether the bar is visible; its value is checked in either case, and without a goal it
    // rests at 0.
    QTest::addColumn<bool>("bar");
    QTest::addColumn<double>("barValue");
    QTest::newRow("no goal") << std::optional<double>() << 150.0 << "设置收入目标"
                             << "flag" << theme().secondary << false << 0.0;
    QTest::newRow("half") << std::optional<double>(300.0) << 150.0 << "今日目标 ¥300 · 50%"
                          << "flag" << theme().secondary << true << 0.5;
    // The text goes up to 999 % while the bar stops at 1.0, a full bar. Reaching the goal also
    // changes the icon and the colour.
    QTest::newRow("999") << std::optional<double>(300.0) << 3000.0 << "今日目标 ¥300 · 999%"
                         << "check" << theme().primary << true << 1.0;
}

void TestHomePage::goalRow()
{
    QFETCH(std::optional<double>, goal);
    QFETCH(double, earned);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(QColor, colour);
    QFETCH(bool, bar);
    QFETCH(double, barValue);
    Seed seed;
    // An hour at the configured rate would be 36 yuan; the amount is stored separately, so that it
    // can be set against the goal directly.
    seed.workSeconds = 3600;
    seed.earned = earned;
    seed.goal = goal;
    start(seed);
    QCOMPARE(textOf("goalText"), text);
    QCOMPARE(item("goalRow")->property("text").toString(), text);
    QCOMPARE(item("goalIcon")->property("name").toString(), icon);
    QCOMPARE(item("goalText")->property("color").value<QColor>(), colour);
    QCOMPARE(item("goalBar")->isVisible(), bar);
    QCOMPARE(item("goalBar")->property("value").toDouble(), barValue);

    // Privacy mode: the goal's amount and the share of it (which tells today's) are hidden.
    m_page->settings->setPrivacyMode(true);
    // Without a goal the row holds no amount and its invitation stays as it is. With one, the
    // percentage goes along with the amount, because together with a known goal it would give the
    // earnings away.
    const QString hidden = goal ? QStringLiteral("今日目标 ¥......") : text;
    QCOMPARE(textOf("goalText"), hidden);
    QCOMPARE(item("goalRow")->property("text").toString(), hidden);
    QVERIFY(!item("goalBar")->isVisible());
}

void TestHomePage::ledgerAndLines()
{
    // 75 and 25 minutes make 100, so the percentage reads the same as the slacking minutes: 25 %.
    // Slacking is 1500 s × 0.01 = 15 yuan, just the price of one milk tea.
    Seed seed;
    seed.workSeconds = 75 * 60;
    seed.fishSeconds = 25 * 60; // 15 yuan of slacking: one milk tea
    seed.earned = 123.455;
    seed.language = QStringLiteral("en");
    start(seed);
    QCOMPARE(textOf("todayLabel"), QStringLiteral("TODAY · Today's Earnings"));
    // 123.455 is stored slightly below the half and rounds down, and the three places that show
    // the amount must agree on it. The week equals the day, as a single day is seeded.
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("123.45"));
    QCOMPARE(textOf("wageLine"), QStringLiteral("Hourly rate ¥36 · Worked 1h15m"));
    QCOMPARE(textOf("fishLine"), QStringLiteral("Slacked 25 min · 25%"));
    QCOMPARE(textOf("ledgerEarnedValue"), QStringLiteral("¥123.45"));
    QCOMPARE(textOf("ledgerEquivalentValue"), QStringLiteral("≈ 1 Milk Teas"));
    QCOMPARE(textOf("ledgerWeekValue"), QStringLiteral("¥123.45"));
    QVERIFY(item("streakLine")->isVisible());
    // One stored day is a streak of one, and that is enough to show the line.
    QCOMPARE(textOf("streakText"), QStringLiteral("🔥 1-day streak. Keep earning!"));

    // A language switch renders again at once.
    m_page->locale->setLocale(QStringLiteral("zh"));
    // Both the fixed words and the name looked up for the equivalent follow the language, without
    // the page being loaded again.
    QCOMPARE(textOf("fishLine"), QStringLiteral("摸鱼 25 分钟 · 占比 25%"));
    QCOMPARE(textOf("ledgerEquivalentValue"), QStringLiteral("≈ 1 杯奶茶"));
}

void TestHomePage::privacyMasksOnlyMoney()
{
    Seed seed;
    seed.workSeconds = 2 * 3600 + 5 * 60;
    seed.fishSeconds = 1500;
    seed.earned = 57.0;
    seed.privacy = true;
    start(seed);
    // The mask differs from place to place: plain dots for the large amount, two bullets for the
    // wage, a currency sign with a space in the ledger.
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("......"));
    QCOMPARE(textOf("wageLine"), QStringLiteral("时薪 ¥•• · 已工作 2h5m"));
    QCOMPARE(textOf("ledgerEarnedValue"), QStringLiteral("¥ ......"));
    QCOMPARE(textOf("ledgerEquivalentValue"), QStringLiteral("≈ ......"));
    QCOMPARE(textOf("ledgerWeekValue"), QStringLiteral("¥ ......"));
    // Durations and their share are not money and stay readable: 1500 of 7500 + 1500 s is 16.7 %,
    // rounded to 17.
    QCOMPARE(textOf("fishLine"), QStringLiteral("摸鱼 25 分钟 · 占比 17%"));
    QCOMPARE(textOf("ringLabel"), QStringLiteral("3:30"));

    m_page->settings->setPrivacyMode(false);
    // Turning privacy mode off brings the figures back at once; they were hidden and not lost.
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("57.00"));
    QCOMPARE(textOf("wageLine"), QStringLiteral("时薪 ¥36 · 已工作 2h5m"));
}

void TestHomePage::bill_data()
{
    QTest::addColumn<qint64>("fishSeconds");
    QTest::addColumn<QString>("equivalent");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("nothing") << qint64(0) << "—" << QStringList{"今日摸鱼时长折算的收入与等价物"};
    // 1499 s is 14.99 yuan, one hundredth short of the milk tea at 15, so it still buys nothing.
    QTest::newRow("14.99") << qint64(1499) << "—" << QStringList{"今日摸鱼时长折算的收入与等价物"};
    // Each item is worked out from the whole 50 yuan and not from what the line before leaves
    // over: 50 / 15 gives 3, 50 / 45 gives 1, 50 / 25 gives 2, each rounded down.
    QTest::newRow("50") << qint64(5000) << "≈ 3 杯奶茶"
                        << QStringList{"3 杯奶茶 ≈ ¥45", "1 张电影票 ≈ ¥45", "2 杯咖啡 ≈ ¥50"};
}

void TestHomePage::bill()
{
    QFETCH(qint64, fishSeconds);
    QFETCH(QString, equivalent);
    QFETCH(QStringList, lines);
    Seed seed;
    seed.fishSeconds = fishSeconds;
    seed.earned = 123.456;
    start(seed);
    QCOMPARE(textOf("ledgerEquivalentValue"), equivalent);

    // Two controls lead to the same dialog. The second round also checks that it opens again after
    // it was closed.
    for (const char *opener : {"fishBillButton", "ledgerEarned"}) {
        click(opener);
        QObject *dialog = object("fishBillDialog");
        // A popup is opened once its entering transition is over, so wait before clicking inside
        // it.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(textOf("fishBillTitle"), QStringLiteral("摸鱼对账单"));
        // The rows are read from the dialog's view model as typed values, which spares searching
        // for the drawn texts.
        const auto rows = qvariant_cast<QObject *>(dialog->property("viewModel"))
                              ->property("rows")
                              .value<QList<SummaryRow>>();
        QStringList labels, values;
        for (const SummaryRow &r : rows) {
            labels << r.label;
            values << r.value;
        }
        // Row 0 is the slacking time, row 1 its amount, the equivalents start at row 4, and the
        // last row holds the day's earnings.
        QCOMPARE(values.first(), DurationFormat::formatDuration(std::chrono::seconds(fishSeconds)));
        // At 0.01 yuan a second, seconds divided by 100 give the amount: 5000 s is 50.00.
        QCOMPARE(values.at(1), QStringLiteral("¥") + MoneyFormat::fixed(fishSeconds / 100.0, 2));
        QCOMPARE(labels.mid(4, lines.size()), lines);
        QCOMPARE(values.last(), QStringLiteral("¥123.46"));
        click("fishBillOkButton");
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    // Privacy mode, switched while the bill is open: its amounts go at once, and so do the
    // equivalents that would tell them.
    click("fishBillButton");
    QObject *dialog = object("fishBillDialog");
    QTRY_VERIFY(dialog->property("opened").toBool());
    QObject *vm = qvariant_cast<QObject *>(dialog->property("viewModel"));
    m_page->settings->setPrivacyMode(true);
    // The property hands out a list by value, so it has to be read again after the switch.
    const auto rows = vm->property("rows").value<QList<SummaryRow>>();
    QCOMPARE(rows.at(1).value, QStringLiteral("¥......"));
    // Here the note takes the place of the equivalents in row 4: a line such as 3 milk teas at ¥45
    // would tell the amount that row 1 hides.
    QCOMPARE(rows.at(4).label, QStringLiteral("隐私模式已开启，金额已隐藏"));
    QCOMPARE(rows.last().value, QStringLiteral("¥......"));
    click("fishBillOkButton");
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

void TestHomePage::settlement_data()
{
    // The button pressed beforehand; empty leaves the session idle. The summary has to work in
    // each of the three states.
    QTest::addColumn<QString>("press"); // how the session stands when clocking out
    QTest::newRow("idle") << QString();
    QTest::newRow("working") << QStringLiteral("focusWorkButton");
    QTest::newRow("slacking") << QStringLiteral("startFishButton");
}

void TestHomePage::settlement()
{
    QFETCH(QString, press);
    Seed seed;
    seed.workSeconds = 3600;
    seed.fishSeconds = 3723;
    seed.earned = 123.456;
    start(seed);
    if (!press.isEmpty())
        click(press.toLatin1().constData());
    // Forgets the events of seeding and of the button pressed, so the check below sees just what
    // clocking out sends.
    m_page->analytics->events.clear();

    click("clockOutButton");
    QObject *dialog = object("settlementDialog");
    QTRY_VERIFY(dialog->property("opened").toBool());
    // Clocking out opens the summary first; the session is not ended until the confirmation is
    // pressed.
    QCOMPARE(homeEvents(*m_page->analytics), QStringList{"off_work_dialog"});
    QCOMPARE(textOf("settlementTitle"), QStringLiteral("今日总结"));
    const auto rows = qvariant_cast<QObject *>(dialog->property("viewModel"))
                          ->property("rows")
                          .value<QList<SummaryRow>>();
    // Today's block takes rows 0 to 4, a divider stands at 5 and the month's heading at 6. 3723 s
    // of slacking is 01:02:03.
    QCOMPARE(rows.at(0).label, QStringLiteral("今日数据"));
    QCOMPARE(rows.at(1).value, QStringLiteral("¥123.46"));
    QCOMPARE(rows.at(4).value, QStringLiteral("01:02:03"));
    QCOMPARE(rows.at(6).label, QStringLiteral("本月总结"));
    // The dialog draws headings and bold figures larger.
    const QFont heading = labelFont("settlementRows", QStringLiteral("今日数据"));
    // Three sizes are told apart: 15 for a heading, 19 for the bold earnings and 14 for an
    // ordinary value.
    QCOMPARE(heading.pixelSize(), 15);
    QVERIFY(heading.bold());
    QCOMPARE(labelFont("settlementRows", QStringLiteral("¥123.46")).pixelSize(), 19);
    QCOMPARE(labelFont("settlementRows", QStringLiteral("01:02:03")).pixelSize(), 14);
    // Two text buttons: the bold confirmation first, then continue.
    QQuickItem *confirm = item("confirmOffWorkButton");
    QQuickItem *keepOn = item("continueWorkButton");
    // Compared in scene coordinates, since the x of an item is relative to its own parent.
    QVERIFY(confirm->mapToScene({}).x() < keepOn->mapToScene({}).x());
    QCOMPARE(confirm->property("font").value<QFont>().weight(), QFont::Bold);
    // Both buttons share the plain kind, so the weight is what marks the confirmation as the main
    // choice.
    QVERIFY(keepOn->property("font").value<QFont>().weight() < QFont::Bold);
    QCOMPARE(confirm->property("kind").toInt(), int(ButtonStyle::Plain));
    QCOMPARE(keepOn->property("kind").toInt(), int(ButtonStyle::Plain));
    QCOMPARE(textOf("confirmOffWorkButton"), QStringLiteral("确认下班"));
    QCOMPARE(textOf("continueWorkButton"), QStringLiteral("继续加班"));
    // The figures stay live while the dialog is open; privacy mode hides them there too.
    m_page->settings->setPrivacyMode(true);
    // Read through the dialog again while it is open, because a list taken earlier would still
    // hold the old text.
    QCOMPARE(qvariant_cast<QObject *>(dialog->property("viewModel"))
                 ->property("rows")
                 .value<QList<SummaryRow>>()
                 .at(1)
                 .value,
             QStringLiteral("¥......"));

    click("confirmOffWorkButton");
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QVERIFY(m_page->app->isIdle());
    // Ending the day does not lift the mask; the total is back as soon as privacy mode is switched
    // off.
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("......"));
    m_page->settings->setPrivacyMode(false);
    // The day's totals stay, with the time the day ended.
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("123.46"));
    // The clock has not moved since the confirmation, so its present time is also the time at
    // which the day ended.
    QCOMPARE(textOf("statusText"),
             m_page->clock->now().toString(QStringLiteral("HH:mm")) + QStringLiteral(" 已下班"));
}

void TestHomePage::continueKeepsTheSession()
{
    start();
    click("focusWorkButton");
    click("clockOutButton");
    QObject *dialog = object("settlementDialog");
    QTRY_VERIFY(dialog->property("opened").toBool());
    // The way out that does not end the session: the summary closes and the status stays as it was
    // before.
    click("continueWorkButton");
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QVERIFY(m_page->app->isWorking());
    m_page->clock->advance(1);
    m_page->ticker->fire();
    // The beat after closing counts as usual. The clock stood still while the dialog was open, so
    // one second is all there is to add.
    QCOMPARE(item("amountText")->property("text").toString(), QStringLiteral("0.01"));
}

void TestHomePage::awayQuestion_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("close"); // the button pressed, or "escape"
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("texts"); // title, body, the three buttons
    // 23 minutes is what the beats in awayQuestion() add up to, and 14:30 is where the manual
    // clock starts. Changing either count of beats changes this text.
    const QStringList zh{"你离开了", "23 分钟，自 14:30 起", "算作工作", "算作摸鱼",
                         "按离开时下班"};
    const QStringList en{"You were away", "23 min, since 14:30", "Keep as work",
                         "Count as slacking", "Clock out when I left"};
    QTest::newRow("zh, keep") << "zh"
                              << "awayKeepButton"
                              << "work" << zh;
    QTest::newRow("zh, escape") << "zh"
                                << "escape"
                                << "work" << zh;
    QTest::newRow("en, escape") << "en"
                                << "escape"
                                << "work" << en;
    QTest::newRow("en, slacking") << "en"
                                  << "awaySlackingButton"
                                  << "slacking" << en;
    QTest::newRow("en, clock out") << "en"
                                   << "awayClockOutButton"
                                   << "clock_out" << en;
}

// Back from 23 minutes away: the question in the current language; Escape keeps the time as
// work like the first button does.
void TestHomePage::awayQuestion()
{
    QFETCH(QString, language);
    QFETCH(QString, close);
    QFETCH(QString, answer);
    QFETCH(QStringList, texts);
    Seed seed;
    seed.language = language;
    start(seed);
    click("focusWorkButton");
    // Beats as a hidden window gives them (every 15 s): a longer gap is a sleep.
    for (int i = 0; i < 40; ++i) {
        // Forty beats of 15 s bring the clock from 14:30 to 14:40, still as ordinary work.
        m_page->clock->advance(15);
        m_page->ticker->fire();
    }
    // Ten minutes without input, reported at 14:40, puts the beginning of the absence back at
    // 14:30 and not at the moment of the report.
    m_idle->goIdle(600'000); // no input since 14:30
    // Beats as a hidden window gives them (every 15 s): a longer gap is a sleep.
    for (int i = 0; i < 52; ++i) {
        // Another 52 × 15 s = 780 s. With the 600 s before it that makes 1380 s, the 23 minutes in
        // the question.
        m_page->clock->advance(15);
        m_page->ticker->fire();
    }
    // The question waits for the return: no dialog exists while the user is still away.
    QVERIFY(!find("awayDialog"));
    m_idle->comeBack();
    QObject *dialog = object("awayDialog");
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("title").toString(), texts[0]);
    QCOMPARE(textOf("awayBody"), texts[1]);
    QCOMPARE(textOf("awayKeepButton"), texts[2]);
    QCOMPARE(textOf("awaySlackingButton"), texts[3]);
    QCOMPARE(textOf("awayClockOutButton"), texts[4]);

    if (close == u"escape")
        QTest::keyClick(m_page->view.get(), Qt::Key_Escape);
    else
        click(close.toLatin1().constData());
    QTRY_VERIFY(!dialog->property("visible").toBool());
    // The dialog closing is not enough; the engine must also hold the question as settled, with a
    // single answer recorded.
    QVERIFY(!m_page->app->isAwayAsked());
    const auto events = m_page->analytics->named(QStringLiteral("away_answered"));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].value("answer").toString(), answer);
    // Clocking out is the one answer that ends the session.
    QCOMPARE(m_page->app->isIdle(), answer == u"clock_out");
    // Slacking takes over the whole absence of 1380 s, including the ten minutes before it was
    // noticed. Keeping it as work leaves the slacking time at zero.
    if (answer != u"clock_out")
        QCOMPARE(Money::wholeSeconds(m_page->app->stats()->todayFishDuration),
                 answer == u"slacking" ? 1380 : 0);
}

void TestHomePage::layout_data()
{
    QTest::addColumn<QSize>("size");
    // Whether the column with its padding is expected to fit the height. The test measures this as
    // well, so a row fails when the content grows past its window.
    QTest::addColumn<bool>("fits");
    // The page's area in the shell at the default window size of 1280x720.
    QTest::newRow("default window") << QSize(1280, 634) << true;
    QTest::newRow("low window") << QSize(1280, 480) << false;
    QTest::newRow("narrow") << QSize(520, 1400) << true;
    QTest::newRow("narrow and low") << QSize(520, 480) << false;
}

// Centred column of at most 560 px; centred vertically only on wide windows; scrolls
// exactly when it does not fit.
void TestHomePage::layout()
{
    QFETCH(QSize, size);
    QFETCH(bool, fits);
    Seed seed; // the tallest content: goal bar and streak line shown
    seed.goal = 300.0;
    seed.earned = 150.0;
    start(seed);
    m_page->view->resize(size);
    // A resize reaches the page through the window system, so wait until the root item has the new
    // size before measuring.
    QTRY_COMPARE(m_page->view->rootObject()->size(), QSizeF(size));
    QQuickItem *column = item("homeColumn");
    QQuickItem *scroller = item("homeScroller");
    QVERIFY(item("goalBar")->isVisible() && item("streakLine")->isVisible());
    // From 700 px on the page counts as wide, which changes the padding and allows centring from
    // top to bottom.
    const bool wide = size.width() >= 700;
    const qreal padding = wide ? 16 : 20;
    // 20 px stay free on either side until the column reaches 560: a 520 px window gives 480 at x
    // = 20, one of 1280 px gives 560 at x = 360.
    QCOMPARE(column->width(), qMin(560.0, size.width() - 40.0));
    QCOMPARE(column->x(), qreal(qRound((size.width() - column->width()) / 2)));
    QCOMPARE(column->implicitHeight() + 2 * padding <= size.height(), fits);
    // The narrow window of 1400 px fits as well but stays at the top: there the column starts at
    // the padding, as it does when it has to scroll.
    if (wide && fits)
        QCOMPARE(column->y(), qreal(qRound((size.height() - column->implicitHeight()) / 2)));
    else
        QCOMPARE(column->y(), padding);
    // The scroller's content is higher than the window exactly in the rows that do not fit, so a
    // page that fits has nothing to scroll.
    QCOMPARE(scroller->property("contentHeight").toReal() > size.height(), !fits);
}

void TestHomePage::goalDialogAndShare()
{
    start();
    // No dialog is built before it is first opened.
    for (const char *dialog : {"goalDialog", "settlementDialog", "fishBillDialog"})
        QVERIFY2(!find(dialog), dialog);
    // Both controls open the same goal dialog. It closes by Cancel, so the second one finds it
    // unchanged.
    for (const char *opener : {"goalRow", "goalButton"}) {
        click(opener);
        // Built when first opened, then kept.
        QObject *goal = object("goalDialog");
        QTRY_VERIFY(goal->property("opened").toBool());
        click("goalCancel");
        QTRY_VERIFY(!goal->property("visible").toBool());
    }
    // The request to the navigator is what counts here, so no share page has to be loaded.
    QSignalSpy pushed(m_page->navigator.get(), &Navigator::pushRequested);
    click("shareButton");
    QCOMPARE(pushed.size(), 1);
    // Opening and cancelling the goal dialog sends none of the watched events.
    QCOMPARE(homeEvents(*m_page->analytics), QStringList{"share_card_open"});
}

void TestHomePage::loadFailureShowsAMessage()
{
    // A directory where the database file should be: opening it fails.
    const QString blocked = m_page->dir->filePath(QStringLiteral("blocked.db"));
    // SQLite cannot open a directory as a database file, so this fails in the same way on each
    // run.
    QVERIFY(QDir().mkpath(blocked));
    // The failure is logged as a warning once.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Loading failed: ")));
    // The path is given, so start() skips its seeding; writing to this path would already fail
    // there.
    start({}, blocked);
    QVERIFY(m_page->app->loadFailure().failed());
    QVERIFY(!item("homeBusy")->isVisible());
    QVERIFY(item("homeLoadFailed")->isVisible());
    QVERIFY(!item("homeScroller")->isVisible());
    // The message is the one the current language makes of the engine's failure, and it has to
    // contain the path, so that the user can find the file.
    QCOMPARE(textOf("loadFailedDetail"),
             m_page->locale->table().databaseFailure(m_page->app->loadFailure()));
    QVERIFY(textOf("loadFailedDetail").contains(blocked));
    QVERIFY(!textOf("loadFailedTitle").isEmpty());
    // A missing translation could show as the bare key, so the title is also compared with it.
    QVERIFY(textOf("loadFailedTitle") != QStringLiteral("loadFailed"));
}

// A ledger that can be read but not written: the figures show, with a notice that none
// of them will be kept.
void TestHomePage::readOnlyLedgerShowsANotice()
{
    Seed seed;
    seed.workSeconds = 3600;
    seed.earned = 36.0;
    seed.language = QStringLiteral("en");
    // start() takes the write permission away after seeding, so the figures below come from a file
    // that was written normally.
    seed.readOnly = true;
    start(seed);
    QVERIFY(m_page->app->isReadOnly());
    QVERIFY(item("homeScroller")->isVisible());
    QVERIFY(item("readOnlyNotice")->isVisible());
    // The figures stay in view: a notice is added to the page and does not replace it, unlike a
    // failed load.
    QCOMPARE(textOf("readOnlyNotice"),
             QStringLiteral("Your data file is read-only: nothing will be saved"));
    // Gives the owner the write permission back before cleanup() lets go of the temporary
    // directory and the file in it.
    QFile::setPermissions(m_page->dir->filePath(QStringLiteral("quillo.db")),
                          QFile::ReadOwner | QFile::WriteOwner);
}

void TestHomePage::newerLedgerRefusesWork_data()
{
    // The notice names the version stored in the file, so the 9 in the texts has to match the one
    // seeded in newerLedgerRefusesWork().
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notice");
    QTest::newRow("en") << "en"
                        << "This data file was written by a newer Quillo (version 9); nothing "
                           "will be saved";
    QTest::newRow("zh") << "zh"
                        << u"此数据文件由更新版本的 Quillo（版本 9）写入：不会保存任何记录"_qs;
}

// A ledger of a later version: its figures show with a notice, and pressing focus work
// starts nothing that could not be kept.
void TestHomePage::newerLedgerRefusesWork()
{
    QFETCH(QString, language);
    QFETCH(QString, notice);
    Seed seed;
    seed.workSeconds = 3600;
    seed.earned = 36.0;
    seed.language = language;
    seed.newerVersion = 9;
    start(seed);
    QVERIFY(item("homeScroller")->isVisible());
    QVERIFY(item("readOnlyNotice")->isVisible());
    QCOMPARE(textOf("readOnlyNotice"), notice);
    // Has to stand before the click, since the refusal is logged while the click is handled.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^startWork refused: "));
    click("focusWorkButton");
    QVERIFY(m_page->app->isIdle());
    // The session is idle and its ticker does not run either, so no later beat could count time.
    // The stored hour is still shown unchanged.
    QVERIFY(!m_page->ticker->isActive());
    QCOMPARE(Money::wholeSeconds(m_page->app->stats()->todayWorkDuration), 3600);
    QVERIFY(item("readOnlyNotice")->isVisible());
}

void TestHomePage::failingSaveIsShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notice");
    QTest::newRow("en") << "en"
                        << "Your work is not being saved: the data file cannot be written";
    QTest::newRow("zh") << "zh" << u"你的工作没有被保存：无法写入数据文件"_qs;
}

// Saves that fail (a disk that takes no writes) show on the home screen until the next good
// one, and nothing counted meanwhile is lost: memory keeps it, the next save writes it.
void TestHomePage::failingSaveIsShown()
{
    QFETCH(QString, language);
    QFETCH(QString, notice);
    Seed seed;
    seed.language = language;
    start(seed);
    click("focusWorkButton");
    QVERIFY(m_page->app->isWorking());
    QVERIFY(!item("readOnlyNotice")->isVisible());
    // The engine's own connection stops taking writes.
    QSqlDatabase engine = QSqlDatabase::database(
        QStringLiteral("quillo-db:") +
        QFileInfo(m_page->dir->filePath(QStringLiteral("quillo.db"))).canonicalFilePath());
    // The handle stands for the engine's connection itself, looked up by name, and not for a
    // second one. A setting made through it therefore applies to the engine's saves.
    QVERIFY(engine.isOpen());
    // With query_only SQLite refuses writes on this connection while reads go on working, so just
    // the saving fails.
    QVERIFY(QSqlQuery(engine).exec(QStringLiteral("PRAGMA query_only = 1")));
    // One beat for each second, as the real ticker gives them. A single large step would look like
    // a sleep and would not be counted as work.
    const auto run = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            m_page->clock->advance(1);
            m_page->ticker->fire();
        }
    };
    // One announcement covers one message, so a second failed save within these beats would fail
    // the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^periodicSave failed: "));
    // Long enough for one periodic save to come due and fail.
    run(31);
    QVERIFY(m_page->app->isSaveFailing());
    QVERIFY(item("readOnlyNotice")->isVisible());
    QCOMPARE(textOf("readOnlyNotice"), notice);
    QVERIFY(QSqlQuery(engine).exec(QStringLiteral("PRAGMA query_only = 0")));
    // Another save comes due and succeeds, which takes the notice away without the user doing
    // anything.
    run(30);
    QVERIFY(!m_page->app->isSaveFailing());
    QVERIFY(!item("readOnlyNotice")->isVisible());
    m_page->app->saveProgress(); // as quitting does
    // Read back from the database and not from the engine's memory, which would hold the right
    // figure even if nothing had been written.
    const auto stored = m_page->storage->loadDailyRecord(m_page->clock->now());
    QVERIFY(stored);
    QCOMPARE(stored->workDuration, Money::wholeSeconds(m_page->app->stats()->todayWorkDuration));
    // 31 s while saves failed and 30 s after: the seconds of the failing stretch are in the stored
    // record as well.
    QCOMPARE(stored->workDuration, 61);
    QCOMPARE(stored->earned, m_page->app->stats()->todayEarnings);
}

// The page needs a window, so this runs on an application with a display, unlike the formatting
// tests.
QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
