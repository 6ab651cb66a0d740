// The main window end to end: launch routing, configuration screen, time wheel, goal
// dialog, language switch, tabs, saving on close and the transient message.
#include "i18n/LocaleProvider.h"
#include "platform/AppIdentity.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/SnackBar.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace PageProbe;

namespace {
// The page now loaded in the shell's body, or null when the body is missing or holds no page.
// Switching tabs destroys the old page, so ask again after each switch instead of keeping the raw
// pointer.
QObject *bodyPage(ShellHarness &h)
{
    QObject *body = h.object(QStringLiteral("shellBody"));
    return body ? body->property("item").value<QObject *>() : nullptr;
}
// An empty name stands for "no page", so a QTRY_COMPARE can poll this while one page is being
// swapped for another without touching a null pointer.
QString bodyPageName(ShellHarness &h)
{
    QObject *page = bodyPage(h);
    return page ? page->objectName() : QString();
}
} // namespace

// Each test starts its own ShellHarness, and each data row does too. It presses items by object
// name through click(), then compares the QML objects with the services behind them: preferences,
// provider, settings, analytics. Results that arrive later are polled with the QTRY_ macros. Any
// warning fails a test, so one that is expected has to be announced with ignoreMessage() before
// the step that causes it.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void firstLaunchSaveOpensShell();
    void firstLaunchBackKeepsDefaults();
    void laterLaunchGoesStraightToShell();
    void windowTitle();
    void timeWheel_data();
    void timeWheel();
    void goalDialog_data();
    void goalDialog();
    void configFromSettingsReturns_data();
    void configFromSettingsReturns();
    void languageSwitchKeepsSettingsTab();
    void switchingTabsRebuildsPages();
    void closingSavesTheDay();
    void failedLedgerOpensRecovery_data();
    void failedLedgerOpensRecovery();
    void snackBar();

private:
    // A shell behind a stored "isConfigDone".
    static bool openShell(ShellHarness &h);
    // Deletes its folder when the test object goes, so the path put in XDG_RUNTIME_DIR stays valid
    // for all the tests. A local in initTestCase() would be gone before the first of them ran.
    QTemporaryDir m_runtimeDir;
};

