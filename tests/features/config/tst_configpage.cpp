// The configuration screen in the real window, typed into with key events: what is typed is
// what is stored and shown again; a refused value keeps the screen and its message only while
// the field is wrong; a stored configuration that cannot be used opens the screen, keeps the
// rest of the ledger, and is replaced by the next valid save alone.
#include "session/AppProvider.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "ui/shell/LaunchState.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace PageProbe;

namespace {

// Clicks into the field, selects what it holds and types text over it.
bool typeInto(ShellHarness &h, const QString &field, const QString &text)
{
    // The editable item inside a field carries the field's object name plus "Input", so
    // "salaryField" is typed into through "salaryFieldInput". Without active focus the keys would
    // go to some other item, so the helper gives up before sending any.
    QQuickItem *input = h.item(field + QStringLiteral("Input"));
    if (!input || !h.click(input) || !input->hasActiveFocus())
        return false;
    // Select-all makes the first typed character replace the old content; otherwise the text would
    // be inserted into what the field already holds.
    QTest::keyClick(h.window(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        QTest::keyClick(h.window(), c.toLatin1());
    // Reading the text back turns a character that the input dropped or reformatted into a failure
    // here, rather than in a later comparison.
    return textOf(input) == text;
}

// Opens the time wheel of the field, turns it to hour:minute and confirms.
bool pickTime(ShellHarness &h, const QString &field, int hour, int minute)
{
    if (!h.click(field))
        return false;
    // The null check sits inside the wait, so an absent wheel ends in a timeout and false instead
    // of a null dereference.
    QObject *wheel = h.object(QStringLiteral("timePickerWheel"));
    if (!QTest::qWaitFor([&] { return wheel && wheel->property("opened").toBool(); }))
        return false;
    // The wheels are set by index, and the index is the value itself: 17 and 5 must come out as
    // "17:05". This needs the wheel to be open already, hence the wait above.
    h.object(QStringLiteral("hourWheel"))->setProperty("currentIndex", hour);
    h.object(QStringLiteral("minuteWheel"))->setProperty("currentIndex", minute);
    // Waiting until the wheel is invisible keeps the caller's next click from landing on a popup
    // that is still closing.
    return h.click(QStringLiteral("wheelOk")) &&
           QTest::qWaitFor([&] { return !wheel->property("visible").toBool(); });
}

// Needs the shell on display, since it starts from the navigation bar. The entry is waited for
// because the settings tab may not have built it when the first click returns.
bool openConfigFromSettings(ShellHarness &h)
{
    if (!h.click(QStringLiteral("navItem_settings")) ||
        !QTest::qWaitFor([&] { return h.item(QStringLiteral("configEntry")) != nullptr; }) ||
        !h.click(QStringLiteral("configEntry")))
        return false;
    QObject *stack = h.object(QStringLiteral("rootStack"));
    // Depth 2 is the shell plus the pushed configuration page. A stack that is still busy is
    // moving its pages, and a click aimed at an item in motion could miss it.
    return QTest::qWaitFor([&] {
        return stack->property("depth").toInt() == 2 && !stack->property("busy").toBool() &&
               h.item(QStringLiteral("configPage"));
    });
}

// The same file the harness's program opens: rows seeded here before load() are what it starts
// with, and reads after a save see what it stored.
QString dbPath(ShellHarness &h)
{
    return h.dataDir() + QStringLiteral("/quillo.db");
}

// Reads the file through a second StorageService instead of asking the running program, so a match
// shows that the save reached the database and not just the state in memory.
ConfigModel storedConfig(ShellHarness &h)
{
    StorageService storage(dbPath(h));
    storage.init();
    return storage.loadConfig();
}

// Every row of the tables, as text, through a connection of its own.
QStringList rowsOf(const QString &path, const QStringList &tables)
{
    QStringList rows;
    {
        // The inner scope destroys the query and the database handle before removeDatabase(). Qt
        // warns when a connection is removed while still in use, and init() makes a warning fail
        // the test.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "dump");
        raw.setDatabaseName(path);
        // A marker row and not an empty list, because an empty list is what refusedValueRetyped()
        // expects when nothing was stored.
        if (!raw.open())
            return {QStringLiteral("cannot open")};
        QSqlQuery q(raw);
        for (const QString &table : tables) {
            // Sorting by the first column makes two dumps comparable whatever order the rows were
            // inserted in: the days seeded as 4 March, then 3 March come out as 3, then 4. A table
            // name cannot be a bound value, so it is put into the text.
            q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
            while (q.next()) {
                QStringList cells{table};
                // A row becomes its table's name and its cells joined by bars, such as
                // "config|1|5000|22|8|09:00|18:00". The salary 5000.0 reads "5000" because
                // toString() drops the zero fraction.
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                rows << cells.join(u'|');
            }
        }
    }
    QSqlDatabase::removeDatabase("dump");
    return rows;
}

// Writes past StorageService and the form, which is how values the screen itself would refuse get
// into the table. The tables must exist, so callers run StorageService::init() first.
void execRaw(const QString &path, const QStringList &statements)
{
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "seed");
        raw.setDatabaseName(path);
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        // The statement is the failure text, so a refused insert shows which one it was.
        for (const QString &sql : statements)
            QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    QSqlDatabase::removeDatabase("seed");
}
} // namespace

// Drives the whole program through a ShellHarness that each test function builds for itself, once
// per data row. What the launch depends on, the seeded rows and the isConfigDone flag, has to be
// in place before load().
class TestConfigPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void typedValuesAreStoredAndShownAgain_data();
    void typedValuesAreStoredAndShownAgain();
    void refusedValueRetyped_data();
    void refusedValueRetyped();
    void unusableStoredConfig_data();
    void unusableStoredConfig();
    void homeSaysWhyNothingStarts();
    void tabReachesEveryField();

private:
    // A member, so that the directory outlives the single test functions: XDG_RUNTIME_DIR points
    // at it until the test object is destroyed, which also deletes it.
    QTemporaryDir m_runtimeDir;
};

