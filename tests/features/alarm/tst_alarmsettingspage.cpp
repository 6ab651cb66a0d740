// The alarm screen: the stored reminder switches, which show a tip when turned on, and the work
// days they ring on.
#include "i18n/LocaleProvider.h"
#include "session/ClockReminders.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

using namespace PageProbe;

namespace {
// Reads the switch control itself, whose object name is the entry's name plus "Switch". The entry
// has to exist on the open screen.
bool isOn(ShellHarness &h, const QString &entry)
{
    return h.object(entry + QStringLiteral("Switch"))->property("checked").toBool();
}

// The days whose buttons are down, as ISO digits ("12345").
QString daysShown(ShellHarness &h)
{
    QString days;
    // Counting from 1 (Monday) to 7 (Sunday) gives the digits in ascending order, whatever order
    // the days were switched in.
    for (int day = 1; day <= 7; ++day) {
        if (h.object(QStringLiteral("reminderDay%1").arg(day))->property("checked").toBool())
            days += QString::number(day);
    }
    return days;
}
} // namespace

// A test that needs stored values writes them first, then calls openShell() and openAlarms() in
// that order, because the row that leads to the alarm screen is on the settings screen that
// openShell() leaves open.
class TestAlarmSettingsPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void switchOnShowsTheTip_data();
    void switchOnShowsTheTip();
    void keptAcrossVisitsAndStarts();
    void daysByKeyboard();
    void saysWhenNotificationsAreOff();
    void switchArmsTheReminder();
    void followsTheLanguage();

private:
    static bool openShell(ShellHarness &h, const QString &language);
    static bool openAlarms(ShellHarness &h);
    // Serves as the runtime folder. As a member it outlives the shells, which are local to the
    // test functions.
    QTemporaryDir m_runtimeDir;
};

void TestAlarmSettingsPage::initTestCase()
{
    // Qt warns about a missing runtime folder, and init() turns any warning into a failure, so
    // this is set before the first shell loads.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    // Qt also expects this folder to belong to its owner alone and warns about wider rights.
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestAlarmSettingsPage::init()
{
    // The setting lasts for one test function only, so it is made here, where it runs again before
    // each of them.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

bool TestAlarmSettingsPage::openShell(ShellHarness &h, const QString &language)
{
    // Both keys are written before load(), so that they are in place when the shell starts.
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    // The chain stops at the first step that fails. A settings screen without the alarm row gives
    // false once the wait runs out.
    return h.load() && h.waitUntilReady() && h.click(QStringLiteral("navItem_settings")) &&
           QTest::qWaitFor([&] { return h.item(QStringLiteral("alarmEntry")) != nullptr; });
}

bool TestAlarmSettingsPage::openAlarms(ShellHarness &h)
{
    if (!h.click(QStringLiteral("alarmEntry")))
        return false;
    QObject *stack = h.object(QStringLiteral("rootStack"));
    // The page exists while the stack is still sliding it in, so the wait also asks for the stack
    // to be idle; a click during the slide could miss its target.
    return QTest::qWaitFor([&] {
        return h.item(QStringLiteral("alarmSettingsPage")) && !stack->property("busy").toBool();
    });
}

void TestAlarmSettingsPage::switchOnShowsTheTip_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");

    QTest::newRow("zh clock-in") << "zh"
                                 << "clockInEntry" << QStringLiteral("温馨提示")
                                 << QStringLiteral("上班前5分钟打卡提醒") << QStringLiteral("确定");
    QTest::newRow("en clock-in") << "en"
                                 << "clockInEntry"
                                 << "Kind Reminder"
                                 << "Clock-in Reminder 5 min before work"
                                 << "OK";
    QTest::newRow("en clock-out") << "en"
                                  << "clockOutEntry"
                                  << "Kind Reminder"
                                  << "Clock-out Reminder"
                                  << "OK";
}

void TestAlarmSettingsPage::switchOnShowsTheTip()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, button);

    ShellHarness h;
    QVERIFY(openShell(h, language));
    QVERIFY(openAlarms(h));
    // The switch has to start off, so that the click below turns it on, which is the change that
    // opens the tip.
    QVERIFY(!isOn(h, entry));
    // Taken after start-up and before the click, so an alert sent earlier is not blamed on the
    // switch.
    const QStringList alertsBefore = h.notifications.calls;

    QVERIFY(h.click(entry + QStringLiteral("Switch")));
    QVERIFY(isOn(h, entry));
    QObject *tip = h.object(QStringLiteral("alarmTip"));
    // Opening and closing can take several turns of the event loop, so both are polled rather than
    // checked once.
    QTRY_VERIFY(isOpen(tip));
    QCOMPARE(tip->property("title").toString(), title);
    QCOMPARE(textOf(h.object(QStringLiteral("alarmTipText"))), text);
    QCOMPARE(textOf(h.object(QStringLiteral("alarmTipButton"))), button);
    QVERIFY(h.click(QStringLiteral("alarmTipButton")));
    QTRY_VERIFY(isClosed(tip));

    // Off again (by the row this time): no tip.
    QVERIFY(h.click(entry));
    QVERIFY(!isOn(h, entry));
    QVERIFY(isClosed(tip)); // a tip would open at once
    // Switching sends nothing by itself.
    QCOMPARE(h.notifications.calls, alertsBefore);
}