void TestShell::initTestCase()
{
    // Qt warns when it has no runtime folder, and any warning fails these tests.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    // Access for the owner alone (0700): Qt also warns about a runtime folder whose permissions
    // are wider than that.
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Runs before every test function and every data row. It has to be here and not in initTestCase(),
// because failOnWarning() holds just until the current test function ends. Messages announced with
// ignoreMessage() are taken out first and do not count as failures.
void TestShell::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// The flag must be stored before load(), since the launch reads it to choose between the
// configuration form and the shell. The chain stops at the first step that fails, and a missing
// "mainScreen" gives false as well, so callers wrap the call in QVERIFY.
bool TestShell::openShell(ShellHarness &h)
{
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    return h.load() && h.waitUntilReady() && h.item(QStringLiteral("mainScreen"));
}

// Follows a start without a stored "isConfigDone" through its stages: Checking, the form, a save
// that is refused, then one that is accepted and puts the shell in the form's place.
void TestShell::firstLaunchSaveOpensShell()
{
    ShellHarness h;
    QVERIFY(h.load());
    // Nothing read yet: only the spinner.
    QCOMPARE(h.app().launchState()->screen(), LaunchState::Checking);
    // The spinner stays in the item tree and is merely hidden later, so it is tested with
    // isVisible(). The form does not exist until it is needed, so it is tested for null.
    QVERIFY(h.item(QStringLiteral("launchSpinner"))->isVisible());
    QVERIFY(!h.item(QStringLiteral("configPage")));

    QVERIFY(h.waitUntilReady());
    QCOMPARE(h.app().launchState()->screen(), LaunchState::Config);
    QVERIFY(!h.item(QStringLiteral("launchSpinner"))->isVisible());
    QVERIFY(h.item(QStringLiteral("configPage")));
    QTRY_VERIFY(h.app().launchState()->launchReported());

    QCOMPARE(textOf(h.object(QStringLiteral("salaryFieldInput"))), QStringLiteral("5000.0"));
    // The blanks around the number are deliberate: " 8000 " has to reach the configuration as
    // 8000.0, which is compared after the save.
    h.object(QStringLiteral("salaryFieldInput"))->setProperty("text", QStringLiteral(" 8000 "));
    h.object(QStringLiteral("workDaysFieldInput"))->setProperty("text", QStringLiteral("22.5"));
    // 22.5 days is refused at its field, and nothing closes.
    QVERIFY(h.click(QStringLiteral("saveConfig")));
    QTRY_COMPARE(h.object(QStringLiteral("workDaysField"))->property("errorText").toString(),
                 QStringLiteral("Working days must be a whole number"));
    QVERIFY(h.item(QStringLiteral("configPage")));
    // nullopt means the key is absent, which is not the same as a stored false: the refused save
    // has written no flag at all.
    QCOMPARE(h.app().preferences()->getBool(QStringLiteral("isConfigDone")), std::nullopt);
    h.object(QStringLiteral("workDaysFieldInput"))->setProperty("text", QStringLiteral("22"));
    h.object(QStringLiteral("workHoursFieldInput"))->setProperty("text", QStringLiteral("7.5"));
    QVERIFY(h.click(QStringLiteral("saveConfig")));

    QTRY_VERIFY(h.item(QStringLiteral("mainScreen")));
    QVERIFY(!h.item(QStringLiteral("configPage")));
    // A depth of 1 shows that the shell took the form's place on the stack. Had it been pushed on
    // top, the depth would be 2 and the form would still lie beneath it.
    QCOMPARE(h.object(QStringLiteral("rootStack"))->property("depth").toInt(), 1);
    QCOMPARE(h.app().preferences()->getBool(QStringLiteral("isConfigDone")), std::optional(true));
    // The ledger loaded, so error tracking's anonymous id is kept for the next start.
    QVERIFY(h.app()
                .preferences()
                ->getString(QStringLiteral("anon_user_id"))
                .value_or(QString())
                .startsWith(QStringLiteral("anon-")));
    QCOMPARE(h.app().appProvider()->config()->salary, 8000.0);
    QCOMPARE(h.app().appProvider()->config()->workDays, 22);

    // Save was pressed twice, but the press refused for 22.5 days must not report anything, so
    // exactly one event is expected, carrying the accepted values.
    const auto saved = h.analytics.named(QStringLiteral("config_saved"));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved[0].value(QStringLiteral("salary")).toDouble(), 8000.0);
    QCOMPARE(saved[0].value(QStringLiteral("workDays")).toInt(), 22);
    QCOMPARE(saved[0].value(QStringLiteral("workHours")).toDouble(), 7.5);
    QCOMPARE(h.app().appProvider()->config()->workHours, 7.5);
}

// Back on the first launch leaves setup undone: the shell for this run, saying the figures
// are an example, and the configuration asked for again at the next start.
void TestShell::firstLaunchBackKeepsDefaults()
{
    ShellHarness h;
    QVERIFY(h.load() && h.waitUntilReady());
    QVERIFY(h.click(QStringLiteral("configBack")));

    QTRY_VERIFY(h.item(QStringLiteral("mainScreen")));
    // The key is still absent, the same state this start found, which is what makes the next
    // launch ask again.
    QCOMPARE(h.app().preferences()->getBool(QStringLiteral("isConfigDone")), std::nullopt);
    QCOMPARE(*h.app().appProvider()->config(), ConfigModel::defaultConfig());
    QVERIFY(h.analytics.named(QStringLiteral("config_saved")).isEmpty());
    // The notice is looked up on every poll, and the null check comes first because it may not
    // have been created yet when the main screen appears.
    QTRY_VERIFY(h.item(QStringLiteral("readOnlyNotice")) &&
                h.item(QStringLiteral("readOnlyNotice"))->isVisible());
    QCOMPARE(textOf(h.object(QStringLiteral("readOnlyNotice"))),
             h.app().localeProvider()->text(QStringLiteral("configExample")));
}

// The counterpart of the first launch: with "isConfigDone" stored, the form is not created and the
// home page is the one shown first.
void TestShell::laterLaunchGoesStraightToShell()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QVERIFY(!h.item(QStringLiteral("configPage")));
    QCOMPARE(bodyPageName(h), QStringLiteral("homePage"));
    // Nothing about consent is asked or stored on the desktop.
    QVERIFY(!h.app().preferences()->contains(QStringLiteral("privacy_policy_asked")));
    QVERIFY(!h.app().preferences()->contains(QStringLiteral("privacy_policy_accepted")));
}