void TestConfigPage::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    // Qt wants the runtime directory open to its owner alone and warns about other permissions,
    // which init() would turn into a failure.
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestConfigPage::init()
{
    // The pattern matches any warning text. Qt Test forgets it at the end of each test function,
    // so it is set here, before each run, and not in initTestCase(). A test that expects a warning
    // has to announce it with ignoreMessage().
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestConfigPage::typedValuesAreStoredAndShownAgain_data()
{
    QTest::addColumn<bool>("fromSettings");
    QTest::newRow("first launch") << false;
    QTest::newRow("from the settings") << true;
}

// Every field typed or picked, then saved: all five are stored, and the screen opened again
// shows them.
void TestConfigPage::typedValuesAreStoredAndShownAgain()
{
    QFETCH(bool, fromSettings);
    ShellHarness h;
    // With the flag set the launch goes to the shell; left unset, it shows the configuration
    // screen. The launch looks at it during load(), so it cannot be set later.
    if (fromSettings)
        h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load() && h.waitUntilReady());
    if (fromSettings)
        QVERIFY(openConfigFromSettings(h));
    // Opened from the settings, the page lies on the stack above the shell, so the launch state
    // still says Shell. The two rows thus cover both ways the page can be closed.
    QCOMPARE(h.app().launchState()->screen(),
             fromSettings ? LaunchState::Shell : LaunchState::Config);

    // The five values differ from 5000, 22, 8, 09:00 and 18:00, so a field that stayed at those
    // would show up in the comparison below.
    QVERIFY(typeInto(h, QStringLiteral("salaryField"), QStringLiteral("9000")));
    QVERIFY(typeInto(h, QStringLiteral("workDaysField"), QStringLiteral("20")));
    QVERIFY(typeInto(h, QStringLiteral("workHoursField"), QStringLiteral("6")));
    QVERIFY(pickTime(h, QStringLiteral("startTimeField"), 8, 30));
    QVERIFY(pickTime(h, QStringLiteral("endTimeField"), 17, 5));
    // Each edit left the others as typed.
    QCOMPARE(textOf(h.object(QStringLiteral("salaryFieldInput"))), QStringLiteral("9000"));
    QCOMPARE(textOf(h.object(QStringLiteral("workDaysFieldInput"))), QStringLiteral("20"));
    QCOMPARE(textOf(h.object(QStringLiteral("workHoursFieldInput"))), QStringLiteral("6"));
    QVERIFY(h.click(QStringLiteral("saveConfig")));
    QTRY_VERIFY(!h.item(QStringLiteral("configPage")));

    ConfigModel expected;
    expected.salary = 9000.0;
    expected.workDays = 20;
    expected.workHours = 6;
    expected.workStartTime = QStringLiteral("08:30");
    expected.workEndTime = QStringLiteral("17:05");
    // The database and the provider's live configuration are compared separately, since a save
    // that reached just one of them would look right until the next start.
    QCOMPARE(storedConfig(h), expected);
    QCOMPARE(*h.app().appProvider()->config(), expected);
    const auto saved = h.analytics.named(QStringLiteral("config_saved"));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved[0].value(QStringLiteral("workDays")).toInt(), 20);
    QCOMPARE(saved[0].value(QStringLiteral("workHours")).toInt(), 6);

    // Whichever way the screen was first shown, closing it leads to the shell, so both rows can
    // reopen it through the settings.
    QVERIFY(openConfigFromSettings(h));
    // Typed as "9000" but shown as "9000.0": the reopened field is filled from the stored number,
    // and ConfigForm::salaryText() writes whole salaries with one decimal.
    QCOMPARE(textOf(h.object(QStringLiteral("salaryFieldInput"))), QStringLiteral("9000.0"));
    QCOMPARE(textOf(h.object(QStringLiteral("workDaysFieldInput"))), QStringLiteral("20"));
    QCOMPARE(textOf(h.object(QStringLiteral("workHoursFieldInput"))), QStringLiteral("6"));
    QCOMPARE(textOf(h.object(QStringLiteral("startTimeFieldInput"))), QStringLiteral("08:30"));
    QCOMPARE(textOf(h.object(QStringLiteral("endTimeFieldInput"))), QStringLiteral("17:05"));
}

