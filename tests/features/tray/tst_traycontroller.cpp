// The tray's content and actions: the tooltip (amount and status, masked in privacy mode, at
// most once a second), the menu in both languages, and each entry doing what the window's
// buttons and keys do.
#include "core/MoneyFormat.h"
#include "features/tray/TrayController.h"
#include "i18n/LocaleProvider.h"
#include "i18n/TextTable.h"
#include "session/AppProvider.h"
#include "session/SessionActions.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/RecordingTray.h"
#include "support/TestSupport.h"
#include "ui/shell/CompactView.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/WindowCommands.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <utility>

using TestSupport::at;

// Runs a TrayController against a RecordingTray and reads back the tooltips and menu it was
// handed. init() prepares an engine with a hand-set clock; a test then changes preferences or
// language if it needs to and calls build(), which wires the controller to the engine, the window
// commands and the compact view. From there the tests move the clock, fire the ticker or choose a
// menu entry by id, and look at the engine's status, its analytics events or the signals of
// WindowCommands. build() has to come after the preferences are set, because it runs the
// configuration check.
class TestTrayController : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void toolTipBody_data();
    void toolTipBody();
    void toolTipFollowsTheDayAtMostOnceASecond();
    void privacyModeKeepsTheAmountOut();
    void toolTipFollowsTheCurrency();
    void quittingWithASessionRunning();
    void menuTexts_data();
    void menuTexts();
    void activitiesActAsTheButtons_data();
    void activitiesActAsTheButtons();
    void windowEntries();
    void nothingToActOnBeforeTheFirstConfiguration();

private:
    void build();
    // Events of the home screen's activity actions.
    QStringList activityEvents() const;

    // Kept in the order build() creates them. The later objects hold raw pointers to earlier ones,
    // so they have to go in the opposite order.
    std::unique_ptr<EngineFixture> m_engine;
    std::unique_ptr<LaunchState> m_launch;
    std::unique_ptr<WindowCommands> m_commands;
    std::unique_ptr<CompactView> m_compact;
    std::unique_ptr<RecordingTray> m_tray;
    std::unique_ptr<TrayController> m_controller;
};

void TestTrayController::init()
{
    m_engine = std::make_unique<EngineFixture>();
    // A fixed start time keeps the amounts independent of the day the test runs.
    // activitiesActAsTheButtons() sets its second engine to the same moment.
    m_engine->clock.set(at(2025, 3, 4, 10, 0));
    // The usual case for these tests. nothingToActOnBeforeTheFirstConfiguration() turns it back to
    // false before it calls build().
    m_engine->prefs->setBool(QStringLiteral("isConfigDone"), true);
}

void TestTrayController::cleanup()
{
    // The controller goes first because it holds raw pointers to everything below. The engine goes
    // last, as the launch state, the compact view and the controller were given its preferences,
    // settings or clock.
    m_controller.reset();
    m_tray.reset();
    m_compact.reset();
    m_commands.reset();
    m_launch.reset();
    m_engine.reset();
}

void TestTrayController::build()
{
    // A test that needs a particular language starts the engine itself, as menuTexts() does; that
    // engine is reused here and start() is not run a second time.
    AppProvider &app = m_engine->app ? *m_engine->app : m_engine->start();
    m_launch = std::make_unique<LaunchState>(m_engine->prefs.get(), PageTable{}, nullptr);
    // Runs before the controller exists, so its first menu is already built on the outcome of the
    // configuration check.
    m_launch->checkConfig();
    m_commands = std::make_unique<WindowCommands>(m_launch.get());
    m_compact = std::make_unique<CompactView>(m_engine->prefs.get());
    m_tray = std::make_unique<RecordingTray>();
    // The pointers in Deps are borrowed: this fixture keeps ownership and must keep the objects
    // alive until m_controller is reset.
    m_controller = std::make_unique<TrayController>(TrayController::Deps{
        m_tray.get(), &app, m_engine->settings.get(), m_engine->locale.get(), &m_engine->analytics,
        m_commands.get(), m_compact.get(), &m_engine->clock});
}