// Qt appends the application's display name to window titles unless the title already
// ends with it; the title must read exactly "Quillo" (the program and its folders stay
// "quillo").
void TestShell::windowTitle()
{
    // Applied before the harness creates the window, so the title is built with these names in
    // place. They belong to the application object, so they also stay set for the tests that run
    // afterwards.
    AppIdentity::apply();
    ShellHarness h;
    QVERIFY(openShell(h));
    QCOMPARE(h.window()->title(), QStringLiteral("Quillo"));
    QVERIFY(h.window()->title().endsWith(QGuiApplication::applicationDisplayName()));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Quillo"));
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("quillo"));
}

// startHour and startMinute are what the wheel must show when it opens, and result is the field's
// text after the button. An empty field opens at 9:00, and the text is padded to two digits: 7 and
// 5 give "07:05".
void TestShell::timeWheel_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("startHour");
    QTest::addColumn<int>("startMinute");
    QTest::addColumn<int>("turnHour"); // -1: leave the wheel alone
    QTest::addColumn<int>("turnMinute");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");

    QTest::newRow("ok without turning") << "endTimeField"
                                        << "18:30" << 18 << 30 << -1 << -1 << "wheelOk"
                                        << "18:30";
    QTest::newRow("empty starts at nine") << "startTimeField"
                                          << "" << 9 << 0 << -1 << -1 << "wheelOk"
                                          << "09:00";
    QTest::newRow("turned to 7 and 5") << "startTimeField"
                                       << "09:00" << 9 << 0 << 7 << 5 << "wheelOk"
                                       << "07:05";
    // The wheel is turned to 7 and 5 here as well. Without that, an unchanged "18:00" would not
    // show that Cancel drops the choice.
    QTest::newRow("cancel keeps the field") << "endTimeField"
                                            << "18:00" << 18 << 0 << 7 << 5 << "wheelCancel"
                                            << "18:00";
}

void TestShell::timeWheel()
{
    QFETCH(QString, field);
    QFETCH(QString, initial);
    QFETCH(int, startHour);
    QFETCH(int, startMinute);
    QFETCH(int, turnHour);
    QFETCH(int, turnMinute);
    QFETCH(QString, button);
    QFETCH(QString, result);

    ShellHarness h;
    // Nothing is stored, so the launch stops at the configuration form, which is where the time
    // fields are.
    QVERIFY(h.load() && h.waitUntilReady());
    // A time field has two names: the field itself is what gets clicked to open the wheel, and the
    // name with "Input" added holds the text.
    QObject *input = h.object(field + QStringLiteral("Input"));
    input->setProperty("text", initial);
    QVERIFY(h.click(field));

    QObject *wheel = h.object(QStringLiteral("timePickerWheel"));
    QTRY_VERIFY(isOpen(wheel));
    QObject *hours = h.object(QStringLiteral("hourWheel"));
    QObject *minutes = h.object(QStringLiteral("minuteWheel"));
    // The index on each wheel is the value itself: for "18:30" the hour wheel stands at 18 and the
    // minute wheel at 30.
    QCOMPARE(hours->property("currentIndex").toInt(), startHour);
    QCOMPARE(minutes->property("currentIndex").toInt(), startMinute);
    // turnHour alone decides whether the wheels move, so a row that turns them has to give both
    // numbers.
    if (turnHour >= 0) {
        hours->setProperty("currentIndex", turnHour);
        minutes->setProperty("currentIndex", turnMinute);
    }
    QVERIFY(h.click(button));
    QTRY_VERIFY(isClosed(wheel));
    QCOMPARE(textOf(input), result);
}

// shown is the field's text as the dialog opens, before anything is typed, and goal is what must
// be stored after the button. An invalid QVariant means "none", which keeps a missing goal apart
// from a goal of 0.0 and an untouched field apart from one emptied with "".
void TestShell::goalDialog_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no goal
    QTest::addColumn<QVariant>("typed");  // invalid: leave the field as it opened
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("clearShown");
    QTest::addColumn<QVariant>("goal");

    const QVariant none;
    QTest::newRow("no goal, ok on empty") << none << none << "goalOk"
                                          << "" << false << none;
    // Rounding is for display: the field reads 301, yet the stored goal is still 300.6 after
    // Cancel.
    QTest::newRow("300.6 shows rounded") << QVariant(300.6) << none << "goalCancel"
                                         << "301" << true << QVariant(300.6);
    QTest::newRow("emptied field keeps goal") << QVariant(300.0) << QVariant("") << "goalOk"
                                              << "300" << true << QVariant(300.0);
    QTest::newRow("unreadable keeps goal") << QVariant(300.0) << QVariant("abc") << "goalOk"
                                           << "300" << true << QVariant(300.0);
    // A negative number removes the goal, unlike an empty or unreadable text, which leaves the old
    // one in place.
    QTest::newRow("negative clears") << QVariant(300.0) << QVariant("-5") << "goalOk"
                                     << "300" << true << none;
    QTest::newRow("clear button") << QVariant(300.0) << none << "goalClear"
                                  << "300" << true << none;
    QTest::newRow("zero is a goal") << none << QVariant("0") << "goalOk"
                                    << "" << false << QVariant(0.0);
    QTest::newRow("decimals kept") << none << QVariant(" 250.5 ") << "goalOk"
                                   << "" << false << QVariant(250.5);
}

