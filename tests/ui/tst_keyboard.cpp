// The keyboard: the shortcut table and each shortcut in the real window, shortcuts named in
// the tooltips, and the home screen used with Tab, Shift+Tab, Enter and Space alone, with a
// focus ring on the control that has the focus.
#include "i18n/LocaleProvider.h"
#include "root/QmlSingletons.h"
#include "session/AppProvider.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "ui/shell/KeyTable.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/SnackBar.h"
#include "ui/shell/WindowCloseHandler.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace PageProbe;

namespace {
// The tooltip is recognised by its "wanted" property, so other loaders in the control are passed
// over. A control without one gives an empty string.
QString toolTipOf(QQuickItem *item)
{
    // The control's own tooltip, whose text is there before the popup is first built.
    for (QObject *child : item->children()) {
        if (child->inherits("QQuickLoader") && child->property("wanted").isValid())
            return child->property("text").toString();
    }
    return {};
}
// Looks at the direct visual children only. Null means the control has no ring of its own, which
// tabThroughTheHomeScreen() accepts for the navigation items alone.
QQuickItem *focusRingOf(QQuickItem *item)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == u"focusRing")
            return child;
    }
    return nullptr;
}
} // namespace

// Tests that need the window open their own ShellHarness through openShell(), so no session or
// focus carries over from one to the next; they share only the runtime directory.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void table_data();
    void table();
    void activities();
    void clockOutFromAnywhere();
    void settingsTab();
    void escapeClosesTheDialogFirst();
    void quit_data();
    void quit();
    void focusHintLeavesTheGoalRow();
    void hoverShowsTheHint();
    void messageLeavesTheLastSettingsRow();
    void typingIsNoShortcut();
    void shortcutsInTooltips_data();
    void shortcutsInTooltips();
    void tabThroughTheHomeScreen();
    void recordsByKeyboard();

private:
    static bool openShell(ShellHarness &h, const QString &language = QStringLiteral("en"));
    // Sends the key to the window rather than to an item, so that focus and shortcuts decide who
    // gets it, as with a real key press.
    static void key(ShellHarness &h, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(h.window(), Qt::Key(key), modifiers);
    }
    // Belongs to the test object and so outlives each harness; the environment variable set in
    // initTestCase() keeps naming an existing directory.
    QTemporaryDir m_runtimeDir;
};

void TestKeyboard::initTestCase()
{
    // Set before the first shell is opened. Qt expects the runtime directory to be open to its
    // owner only and warns otherwise, and init() turns a warning into a failure.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestKeyboard::init()
{
    // Qt Test forgets this setting when a test function ends, so it is made again before each one.
    // The pattern matches any message.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Opens the shell on the home page with setup marked as done. The preferences are written before
// load(), so that the window starts with them. True means that the window is active and the home
// page exists; callers must check it before they send keys.
bool TestKeyboard::openShell(ShellHarness &h, const QString &language)
{
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    if (!h.load() || !h.waitUntilReady())
        return false;
    // Key focus and shortcuts work only in the active window, so the helper asks for activation
    // and waits for it.
    h.window()->requestActivate();
    return QTest::qWaitForWindowActive(h.window()) &&
           QTest::qWaitFor([&] { return h.item(QStringLiteral("homePage")) != nullptr; });
}

// The same title is used for each action, so the rows differ only in the key that is added.
// Chinese hints take full-width brackets, and an action the table does not know gives an empty key
// and a bare title.
void TestKeyboard::table_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("portable");
    QTest::addColumn<QString>("hintEn");
    QTest::addColumn<QString>("hintZh");
    QTest::newRow("focus work") << "focusWork"
                                << "W"
                                << "Focus work (W)"
                                << "专注工作（W）";
    QTest::newRow("start slacking") << "startFishing"
                                    << "S"
                                    << "Focus work (S)"
                                    << "专注工作（S）";
    QTest::newRow("clock out") << "clockOut"
                               << "Ctrl+E"
                               << "Focus work (Ctrl+E)"
                               << "专注工作（Ctrl+E）";
    QTest::newRow("settings") << "settings"
                              << "Ctrl+,"
                              << "Focus work (Ctrl+,)"
                              << "专注工作（Ctrl+,）";
    QTest::newRow("back") << "back"
                          << "Esc"
                          << "Focus work (Esc)"
                          << "专注工作（Esc）";
    QTest::newRow("quit") << "quit"
                          << "Ctrl+Q"
                          << "Focus work (Ctrl+Q)"
                          << "专注工作（Ctrl+Q）";
    QTest::newRow("none") << "nothing"
                          << ""
                          << "Focus work"
                          << "专注工作";
}

void TestKeyboard::table()
{
    QFETCH(QString, action);
    QFETCH(QString, portable);
    QFETCH(QString, hintEn);
    QFETCH(QString, hintZh);
    QCOMPARE(KeyTable::portableText(action), portable);
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("p.ini")));
    // The language is given to the provider directly, so both languages can be tested side by side
    // on one preference file and without a window.
    LocaleProvider en(&prefs, QStringLiteral("en"));
    QCOMPARE(KeyTable(&en).hint(QStringLiteral("Focus work"), action), hintEn);
    LocaleProvider zh(&prefs, QStringLiteral("zh"));
    QCOMPARE(KeyTable(&zh).hint(QStringLiteral("专注工作"), action), hintZh);
}