// What the screen shows is what is stored: after leaving it, and at the next start.
void TestAlarmSettingsPage::keptAcrossVisitsAndStarts()
{
    ShellHarness h;
    // Seeded to differ from what a new store shows, which is both switches off and days 12345;
    // defaults would therefore fail the checks below.
    h.preferences().setBool(QStringLiteral("clock_out_reminder"), true);
    h.preferences().setStringList(QStringLiteral("reminder_days"), {"2", "6"});
    QVERIFY(openShell(h, QStringLiteral("en")));
    QVERIFY(openAlarms(h));
    QVERIFY(!isOn(h, QStringLiteral("clockInEntry")));
    QVERIFY(isOn(h, QStringLiteral("clockOutEntry")));
    QCOMPARE(daysShown(h), QStringLiteral("26"));

    // Turning clock-in on opens the tip, which is dismissed before the next click. Turning
    // clock-out off opens none, so that click needs no wait.
    QVERIFY(h.click(QStringLiteral("clockInEntry")));
    QObject *tip = h.object(QStringLiteral("alarmTip"));
    QTRY_VERIFY(isOpen(tip));
    QVERIFY(h.click(QStringLiteral("alarmTipButton")));
    QTRY_VERIFY(isClosed(tip));
    QVERIFY(h.click(QStringLiteral("clockOutEntry")));
    // Starting from 2 and 6, adding 1 and removing 6 leaves 1 and 2.
    QVERIFY(h.click(QStringLiteral("reminderDay1")));
    QVERIFY(h.click(QStringLiteral("reminderDay6")));
    QCOMPARE(daysShown(h), QStringLiteral("12"));

    QVERIFY(h.click(QStringLiteral("alarmBack")));
    // Waits until the page can no longer be found, so that openAlarms() finds the new page and not
    // the old one on its way out.
    QTRY_VERIFY(!h.item(QStringLiteral("alarmSettingsPage")));
    QVERIFY(openAlarms(h));
    QVERIFY(isOn(h, QStringLiteral("clockInEntry")));
    QVERIFY(!isOn(h, QStringLiteral("clockOutEntry")));
    QCOMPARE(daysShown(h), QStringLiteral("12"));

    // A second store opens the file while the shell is still running, so the values must already
    // be on disk and not just in the shell's memory.
    PreferenceStore stored(h.dataDir() + QStringLiteral("/preferences.ini"));
    QCOMPARE(stored.getBool(QStringLiteral("clock_in_reminder")), true);
    QCOMPARE(stored.getBool(QStringLiteral("clock_out_reminder")), false);
    // Days are stored as digit strings in ascending order, although day 1 was added after day 2.
    QCOMPARE(stored.getStringList(QStringLiteral("reminder_days")), (QStringList{"1", "2"}));
}