void TestShell::goalDialog()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, typed);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(bool, clearShown);
    QFETCH(QVariant, goal);

    ShellHarness h;
    QVERIFY(openShell(h));
    UserSettings *settings = h.app().settings();
    if (stored.isValid())
        settings->setDailyGoal(stored.toDouble());

    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("goalEntry")));
    QVERIFY(h.click(QStringLiteral("goalEntry")));
    QObject *dialog = h.object(QStringLiteral("goalDialog"));
    QTRY_VERIFY(isOpen(dialog));

    QObject *input = h.object(QStringLiteral("goalFieldInput"));
    QCOMPARE(textOf(input), shown);
    QCOMPARE(h.item(QStringLiteral("goalClear"))->isVisible(), clearShown);
    // Setting the property replaces the whole text, so typing "-5" over "300" gives "-5" and not
    // "300-5".
    if (typed.isValid())
        input->setProperty("text", typed.toString());
    QVERIFY(h.click(button));
    QTRY_VERIFY(isClosed(dialog));

    // Presence is compared first: when it differs the test ends here, so the optional below is
    // read just when it holds a value.
    QCOMPARE(settings->dailyGoal().has_value(), goal.isValid());
    if (goal.isValid())
        QCOMPARE(*settings->dailyGoal(), goal.toDouble());
}

// Both rows type 12000 into the form. Save must store it, while Back must leave the default of
// 5000.
void TestShell::configFromSettingsReturns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("salary");
    QTest::newRow("save") << "saveConfig" << 12000.0;
    QTest::newRow("back") << "configBack" << 5000.0;
}

void TestShell::configFromSettingsReturns()
{
    QFETCH(QString, button);
    QFETCH(double, salary);

    ShellHarness h;
    QVERIFY(openShell(h));
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("configEntry")));
    QVERIFY(h.click(QStringLiteral("configEntry")));
    QObject *stack = h.object(QStringLiteral("rootStack"));
    // The stack is busy while its transition runs. The form is filled in and its buttons pressed
    // once that is over, with the form lying above the shell at depth 2.
    QTRY_COMPARE(stack->property("busy").toBool(), false);
    QCOMPARE(stack->property("depth").toInt(), 2);

    h.object(QStringLiteral("salaryFieldInput"))->setProperty("text", QStringLiteral("12000"));
    QVERIFY(h.click(button));
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QCOMPARE(h.app().appProvider()->config()->salary, salary);
    // The shell stayed on the stack under the form, so going back shows the tab the form was
    // opened from, not the home page.
    QCOMPARE(bodyPageName(h), QStringLiteral("settingsPage"));
}

// Changes the language from inside the settings tab. The texts, the accessible names and the
// stored preference must all follow, without the shell falling back to its home tab.
void TestShell::languageSwitchKeepsSettingsTab()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("languageEntry")));
    QCOMPARE(textOf(h.object(QStringLiteral("navItem_settings"))), QStringLiteral("Settings"));
    QCOMPARE(textOf(h.object(QStringLiteral("navItem_home"))), QStringLiteral("Home"));

    QVERIFY(h.click(QStringLiteral("languageEntry")));
    QObject *sheet = h.object(QStringLiteral("languageSheet"));
    QTRY_VERIFY(isOpen(sheet));
    QVERIFY(h.click(QStringLiteral("language_zh")));
    QTRY_VERIFY(isClosed(sheet));

    QVERIFY(h.app().localeProvider()->isZh());
    QCOMPARE(h.app().preferences()->getString(QStringLiteral("language")),
             std::optional(QStringLiteral("zh")));
    QCOMPARE(bodyPageName(h), QStringLiteral("settingsPage"));
    QCOMPARE(textOf(h.object(QStringLiteral("navItem_settings"))), QStringLiteral("设置"));
    QCOMPARE(textOf(h.object(QStringLiteral("navItem_home"))), QStringLiteral("首页"));
    QCOMPARE(textOf(h.object(QStringLiteral("languageEntry"))), QStringLiteral("语言设置"));
    // Screen readers hear the same texts.
    QCOMPARE(accessibleName(h.item(QStringLiteral("navItem_settings"))), QStringLiteral("设置"));
    QCOMPARE(accessibleName(h.item(QStringLiteral("languageEntry"))), QStringLiteral("语言设置"));
    const auto changes = h.analytics.named(QStringLiteral("language_change"));
    // One choice in the sheet is one event, although the new language reaches many texts.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0].value(QStringLiteral("lang")).toString(), QStringLiteral("zh"));
}