// W and S do what the two buttons do, from either tab.
void TestKeyboard::activities()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    AppProvider *app = h.app().appProvider();
    key(h, Qt::Key_W);
    QVERIFY(app->isWorking());
    key(h, Qt::Key_S);
    QVERIFY(app->isSlacking());
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    // The settings tab is showing now, so this press proves that the shortcut does not depend on
    // the home page.
    key(h, Qt::Key_W);
    QVERIFY(app->isWorking());
    // From idle, W counts as a start; the second W comes after slacking and counts as a resume, so
    // each event is seen once.
    QCOMPARE(h.analytics.named(QStringLiteral("work_start")).size(), 1);
    QCOMPARE(h.analytics.named(QStringLiteral("fish_start")).size(), 1);
    QCOMPARE(h.analytics.named(QStringLiteral("work_resume")).size(), 1);
}

// Ctrl+E from a screen pushed over the settings tab: back to the home tab, settlement open.
void TestKeyboard::clockOutFromAnywhere()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("configEntry")));
    QVERIFY(h.click(QStringLiteral("configEntry")));
    QObject *stack = h.object(QStringLiteral("rootStack"));
    // The depth includes the root screen, so 2 means that one screen has been pushed.
    QTRY_COMPARE(stack->property("depth").toInt(), 2);

    key(h, Qt::Key_E, Qt::ControlModifier);
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QCOMPARE(h.app().windowCommands()->shellShown(), true);
    QTRY_VERIFY(h.item(QStringLiteral("homePage")));
    // The settlement opens although no work was started; the check for idle at the end shows that
    // opening and closing it left the session alone.
    QTRY_VERIFY(isOpen(h.object(QStringLiteral("settlementDialog"))));
    QCOMPARE(h.analytics.named(QStringLiteral("off_work_dialog")).size(), 1);
    // Escape closes the dialog and changes nothing.
    key(h, Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(h.object(QStringLiteral("settlementDialog"))));
    QVERIFY(h.app().appProvider()->isIdle());
}

void TestKeyboard::settingsTab()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    key(h, Qt::Key_Comma, Qt::ControlModifier);
    QTRY_VERIFY(h.item(QStringLiteral("settingsPage")));
    QVERIFY(!h.item(QStringLiteral("homePage")));
}

// Escape on a pushed screen goes back; with a dialog open it closes the dialog only.
void TestKeyboard::escapeClosesTheDialogFirst()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QObject *stack = h.object(QStringLiteral("rootStack"));
    key(h, Qt::Key_Escape); // nothing to go back to
    QCOMPARE(stack->property("depth").toInt(), 1);

    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("feedbackEntry")));
    QVERIFY(h.click(QStringLiteral("feedbackEntry")));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    // The stack is busy while its transition runs. Waiting for the end keeps Escape from arriving
    // in the middle of the push.
    QTRY_VERIFY(!stack->property("busy").toBool());
    key(h, Qt::Key_Escape);
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QTRY_VERIFY(!stack->property("busy").toBool());
    // The navigator counts pushed screens only, so its 0 matches the stack's depth of 1.
    QCOMPARE(QmlSingletons::published().navigator->depth(), 0);

    // The settings page's own goal dialog (the home page has one too), made when first opened.
    QVERIFY(h.click(QStringLiteral("goalEntry")));
    auto *goalDialog =
        h.item(QStringLiteral("settingsPage"))->property("goalDialog").value<QObject *>();
    QTRY_VERIFY(isOpen(goalDialog));
    key(h, Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(goalDialog));
    // Escape was used up by the dialog: the page beneath it is still there.
    QVERIFY(h.item(QStringLiteral("settingsPage")));
}