// One field is wrong per row and the others keep what the screen opened with, so the expected
// message can come from that field alone.
void TestConfigPage::refusedValueRetyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("valid");
    QTest::newRow("salary zero") << "salaryField"
                                 << "0"
                                 << "Enter a salary above 0 and up to 1,000,000,000"
                                 << "7000";
    QTest::newRow("40 working days") << "workDaysField"
                                     << "40"
                                     << "Working days must be between 1 and 31"
                                     << "21";
    QTest::newRow("no working hours") << "workHoursField"
                                      << "0"
                                      << "Working hours must be between 1 and 24"
                                      << "7";
}

// A refused save keeps the screen with the message and writes nothing; the message goes as
// soon as the field is valid, and the next save stores what was typed last.
void TestConfigPage::refusedValueRetyped()
{
    QFETCH(QString, field);
    QFETCH(QString, refused);
    QFETCH(QString, message);
    QFETCH(QString, valid);
    ShellHarness h;
    QVERIFY(h.load() && h.waitUntilReady());
    QObject *error = h.object(field + QStringLiteral("Error"));
    QVERIFY(error);

    QVERIFY(typeInto(h, field, refused));
    QVERIFY(h.click(QStringLiteral("saveConfig")));
    QVERIFY(h.item(QStringLiteral("configPage")));
    QCOMPARE(h.app().launchState()->screen(), LaunchState::Config);
    QCOMPARE(textOf(error), message);
    QVERIFY(h.analytics.named(QStringLiteral("config_saved")).isEmpty());
    // The table exists but holds no row yet. This also shows that the first launch does not store
    // a configuration before a save succeeds.
    QCOMPARE(rowsOf(dbPath(h), {QStringLiteral("config")}), QStringList());

    QVERIFY(typeInto(h, field, valid));
    // Compared with no save and no wait in between: the typing itself has to clear the message.
    QCOMPARE(textOf(error), QString());
    QVERIFY(!qobject_cast<QQuickItem *>(error)->isVisible());
    QCOMPARE(textOf(h.object(field + QStringLiteral("Input"))), valid);

    QVERIFY(h.click(QStringLiteral("saveConfig")));
    QTRY_VERIFY(h.item(QStringLiteral("mainScreen")));
    // The typed text is compared with the stored number printed plainly, so 7000.0 gives "7000".
    // QString::number() is used because salaryText() would give "7000.0".
    const QString stored = field == u"salaryField"     ? QString::number(storedConfig(h).salary)
                           : field == u"workDaysField" ? QString::number(storedConfig(h).workDays)
                                                       : QString::number(storedConfig(h).workHours);
    QCOMPARE(stored, valid);
    // One event after two clicks on save: the refused one added none.
    QCOMPARE(h.analytics.named(QStringLiteral("config_saved")).size(), 1);
}