void TestShell::switchingTabsRebuildsPages()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_COMPARE(bodyPageName(h), QStringLiteral("settingsPage"));
    // A QPointer turns null when its object is destroyed, so the checks below can tell a page that
    // was deleted from one that is just hidden.
    QPointer<QObject> settings = bodyPage(h);

    // Tapping the tab already shown changes nothing.
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    // The same object, not merely the same page name: a rebuilt settings page would have the right
    // name and still fail here.
    QCOMPARE(bodyPage(h), settings.data());

    QVERIFY(h.click(QStringLiteral("navItem_home")));
    QTRY_COMPARE(bodyPageName(h), QStringLiteral("homePage"));
    // Polled, because the old page may be deleted a little later than the new one appears.
    QTRY_VERIFY(settings.isNull());
    QPointer<QObject> home = bodyPage(h);
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(home.isNull());
    QVERIFY(h.click(QStringLiteral("navItem_home")));
    QTRY_COMPARE(bodyPageName(h), QStringLiteral("homePage"));
}

void TestShell::closingSavesTheDay()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    AppProvider *provider = h.app().appProvider();
    provider->startWork();
    // Ninety seconds of work, one at a time. The clock moves before the ticker fires, so each tick
    // finds one more second elapsed; the total is the 90 expected in workDuration.
    for (int i = 0; i < 90; ++i) {
        h.clock.advance(1);
        h.ticker.fire();
    }
    h.window()->close();

    // A second service on the same file, opened after the window has closed: what it loads comes
    // from the disk and not from the provider's memory.
    StorageService storage(h.dataDir() + QStringLiteral("/quillo.db"));
    storage.init();
    const auto row = storage.loadDailyRecord(h.clock.now());
    QVERIFY(row.has_value());
    QCOMPARE(row->workDuration, 90);
    // The session is stored on closing too, not just the day's totals.
    QVERIFY(storage.loadSession().has_value());
}

namespace {
// Gives an empty array for a file that is missing or cannot be opened. Two missing files therefore
// compare equal, while a file created in between differs even when it has no content, since the
// hash of no bytes is not empty.
QByteArray hashOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}
} // namespace

// Another program's database where the ledger should be: it is left exactly as it was, the
// failure is shown, and nothing the user does meanwhile is written to the preferences, so
// that the next start finds the same state (and asks for the configuration again).
void TestShell::failedLedgerOpensRecovery_data()
{
    QTest::addColumn<bool>("knownUser");
    QTest::newRow("an earlier start left preferences") << true;
    // Error tracking makes its anonymous id on the first start: it stays in memory.
    QTest::newRow("no preferences yet") << false;
}