// Keeps the recorded order and drops other event names, so a comparison covers just the start,
// resume and slacking events.
QStringList TestTrayController::activityEvents() const
{
    QStringList out;
    for (const auto &e : m_engine->analytics.events) {
        if (e.name == u"work_start" || e.name == u"work_resume" || e.name == u"fish_start")
            out << e.name;
    }
    return out;
}

void TestTrayController::toolTipBody_data()
{
    // The status travels as an int and is cast back to WorkStatus in toolTipBody().
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("earnings");
    QTest::addColumn<bool>("privacy");
    QTest::addColumn<bool>("zh");
    QTest::addColumn<QString>("body");
    QTest::newRow("idle") << int(WorkStatus::idle) << 0.0 << false << false
                          << "¥0.00 · Not started";
    // The double nearest to 123.455 lies slightly below it, so two decimals give 123.45 and not
    // 123.46.
    QTest::newRow("working") << int(WorkStatus::working) << 123.455 << false << false
                             << "¥123.45 · Working";
    // 0.125 is exact in binary, a true tie at two decimals; it is expected to go up to 0.13, not
    // to the even 0.12.
    QTest::newRow("slacking, zh") << int(WorkStatus::slacking) << 0.125 << false << true
                                  << "¥0.13 · 摸鱼中";
    // The dots replace the whole amount, 88.00 here, while the currency sign and the status stay
    // readable.
    QTest::newRow("privacy") << int(WorkStatus::working) << 88.0 << true << false
                             << "¥...... · Working";
    QTest::newRow("privacy, zh") << int(WorkStatus::idle) << 88.0 << true << true
                                 << "¥...... · 待开始";
}

void TestTrayController::toolTipBody()
{
    QFETCH(int, status);
    QFETCH(double, earnings);
    QFETCH(bool, privacy);
    QFETCH(bool, zh);
    QFETCH(QString, body);
    const TextTable &table = TextTable::forZh(zh);
    // The texts come straight from the table for the row's language, so this test needs neither an
    // engine nor a controller.
    const TextLookup lookup = [&table](const QString &key) { return table.text(key); };
    QCOMPARE(TrayController::toolTipBody(WorkStatus(status), earnings, privacy, lookup), body);
}

// Each beat changes the amount, but the tray hears of it once a second at most; a change
// inside the second follows when the second is over.
void TestTrayController::toolTipFollowsTheDayAtMostOnceASecond()
{
    build();
    // Building the controller writes the first tooltip. The clock has not moved since, so the next
    // change falls inside that tooltip's second.
    QCOMPARE(m_tray->toolTips.size(), 1);
    QCOMPARE(m_tray->toolTips.first().first, QStringLiteral("Quillo"));
    QCOMPARE(m_tray->lastToolTip(), QStringLiteral("¥0.00 · Not started"));

    // Within the same second: held back.
    m_engine->clock.advanceMs(400);
    m_engine->app->startWork();
    QCOMPARE(m_tray->toolTips.size(), 1);
    QVERIFY(m_controller->toolTipPending());
    // 400 + 600 ms makes a full second since the first tooltip, so the held-back status may now be
    // written.
    m_engine->clock.advanceMs(600);
    m_controller->updateToolTip(); // what the pacing timer does when the second is over
    QCOMPARE(m_tray->toolTips.size(), 2);
    QCOMPARE(m_tray->lastToolTip(), QStringLiteral("¥0.00 · Working"));
    QVERIFY(!m_controller->toolTipPending());

    // A beat a second: at most one tooltip each, and it follows the amount.
    for (int i = 0; i < 600; ++i) {
        const qsizetype before = m_tray->toolTips.size();
        m_engine->clock.advance(1);
        m_engine->ticker->fire();
        QVERIFY(m_tray->toolTips.size() - before <= 1);
    }
    // 600 beats can add at most 600 tooltips. The loose lower bound shows that the amount keeps
    // reaching the tray without fixing how many beats change the last shown digit.
    QVERIFY(m_tray->toolTips.size() > 100);
    const QString expected =
        MoneyFormat::yuan(m_engine->app->stats()->todayEarnings) + QStringLiteral(" · Working");
    QCOMPARE(m_tray->lastToolTip(), expected);

    // A beat a little early against the last tooltip (timer jitter) goes out at once; a
    // change well inside the second still waits.
    m_engine->clock.advanceMs(TrayController::kToolTipPaceMs - 20);
    // At most 20 ms are missing from the pace here, so the new status is written inside this call
    // and nothing is left pending.
    m_engine->app->startFishing();
    QCOMPARE(m_tray->lastToolTip(), MoneyFormat::yuan(m_engine->app->stats()->todayEarnings) +
                                        QStringLiteral(" · Slacking"));
    QVERIFY(!m_controller->toolTipPending());
    // Counted from the slacking tooltip just written. Half the pace is far more than the 20 ms let
    // through above, so resumeWork() leaves its tooltip pending.
    m_engine->clock.advanceMs(TrayController::kToolTipPaceMs / 2);
    m_engine->app->resumeWork();
    QVERIFY(m_controller->toolTipPending());
}