// The first column goes unchanged into the INSERT statement, so it must be valid SQL. The last one
// leaves out the "config|1|" that the dump puts in front.
void TestConfigPage::unusableStoredConfig_data()
{
    QTest::addColumn<QString>("values"); // salary, workDays, workHours, start, end
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("retyped"); // empty: picked on the wheel as 09:00
    QTest::addColumn<QString>("stored");  // the row after the save

    QTest::newRow("salary zero") << "0.0, 22, 8, '09:00', '18:00'"
                                 << "salaryField"
                                 << "0.0"
                                 << "the stored monthly salary is not valid: 0"
                                 << "5000"
                                 << "5000|22|8|09:00|18:00";
    QTest::newRow("negative salary") << "-22000.0, 22, 8, '09:00', '18:00'"
                                     << "salaryField"
                                     << "-22000.0"
                                     << "the stored monthly salary is not valid: -22000"
                                     << "22000"
                                     << "22000|22|8|09:00|18:00";
    // 2^32 cut to 32 bits would be 0. The field and the message must both show the full
    // 4294967296, so the stored number has to be carried in a wider type until it is reported.
    QTest::newRow("2^32 working days")
        << "5000.0, 4294967296, 8, '09:00', '18:00'"
        << "workDaysField"
        << "4294967296"
        << "the stored number of working days per month is not valid: 4294967296"
        << "21"
        << "5000|21|8|09:00|18:00";
    QTest::newRow("25 working hours")
        << "5000.0, 22, 25, '09:00', '18:00'"
        << "workHoursField"
        << "25"
        << "the stored number of working hours per day is not valid: 25"
        << "9"
        << "5000|22|9|09:00|18:00";
    QTest::newRow("unreadable start") << "5000.0, 22, 8, '25:99', '18:00'"
                                      << "startTimeField"
                                      << "25:99"
                                      << "the stored start of work is not valid: 25:99"
                                      << ""
                                      << "5000|22|8|09:00|18:00";
}

// The rest of the ledger loads as usual; the screen asks for the configuration with the
// stored value and its message; no session starts until a valid save, which replaces the
// configuration row and nothing else.
void TestConfigPage::unusableStoredConfig()
{
    QFETCH(QString, values);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(QString, retyped);
    QFETCH(QString, stored);
    ShellHarness h;
    {
        StorageService storage(dbPath(h));
        storage.init();
    }
    execRaw(dbPath(h),
            {QStringLiteral("INSERT INTO config (salary, workDays, workHours, workStartTime, "
                            "workEndTime) VALUES (%1)")
                 .arg(values),
             QStringLiteral("INSERT INTO daily_record VALUES ('2025-03-04', 3600, 600, 31.56)"),
             QStringLiteral("INSERT INTO daily_record VALUES ('2025-03-03', 7200, 0, 63.12)"),
             QStringLiteral("INSERT INTO session (status, start_time, date) VALUES "
                            "('working', '2025-03-04T09:30:00.000+00:00', '2025-03-04')")});
    const QStringList others{QStringLiteral("daily_record"), QStringLiteral("session")};
    // Taken before the program starts, so the later comparison covers loading, the refused start
    // and the save together.
    const QStringList before = rowsOf(dbPath(h), others);
    // The flag says the configuration was done, yet the configuration screen is expected below: an
    // unusable row outweighs the flag.
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);

    // Announced before load(), during which the warning is emitted. It exempts this one text from
    // failOnWarning(), and the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^The stored configuration cannot be used"));
    QVERIFY(h.load() && h.waitUntilReady());
    AppProvider *app = h.app().appProvider();
    // An unusable configuration is not a failed load: the provider counts as loaded and reports no
    // failure.
    QVERIFY(app->isLoaded());
    QVERIFY(!app->loadFailure().failed());
    // 3600 is the work of 4 March alone, so the harness's clock has to stand on that day. With the
    // 3 March row added it would be 10800.
    QCOMPARE(Money::wholeSeconds(app->stats()->todayWorkDuration), 3600);
    QCOMPARE(h.app().launchState()->screen(), LaunchState::Config);
    QVERIFY(h.item(QStringLiteral("configPage")));
    QVERIFY(!h.item(QStringLiteral("mainScreen")));
    QCOMPARE(textOf(h.object(field + QStringLiteral("Input"))), shown);
    QObject *error = h.object(field + QStringLiteral("Error"));
    QCOMPARE(textOf(error), message);

    // Called on the provider directly, with no button in between, so the refusal must come from
    // the provider and not from a disabled control.
    app->startWork();
    QVERIFY(app->isIdle());
    QVERIFY(!h.ticker.isActive());

    if (retyped.isEmpty())
        QVERIFY(pickTime(h, field, 9, 0));
    else
        QVERIFY(typeInto(h, field, retyped));
    QCOMPARE(textOf(error), QString());
    QVERIFY(h.click(QStringLiteral("saveConfig")));
    QTRY_VERIFY(h.item(QStringLiteral("mainScreen")));

    // The list has exactly one element and its id is still 1: the save overwrote the seeded row
    // and did not add a second one.
    QCOMPARE(rowsOf(dbPath(h), {QStringLiteral("config")}),
             QStringList{QStringLiteral("config|1|") + stored});
    QCOMPARE(rowsOf(dbPath(h), others), before);
    QVERIFY(app->isConfigUsable());
    // The same provider accepts the new configuration without a restart. Work starts after the
    // rows were compared, so the new session cannot disturb that comparison.
    app->startWork();
    QVERIFY(app->isWorking());
}