// Another program's file where the ledger should be: the recovery screen, nothing written,
// and a new ledger that keeps the file beside it.
void TestShell::failedLedgerOpensRecovery()
{
    QFETCH(bool, knownUser);
    ShellHarness h;
    if (knownUser)
        h.preferences().setString(QStringLiteral("anon_user_id"), QStringLiteral("anon-1"));
    const QString db = h.dataDir() + QStringLiteral("/quillo.db");
    const QString prefs = h.dataDir() + QStringLiteral("/preferences.ini");
    {
        // The connection and its query live in this block so that both are gone before
        // removeDatabase(). Qt warns when a connection is removed while still in use, and that
        // warning would fail the test.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "foreign");
        raw.setDatabaseName(db);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        QVERIFY(q.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"));
        QVERIFY(q.exec("INSERT INTO notes (body) VALUES ('keep me')"));
    }
    QSqlDatabase::removeDatabase("foreign");
    // Taken once the foreign connection is closed, so its own writes are finished. Without stored
    // preferences prefsBefore is empty, and the later comparison then also proves that no such
    // file was made.
    const QByteArray dbBefore = hashOf(db);
    const QByteArray prefsBefore = hashOf(prefs);

    // Announced before load(), which sets off the message. An announced message that does not come
    // fails the test too, so this also checks that the reason is logged.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Loading failed: .*not a quillo database"));
    QVERIFY(h.load() && h.waitUntilReady());
    QVERIFY(h.app().appProvider()->loadFailure().failed());
    // Not the first launch's form: the recovery screen names the file and why.
    QCOMPARE(h.app().launchState()->screen(), LaunchState::Recovery);
    QTRY_VERIFY(h.item(QStringLiteral("recoveryPage")));
    QVERIFY(!h.item(QStringLiteral("configPage")));
    QCOMPARE(textOf(h.object(QStringLiteral("recoveryReason"))),
             QStringLiteral("It belongs to another program."));
    QVERIFY(textOf(h.object(QStringLiteral("recoveryFile"))).contains(db));
    QVERIFY(!h.item(QStringLiteral("recoveryRestore0"))); // no backup yet
    // Nothing the user changes meanwhile is written on top of it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^setPrivacyMode failed: "));
    // The change is refused with a warning and not silently dropped; the hashes below confirm that
    // neither file was touched.
    h.app().settings()->setPrivacyMode(true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^setLocale failed: "));
    h.app().localeProvider()->setLocale(QStringLiteral("zh"));
    QCOMPARE(hashOf(db), dbBefore);
    QCOMPARE(hashOf(prefs), prefsBefore);
    QCOMPARE(QFile::exists(prefs), knownUser);
    // SQLite puts a "-wal" file beside a database that it uses in write-ahead mode, so its absence
    // shows that the foreign file was not put to use that way.
    QVERIFY(!QFile::exists(db + QStringLiteral("-wal")));

    // A new ledger: the other program's file is kept beside it, untouched, and the first
    // launch's form comes next.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("set aside as .*damaged-20250304"));
    QVERIFY(h.click(QStringLiteral("recoveryStartNew")));
    QTRY_VERIFY(h.item(QStringLiteral("configPage")));
    QVERIFY(!h.app().appProvider()->loadFailure().failed());
    const QStringList aside = QDir(h.dataDir()).entryList({QStringLiteral("quillo.db.damaged-*")});
    QCOMPARE(aside.size(), 1);
    // The date part is exact and comes with the name's fixed beginning; the six digits after it
    // are matched by shape alone, so the test does not depend on their value.
    QVERIFY2(QRegularExpression(QStringLiteral("^quillo\\.db\\.damaged-20250304-\\d{6}$"))
                 .match(aside.first())
                 .hasMatch(),
             qPrintable(aside.first()));
    // The file set aside has the same bytes as before the launch, so the user can still get the
    // other program's data back.
    QCOMPARE(hashOf(h.dataDir() + u'/' + aside.first()), dbBefore);
    // The preferences are written again.
    h.app().settings()->setPrivacyMode(!h.app().settings()->privacyMode());
    QCOMPARE(h.app().preferences()->getBool(QStringLiteral("privacy_mode")),
             std::optional(h.app().settings()->privacyMode()));
}

QTEST_MAIN(TestShell)

// One message at a time, shown over every screen and readable by a screen reader.
void TestShell::snackBar()
{
    // The message goes through the SnackBar object, and the QML item is then checked for
    // visibility, text and accessible name. The item exists from the start and is hidden while
    // there is nothing to say.
    ShellHarness h;
    QVERIFY(openShell(h));
    SnackBar *bar = h.app().snackBar();
    QQuickItem *view = h.item(QStringLiteral("snackBar"));
    QVERIFY(view);
    QVERIFY(!view->isVisible());

    // An empty text is ignored, so it does not bring up a blank bar.
    bar->show(QString());
    QVERIFY(!bar->shown());
    bar->show(QStringLiteral("first"));
    // The second message replaces the first at once instead of waiting behind it, and brings its
    // own duration of 1500 ms.
    bar->show(QStringLiteral("second"), 1500);
    QCOMPARE(bar->durationMs(), 1500);
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(accessibleName(view), QStringLiteral("second"));
    QCOMPARE(textOf(h.object(QStringLiteral("snackBarText"))), QStringLiteral("second"));

    bar->dismiss();
    QTRY_VERIFY(!view->isVisible());
}

#include "tst_shell.moc"