// Privacy mode: "¥......" from the moment it is switched on, and no more updates from the
// beat; the status still changes when it changes.
void TestTrayController::privacyModeKeepsTheAmountOut()
{
    build();
    m_engine->app->startWork();
    m_engine->clock.advance(1);
    m_engine->ticker->fire();
    m_engine->settings->setPrivacyMode(true);
    // The switch came at the same clock time as the beat before it, so the pacing could hold the
    // masked text back. Moving on a second and updating by hand gets it written before the count
    // is taken.
    m_engine->clock.advance(1);
    m_controller->updateToolTip();
    QCOMPARE(m_tray->lastToolTip(), QStringLiteral("¥...... · Working"));
    const qsizetype shown = m_tray->toolTips.size();
    for (int i = 0; i < 5; ++i) {
        m_engine->clock.advance(1);
        m_engine->ticker->fire();
    }
    // The amount grows during these beats, but the masked text stays the same, and an unchanged
    // text is not sent again.
    QCOMPARE(m_tray->toolTips.size(), shown);
    // shown - 1 is the index of the masked tooltip. With the count unchanged the slice holds that
    // one entry, and its body may not contain a digit.
    for (const auto &[title, body] : m_tray->toolTips.mid(shown - 1))
        QVERIFY2(!body.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(body));

    // Steps past the pace, so the status change is written at once and not held back.
    m_engine->clock.advance(1);
    m_engine->app->startFishing();
    QCOMPARE(m_tray->lastToolTip(), QStringLiteral("¥...... · Slacking"));
}

// Choosing a currency writes the tooltip in it at once, in privacy mode too.
void TestTrayController::toolTipFollowsTheCurrency()
{
    build();
    m_engine->app->startWork();
    m_engine->clock.advance(3600);
    m_engine->ticker->fire();
    const double earnings = m_engine->app->stats()->todayEarnings;
    // With nothing earned, the comparisons below would say little about which amount is shown.
    QVERIFY(earnings > 0);
    QCOMPARE(m_tray->lastToolTip(), MoneyFormat::yuan(earnings) + QStringLiteral(" · Working"));

    // A second passes before each change so that the pacing does not delay it. The ticker is not
    // fired again, so the amount saved in earnings stays the right one to compare with.
    m_engine->clock.advance(1);
    m_engine->locale->setCurrency(QStringLiteral("JPY"));
    // Yen and yuan share the sign, so the missing decimals are what tells them apart. The number
    // itself is not converted, here or for the dollar below.
    QCOMPARE(m_tray->lastToolTip(),
             u'¥' + MoneyFormat::fixed(earnings, 0) + QStringLiteral(" · Working"));
    m_engine->clock.advance(1);
    m_engine->locale->setCurrency(QStringLiteral("USD"));
    QCOMPARE(m_tray->lastToolTip(),
             u'$' + MoneyFormat::fixed(earnings, 2) + QStringLiteral(" · Working"));
    m_engine->clock.advance(1);
    m_engine->settings->setPrivacyMode(true);
    QCOMPARE(m_tray->lastToolTip(), QStringLiteral("$...... · Working"));
}