void TestKeyboard::quit_data()
{
    // The rows differ in the button pressed and in whether a stored session is left for the next
    // start.
    QTest::addColumn<QString>("button"); // pressed in the question; empty: none is asked
    QTest::addColumn<bool>("running");   // the session after the quit, as stored
    QTest::newRow("quit, keep counting") << "quitKeepCountingButton" << true;
    QTest::newRow("clock out and quit") << "quitClockOutButton" << false;
}

// Ctrl+Q ends the run even where closing the window only hides it: the day is saved first.
// With a session running it asks first: the day keeps counting, or clock out and quit.
void TestKeyboard::quit()
{
    QFETCH(QString, button);
    QFETCH(bool, running);
    ShellHarness h;
    // The tray has to be available before the shell opens, since closing to the tray is the case
    // under test; the check after openShell() confirms it.
    h.tray.setAvailable(true);
    QVERIFY(openShell(h));
    QVERIFY(h.app().closeHandler()->closesToTray());
    QSignalSpy quit(&h.app(), &AppRoot::quitRequested);
    h.app().appProvider()->startWork();
    // Seven beats of one second, with the clock moved before each tick, give the stored duration
    // of 7 checked below.
    for (int i = 0; i < 7; ++i) {
        h.clock.advance(1);
        h.ticker.fire();
    }
    key(h, Qt::Key_Q, Qt::ControlModifier);
    QObject *dialog = h.object(QStringLiteral("quitDialog"));
    QTRY_VERIFY(dialog && dialog->property("opened").toBool());
    // Asking must not quit by itself; the signal comes only after a button is pressed. The spy
    // just records it, so the harness stays usable afterwards.
    QCOMPARE(quit.count(), 0);
    QVERIFY(h.click(button));
    QCOMPARE(quit.count(), 1);

    // A second storage object reads the database file, so the checks see what was really saved and
    // not what the running app holds in memory.
    StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
    storage.init();
    const auto row = storage.loadDailyRecord(h.clock.now());
    QVERIFY(row.has_value());
    QCOMPARE(row->workDuration, 7);
    // A stored session remains only if the day keeps counting; clocking out removes it but keeps
    // the day's record.
    QCOMPARE(storage.loadSession().has_value(), running);

    // Nothing running: Ctrl+Q quits at once.
    key(h, Qt::Key_Q, Qt::ControlModifier);
    // If the day is still counting, the second Ctrl+Q does not quit at once and the count stays at
    // 1. After clocking out it quits without a question, which makes 2.
    QCOMPARE(quit.count(), running ? 1 : 2);
}

// The hint a focused action button shows does not cover the goal row above it.
void TestKeyboard::focusHintLeavesTheGoalRow()
{
    ShellHarness h;
    h.preferences().setDouble(QStringLiteral("daily_goal"), 500.0);
    QVERIFY(openShell(h));
    QQuickItem *goal = h.item(QStringLiteral("goalRow"));
    QQuickItem *button = h.item(QStringLiteral("focusWorkButton"));
    QVERIFY(goal && button);
    // The reason matters: Qt Quick Controls treats focus given by Tab as key focus, unlike focus
    // from a click.
    button->forceActiveFocus(Qt::TabFocusReason);
    QObject *hint = h.object(QStringLiteral("focusWorkButtonToolTip"));
    QVERIFY(hint);
    // The popup is made on demand as the hint's item, so the test waits first for it to exist and
    // then for it to be fully open.
    QTRY_VERIFY(hint->property("item").value<QObject *>());
    QObject *tip = hint->property("item").value<QObject *>();
    QTRY_VERIFY(tip->property("opened").toBool());
    // A popup is not an item itself. The parent of its content item spans the whole bubble,
    // padding included, and can be mapped to the scene like the goal row.
    auto *tipItem = tip->property("contentItem").value<QQuickItem *>()->parentItem();
    const QRectF tipRect =
        tipItem->mapRectToScene(QRectF(0, 0, tipItem->width(), tipItem->height()));
    const QRectF goalRect = goal->mapRectToScene(QRectF(0, 0, goal->width(), goal->height()));
    QVERIFY2(!tipRect.intersects(goalRect),
             qPrintable(QDebug::toString(tipRect) + QDebug::toString(goalRect)));
}