// Leaving the screen with the back arrow reaches the home screen, which says why focus work does
// nothing there.
void TestConfigPage::homeSaysWhyNothingStarts()
{
    ShellHarness h;
    {
        StorageService storage(dbPath(h));
        storage.init();
    }
    execRaw(dbPath(h), {QStringLiteral("INSERT INTO config (salary, workDays, workHours, "
                                       "workStartTime, workEndTime) VALUES (0.0, 22, 8, '09:00', "
                                       "'18:00')")});
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^The stored configuration cannot be used"));
    QVERIFY(h.load() && h.waitUntilReady());
    // Back leaves without saving, so the home screen comes up while the stored salary is still 0.
    QVERIFY(h.click(QStringLiteral("configBack")));
    QTRY_VERIFY(h.item(QStringLiteral("mainScreen")));
    QObject *notice = h.object(QStringLiteral("readOnlyNotice"));
    QTRY_VERIFY(notice->property("visible").toBool());
    QCOMPARE(textOf(notice), QStringLiteral("Your stored configuration is not valid: save a valid "
                                            "one in Settings → Configuration Settings to start"));
}

// From the salary, Tab reaches every field in reading order, then the save button; Shift+Tab
// goes back; Enter on a time field opens its wheel.
void TestConfigPage::tabReachesEveryField()
{
    ShellHarness h;
    QVERIFY(h.load() && h.waitUntilReady());
    // The click sets the starting point, which is why the order below begins with the second
    // field.
    QVERIFY(h.click(h.item(QStringLiteral("salaryFieldInput"))));
    const QStringList order{"workDaysFieldInput", "workHoursFieldInput", "startTimeFieldInput",
                            "endTimeFieldInput", "saveConfig"};
    for (const QString &name : order) {
        QTest::keyClick(h.window(), Qt::Key_Tab);
        QTRY_VERIFY2(h.item(name)->hasActiveFocus(), qPrintable(name));
    }
    // Focus stands on the save button after the loop above, so two steps back end on the start
    // time, where Return is pressed. Qt reports Shift+Tab as Key_Backtab with the Shift modifier,
    // and the event is sent in that form.
    for (const char *name : {"endTimeFieldInput", "startTimeFieldInput"}) {
        QTest::keyClick(h.window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY2(h.item(QLatin1String(name))->hasActiveFocus(), name);
    }
    QTest::keyClick(h.window(), Qt::Key_Return);
    QObject *wheel = h.object(QStringLiteral("timePickerWheel"));
    QTRY_VERIFY(wheel && wheel->property("opened").toBool());
}

QTEST_MAIN(TestConfigPage)
#include "tst_configpage.moc"