// Quit keeps the day counting: the first time a session runs it asks (in the window) what
// quitting does; then it quits at once. "Clock out and quit" ends the day first.
void TestTrayController::quittingWithASessionRunning()
{
    build();
    bool seen = false;
    // The hooks are, in order: whether a session runs, how to end it, and whether to ask. The last
    // returns the negated old value of seen and sets it, so it answers true once and false from
    // then on.
    m_commands->setQuitHooks({[this] { return !m_engine->app->isIdle(); },
                              [this] { m_engine->app->finishWork(); },
                              [&seen] { return !std::exchange(seen, true); }});
    QSignalSpy asked(m_commands.get(), &WindowCommands::quitQuestionRequested);
    QSignalSpy quit(m_commands.get(), &WindowCommands::quitRequested);
    // Searches the tray's current menu on each call, since the enabled flag of an entry changes
    // with the status; a copy kept from earlier would be out of date.
    const auto entry = [this](const QString &id) {
        for (const TrayIcon::MenuItem &item : m_tray->menu)
            if (item.id == id)
                return item;
        return TrayIcon::MenuItem{};
    };
    QVERIFY(!entry("clock-out-quit").enabled);

    m_engine->app->startWork();
    QVERIFY(entry("clock-out-quit").enabled);
    // The first choice only raises the question. The second finds seen already set and quits
    // without asking, so the question count stays at 1.
    QVERIFY(m_tray->choose(QStringLiteral("quit")));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(quit.count(), 0);
    QVERIFY(m_tray->choose(QStringLiteral("quit")));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(quit.count(), 1);
    QVERIFY(m_engine->app->isWorking());

    // Ends the session through the finishWork hook before quitting, with no question. The count of
    // 2 includes the plain quit above.
    QVERIFY(m_tray->choose(QStringLiteral("clock-out-quit")));
    QVERIFY(m_engine->app->isIdle());
    QCOMPARE(quit.count(), 2);
    QVERIFY(!entry("clock-out-quit").enabled);
}

void TestTrayController::menuTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    // The texts are in menu order. windowEntries() relies on the same order when it reads the
    // compact view entry at index 3.
    QTest::newRow("en") << "en" << QStringList{"Focus work",  "Start slacking",
                                               "Clock out",   "Open compact view",
                                               "Show window", "Clock out and quit",
                                               "Quit"};
    QTest::newRow("zh") << "zh" << QStringList{"专注工作", "开始摸鱼",   "下班结算", "打开小窗",
                                               "显示窗口", "下班并退出", "退出"};
}

void TestTrayController::menuTexts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    // Started in the row's language before build(), which then uses this engine.
    m_engine->start(language);
    build();
    QCOMPARE(m_tray->menuTexts(), texts);
    QStringList separated;
    for (const TrayIcon::MenuItem &item : m_tray->menu) {
        // Clocking out and quitting waits for a session.
        QCOMPARE(item.enabled, item.id != u"clock-out-quit");
        if (item.separatorBefore)
            separated << item.id;
    }
    // The separators split the seven entries into three activities, then compact view, window, and
    // clock out and quit, then quit alone.
    QCOMPARE(separated, (QStringList{"compactView", "quit"}));

    // The language changes: so does the menu, at once.
    m_engine->locale->setLocale(language == u"en" ? QStringLiteral("zh") : QStringLiteral("en"));
    // Checking for a difference is enough here, as the row for the other language checks the exact
    // words.
    QVERIFY(m_tray->menuTexts() != texts);
}

void TestTrayController::activitiesActAsTheButtons_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("focus work from idle")
        << QStringList{"focusWork"} << int(WorkStatus::working) << QStringList{"work_start"};
    QTest::newRow("slacking from idle: work starts first")
        << QStringList{"startFishing"} << int(WorkStatus::slacking)
        << QStringList{"work_start", "fish_start"};
    // Returning from slacking is recorded as work_resume, not as a second work_start.
    QTest::newRow("back to work") << QStringList{"startFishing", "focusWork"}
                                  << int(WorkStatus::working)
                                  << QStringList{"work_start", "fish_start", "work_resume"};
    QTest::newRow("focus work while working changes nothing")
        << QStringList{"focusWork", "focusWork"} << int(WorkStatus::working)
        << QStringList{"work_start"};
    QTest::newRow("slacking while slacking changes nothing")
        << QStringList{"startFishing", "startFishing"} << int(WorkStatus::slacking)
        << QStringList{"work_start", "fish_start"};
}