// The pointer resting on a button shows its hint after the pause, though no popup existed
// before.
void TestKeyboard::hoverShowsTheHint()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QQuickItem *button = h.item(QStringLiteral("focusWorkButton"));
    QVERIFY(button);
    QObject *hint = h.object(QStringLiteral("focusWorkButtonToolTip"));
    QVERIFY(hint);
    // Makes sure that the popup is built by the hover below and was not there already.
    QVERIFY(!hint->property("item").value<QObject *>());
    // Half the button's width across and 10 px down, turned from the button's own coordinates into
    // the window's.
    QTest::mouseMove(h.window(), button->mapToScene(QPointF(button->width() / 2, 10)).toPoint());
    QTRY_VERIFY(button->property("hovered").toBool());
    QTRY_VERIFY(hint->property("item").value<QObject *>());
    QObject *tip = hint->property("item").value<QObject *>();
    // After the pause, as a hint always was: a click right away shows none.
    QVERIFY(!tip->property("visible").toBool());
    QTRY_VERIFY(tip->property("opened").toBool());
    QCOMPARE(tip->property("text").toString(), QStringLiteral("Focus work (W)"));
}

// Scrolled to the end while a transient message shows, the last settings row is clear of it.
void TestKeyboard::messageLeavesTheLastSettingsRow()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("updateEntry")));
    h.app().snackBar()->show(QStringLiteral("Rating opens after app store launch. Thanks!"));
    QQuickItem *flick = h.item(QStringLiteral("settingsFlick"));
    QQuickItem *snack = h.item(QStringLiteral("snackBar"));
    // Full opacity means that the message has finished fading in, so the row is compared with a
    // bar that is really showing.
    QTRY_COMPARE(snack->opacity(), 1.0);
    // The end of a scroll area lies at content height minus visible height: 900 px of content in a
    // 600 px view gives 300.
    flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
    QQuickItem *last = h.item(QStringLiteral("updateEntry"));
    QTRY_VERIFY2(last->mapToScene(QPointF(0, last->height())).y() <=
                     snack->mapToScene(QPointF()).y(),
                 qPrintable(QString::number(last->mapToScene(QPointF(0, last->height())).y())));
}

// A letter typed into a text field is text, not a shortcut.
void TestKeyboard::typingIsNoShortcut()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("feedbackEntry")));
    QVERIFY(h.click(QStringLiteral("feedbackEntry")));
    QTRY_VERIFY(h.item(QStringLiteral("feedbackField")));
    QTRY_VERIFY(!h.object(QStringLiteral("rootStack"))->property("busy").toBool());
    QQuickItem *field = h.item(QStringLiteral("feedbackField"));
    // The click gives the field the focus; the keys below go to the window and reach the field
    // only because of that.
    QVERIFY(h.click(field));
    QTRY_VERIFY(field->hasActiveFocus());
    key(h, Qt::Key_W);
    key(h, Qt::Key_S);
    QVERIFY(h.app().appProvider()->isIdle());
    // Lower-cased, so that the check is about the letters arriving and not about their case.
    QCOMPARE(field->property("text").toString().toLower(), QStringLiteral("ws"));
}

void TestKeyboard::shortcutsInTooltips_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tip");
    QTest::newRow("focus work") << "en"
                                << "focusWorkButton"
                                << "Focus work (W)";
    QTest::newRow("start slacking") << "en"
                                    << "startFishButton"
                                    << "Start slacking (S)";
    QTest::newRow("clock out") << "en"
                               << "clockOutButton"
                               << "Clock out (Ctrl+E)";
    QTest::newRow("settings tab") << "en"
                                  << "navItem_settings"
                                  << "Settings (Ctrl+,)";
    // The home tab has no shortcut, so its hint is the bare name without brackets.
    QTest::newRow("home tab") << "en"
                              << "navItem_home"
                              << "Home";
    QTest::newRow("clock out, zh") << "zh"
                                   << "clockOutButton"
                                   << "下班结算（Ctrl+E）";
}

void TestKeyboard::shortcutsInTooltips()
{
    QFETCH(QString, language);
    QFETCH(QString, item);
    QFETCH(QString, tip);
    ShellHarness h;
    QVERIFY(openShell(h, language));
    QQuickItem *target = h.item(item);
    QVERIFY(target);
    // No hover or waiting is needed, because the text is read from the loader and not from an open
    // popup.
    QCOMPARE(toolTipOf(target), tip);
}