// Tab reaches every day, Space toggles it and the focus stays on it; each is read out by its
// full name, and its state with it.
void TestAlarmSettingsPage::daysByKeyboard()
{
    ShellHarness h;
    QVERIFY(openShell(h, QStringLiteral("en")));
    QVERIFY(openAlarms(h));
    QCOMPARE(daysShown(h), QStringLiteral("12345"));
    QQuickItem *saturday = h.item(QStringLiteral("reminderDay6"));
    QCOMPARE(textOf(saturday), QStringLiteral("Sat"));
    QCOMPARE(accessibleName(saturday), QStringLiteral("Saturday"));
    QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(saturday);
    QVERIFY(readOut->state().checkable);
    QVERIFY(!readOut->state().checked);
    // Twenty Tabs is an upper limit: if the focus never reaches the day, the check after the loop
    // fails instead of the test running forever.
    for (int i = 0; i < 20 && !saturday->hasActiveFocus(); ++i)
        QTest::keyClick(h.window(), Qt::Key_Tab);
    QVERIFY(saturday->hasActiveFocus());
    QTest::keyClick(h.window(), Qt::Key_Space);
    QTRY_COMPARE(daysShown(h), QStringLiteral("123456"));
    // Creating the buttons anew on each change would lose the focus and leave this pointer
    // dangling, so the toggle has to update the button in place.
    QVERIFY(saturday->hasActiveFocus());
    QVERIFY(readOut->state().checked);
    // The change must reach the settings as ISO day numbers, not just alter the look of the
    // button.
    QCOMPARE(h.app().settings()->reminderDays(), (QList<int>{1, 2, 3, 4, 5, 6}));
    QTest::keyClick(h.window(), Qt::Key_Space);
    QTRY_COMPARE(daysShown(h), QStringLiteral("12345"));
}

void TestAlarmSettingsPage::saysWhenNotificationsAreOff()
{
    ShellHarness h;
    QVERIFY(openShell(h, QStringLiteral("en")));
    QVERIFY(openAlarms(h));
    QQuickItem *note = h.item(QStringLiteral("notificationsOffNote"));
    QVERIFY(!note->isVisible());
    // Changed through the settings while the page is open. The note has to follow at once, since
    // the next check does not wait.
    h.app().settings()->setNotificationsEnabled(false);
    QVERIFY(note->isVisible());
    QCOMPARE(accessibleName(note),
             QStringLiteral("Notifications are off in Settings: no reminder will ring"));
}

// The root hands the switch to the reminders: on, the next work day's clock-in reminder is
// armed and goes out through the notification service.
void TestAlarmSettingsPage::switchArmsTheReminder()
{
    ShellHarness h; // Tuesday 09:00
    QVERIFY(openShell(h, QStringLiteral("en")));
    QVERIFY(openAlarms(h));
    ClockReminders *reminders = h.app().reminders();
    // With the switch off nothing is armed, and next() is empty.
    QCOMPARE(reminders->next(ClockReminders::ClockIn), std::nullopt);
    QVERIFY(h.click(QStringLiteral("clockInEntry")));
    // Five minutes before the 09:00 start of work. The clock stands at Tuesday 09:00, so Tuesday's
    // own 08:55 is already past and Wednesday's is next.
    const QDateTime wednesday(QDate(2025, 3, 5), QTime(8, 55));
    QCOMPARE(reminders->next(ClockReminders::ClockIn), wednesday);

    h.clock.set(wednesday);
    // Called by hand, because moving the test clock lets no real time pass for a timer.
    reminders->check();
    // The list must hold exactly one call, carrying the start of work and the 5 minutes left.
    QCOMPARE(h.notifications.matching(QStringLiteral("notifyClockIn")),
             QStringList{QStringLiteral("notifyClockIn(09:00|5)")});
}

void TestAlarmSettingsPage::followsTheLanguage()
{
    ShellHarness h;
    QVERIFY(openShell(h, QStringLiteral("en")));
    QVERIFY(openAlarms(h));
    QCOMPARE(textOf(h.object(QStringLiteral("clockOutEntry"))),
             QStringLiteral("Clock-out Reminder"));
    // The language changes while the page is open, so its texts have to follow without the page
    // being reopened.
    h.app().localeProvider()->setLocale(QStringLiteral("zh"));
    QCOMPARE(textOf(h.object(QStringLiteral("clockOutEntry"))), QStringLiteral("下班打卡提醒"));
    QCOMPARE(textOf(h.object(QStringLiteral("clockInEntry"))),
             QStringLiteral("上班前5分钟打卡提醒"));
    QCOMPARE(textOf(h.object(QStringLiteral("reminderDay7"))), QStringLiteral("周日"));
    // The button shows the short day name and a screen reader gets the full one; both have to
    // change.
    QCOMPARE(accessibleName(h.object(QStringLiteral("reminderDay7"))), QStringLiteral("星期日"));
}

QTEST_MAIN(TestAlarmSettingsPage)
#include "tst_alarmsettingspage.moc"