// The tray's activity entries end in the same status and events as the same presses of the
// home screen's buttons (SessionActions, which the buttons call) on an engine of their own.
void TestTrayController::activitiesActAsTheButtons()
{
    QFETCH(QStringList, entries);
    QFETCH(int, status);
    QFETCH(QStringList, events);
    build();
    for (const QString &entry : entries)
        QVERIFY(m_tray->choose(entry));
    QCOMPARE(int(m_engine->app->status()), status);
    QCOMPARE(activityEvents(), events);

    // A separate engine with its own analytics, so the presses below cannot add to the events of
    // the tray's engine.
    EngineFixture buttons;
    buttons.clock.set(at(2025, 3, 4, 10, 0));
    buttons.start();
    SessionActions actions(buttons.app.get(), &buttons.analytics);
    for (const QString &entry : entries) {
        // The rows use just these two ids. A new id in the data needs its own branch here, or it
        // would be played as startFishing().
        if (entry == u"focusWork")
            actions.focusWork();
        else
            actions.startFishing();
    }
    QCOMPARE(buttons.app->status(), m_engine->app->status());
}

void TestTrayController::windowEntries()
{
    build();
    QSignalSpy shown(m_commands.get(), &WindowCommands::showRequested);
    QSignalSpy home(m_commands.get(), &WindowCommands::homeRequested);
    QSignalSpy clockOut(m_commands.get(), &WindowCommands::clockOutRequested);
    QSignalSpy quit(m_commands.get(), &WindowCommands::quitRequested);

    QVERIFY(m_tray->choose(QStringLiteral("showWindow")));
    QCOMPARE(shown.count(), 1);
    // A click on the icon asks for the window just as the showWindow entry does, so both add to
    // the same count.
    m_tray->click();
    QCOMPARE(shown.count(), 2);

    // Clocking out opens the settlement dialog in the window, and changes no status by itself.
    m_engine->app->startWork();
    QVERIFY(m_tray->choose(QStringLiteral("clockOut")));
    QCOMPARE(shown.count(), 3);
    QCOMPARE(home.count(), 1);
    QCOMPARE(clockOut.count(), 1);
    // The request is handed out once: the first call takes it and the second finds none.
    QVERIFY(m_commands->takeClockOut());
    QVERIFY(!m_commands->takeClockOut());
    QVERIFY(m_engine->app->isWorking());

    QVERIFY(m_tray->choose(QStringLiteral("compactView")));
    QVERIFY(m_compact->shown());
    // The entry is a toggle, so its text at index 3 changes with the compact view.
    QCOMPARE(m_tray->menuTexts().at(3), QStringLiteral("Close compact view"));
    QVERIFY(m_tray->choose(QStringLiteral("compactView")));
    QVERIFY(!m_compact->shown());

    // A session is still running, but no quit hooks were set in this test, so quitting goes ahead
    // without the question.
    QVERIFY(m_tray->choose(QStringLiteral("quit")));
    QCOMPARE(quit.count(), 1);
}

// First launch, configuration screen: the window can be shown or left, nothing else.
void TestTrayController::nothingToActOnBeforeTheFirstConfiguration()
{
    // Has to come before build(), which runs the configuration check.
    m_engine->prefs->setBool(QStringLiteral("isConfigDone"), false);
    build();
    QStringList enabled;
    for (const TrayIcon::MenuItem &item : m_tray->menu) {
        if (item.enabled)
            enabled << item.id;
    }
    QCOMPARE(enabled, (QStringList{"showWindow", "quit"}));
    // Choosing a disabled entry reports false and does not reach the engine.
    QVERIFY(!m_tray->choose(QStringLiteral("focusWork")));
    QVERIFY(m_engine->app->isIdle());

    // The same controller enables its entries once configuration is complete; it does not have to
    // be built again.
    m_launch->completeConfig();
    QVERIFY(m_tray->choose(QStringLiteral("focusWork")));
    QVERIFY(m_engine->app->isWorking());
}

// RecordingTray takes the place of a system tray, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestTrayController)
#include "tst_traycontroller.moc"