// Tab walks the home screen's controls in reading order, each showing its ring; Shift+Tab
// walks back; Enter and Space press the control that has the focus.
void TestKeyboard::tabThroughTheHomeScreen()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QQuickWindow *w = h.window();
    // Both the set and the order of the stops are fixed here, so a control that is added, removed
    // or moved on the home screen needs a change to this list.
    const QStringList expected{"todayTimesButton", "compactViewButton", "shareButton",
                               "goalRow",          "focusWorkButton",   "startFishButton",
                               "ledgerEarned",     "fishBillButton",    "goalButton",
                               "clockOutButton",   "navItem_home",      "navItem_settings"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        key(h, Qt::Key_Tab);
        QQuickItem *focused = w->activeFocusItem();
        QVERIFY(focused);
        visited << focused->objectName();
        // A control may lack a ring only if it is a navigation item; a ring that exists must be
        // visible while its control has the focus.
        if (QQuickItem *ring = focusRingOf(focused))
            QVERIFY2(ring->isVisible(), qPrintable(focused->objectName()));
        else
            QVERIFY2(focused->objectName().startsWith(u"navItem_"),
                     qPrintable(focused->objectName()));
    }
    QCOMPARE(visited, expected);

    // Qt reports Shift+Tab as a key of its own, Backtab. The walk ended on the settings item, so
    // one step back is the home item.
    key(h, Qt::Key_Backtab);
    QCOMPARE(w->activeFocusItem()->objectName(), QStringLiteral("navItem_home"));

    // To the activity buttons and press them from the keyboard.
    while (w->activeFocusItem()->objectName() != u"focusWorkButton")
        key(h, Qt::Key_Backtab);
    key(h, Qt::Key_Return);
    QVERIFY(h.app().appProvider()->isWorking());
    // Pressing Enter leaves the focus on the button, so a single Tab reaches its neighbour.
    key(h, Qt::Key_Tab);
    QCOMPARE(w->activeFocusItem()->objectName(), QStringLiteral("startFishButton"));
    key(h, Qt::Key_Space);
    QVERIFY(h.app().appProvider()->isSlacking());

    // A click gives no ring.
    QVERIFY(h.click(QStringLiteral("focusWorkButton")));
    QQuickItem *button = h.item(QStringLiteral("focusWorkButton"));
    // The ring still exists after a click but is hidden, even though the same button showed it
    // during the Tab walk.
    QVERIFY(!focusRingOf(button)->isVisible());
}

// A pushed screen alone from the keyboard: Tab to a month (its ring shows), Enter opens its
// summary, Escape comes back.
void TestKeyboard::recordsByKeyboard()
{
    ShellHarness h;
    {
        // The block closes this storage object before the shell opens the same database. The day
        // saved in February 2025 is what makes the row monthRow_2025-02 appear.
        StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
        storage.init();
        storage.saveDailyRecord(QDateTime(QDate(2025, 2, 3), QTime(12, 0)), std::chrono::hours(8),
                                std::chrono::hours(1), 400.0);
    }
    QVERIFY(openShell(h));
    QmlSingletons::published().navigator->push(Pages::WorkRecordsPage);
    QTRY_VERIFY(h.item(QStringLiteral("monthRow_2025-02")));
    QObject *stack = h.object(QStringLiteral("rootStack"));
    QTRY_VERIFY(!stack->property("busy").toBool());
    QQuickWindow *w = h.window();
    // Stops as soon as the row has the focus and gives up after six Tabs, so a row that cannot be
    // reached fails the test instead of hanging it. The null check comes first because no item may
    // have the focus yet.
    for (int i = 0; i < 6 && (!w->activeFocusItem() ||
                              w->activeFocusItem()->objectName() != u"monthRow_2025-02");
         ++i)
        key(h, Qt::Key_Tab);
    QQuickItem *row = w->activeFocusItem();
    QCOMPARE(row->objectName(), QStringLiteral("monthRow_2025-02"));
    QVERIFY(focusRingOf(row)->isVisible());

    key(h, Qt::Key_Return);
    QTRY_VERIFY(h.item(QStringLiteral("workSummaryPage")));
    // As with the push before it, the transition must be over before the next key is sent.
    QTRY_VERIFY(!stack->property("busy").toBool());
    key(h, Qt::Key_Escape);
    QTRY_VERIFY(!h.item(QStringLiteral("workSummaryPage")));
    // Escape went back one screen only: the records page is there again, not the home page.
    QVERIFY(h.item(QStringLiteral("workRecordsPage")));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
