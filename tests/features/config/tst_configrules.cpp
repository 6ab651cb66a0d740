// The configuration form's rules: salary text, parsing, bounds, finishing, the wheel.
#include "features/config/ConfigForm.h"
#include "i18n/LocaleProvider.h"
#include "root/AppPages.h"
#include "storage/PreferenceStore.h"
#include "support/RecordingAnalytics.h"
#include "ui/controls/TimeWheelModel.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/Navigator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Checks the form without a window. The text rules are static functions fed from tables; the two
// tests that save build a ConfigForm by hand and set the objects it works with as properties, with
// no provider or database among them.
class TestConfigRules : public QObject {
    Q_OBJECT
private slots:
    void salaryText_data();
    void salaryText();
    void parseSalary_data();
    void parseSalary();
    void parseWholeNumber_data();
    void parseWholeNumber();
    void configFinishes();
    void configBounds_data();
    void configBounds();
    void wheelStart_data();
    void wheelStart();
};

// The expected text is the shortest one that reads back as the same number, with ".0" added when
// it would otherwise look like an integer. Zero and negative salaries have a text too, because a
// stored value that is out of bounds is still shown in its field.
void TestConfigRules::salaryText_data()
{
    QTest::addColumn<double>("salary");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5000.0 << "5000.0";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("shortest") << 0.1 << "0.1";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative") << -300.0 << "-300.0";
    QTest::newRow("large") << 123456789.0 << "123456789.0";
    // In exponent form no ".0" is added: "1e+21" already reads as a floating-point number.
    QTest::newRow("huge") << 1e21 << "1e+21";
}

void TestConfigRules::salaryText()
{
    QFETCH(double, salary);
    QFETCH(QString, text);
    QCOMPARE(ConfigForm::salaryText(salary), text);
    // The round trip matters because the screen fills the field with this text and a save parses
    // it again; a lossy text would change the salary on a save without edits.
    QCOMPARE(ConfigForm::parseSalary(text), salary);
}

// Text that gives no finite number falls back to 5000. The sign is not checked here: -200 passes,
// and refusing it is left to the bounds in save().
void TestConfigRules::parseSalary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("salary");
    QTest::newRow("blanks around") << "  8000 " << 8000.0;
    QTest::newRow("letters") << "abc" << 5000.0;
    QTest::newRow("empty") << "" << 5000.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative accepted") << "-200" << -200.0;
    // "inf" and "nan" are spellings that Qt's number parser accepts, so a successful conversion is
    // not enough: the result must be finite as well.
    QTest::newRow("infinite") << "inf" << 5000.0;
    QTest::newRow("not a number") << "nan" << 5000.0;
    // The largest double is about 1.8e308, so 1e999 cannot be held and takes the fallback.
    QTest::newRow("overflow") << "1e999" << 5000.0;
}

void TestConfigRules::parseSalary()
{
    QFETCH(QString, text);
    QFETCH(double, salary);
    QCOMPARE(ConfigForm::parseSalary(text), salary);
}

void TestConfigRules::parseWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // with fallback 22
    QTest::newRow("plain") << "20" << 20;
    QTest::newRow("blanks") << " 7 " << 7;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("decimal") << "22.5" << 22;
    QTest::newRow("empty") << "" << 22;
    // Read as hexadecimal this would be 16; the expected 22 is the fallback, so just decimal
    // digits count.
    QTest::newRow("hex") << "0x10" << 22;
    // Above the int maximum of 2147483647, so the fallback is taken instead of a wrapped number.
    QTest::newRow("too large") << "99999999999" << 22;
}

void TestConfigRules::parseWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ConfigForm::parseWholeNumber(text, 22), value);
}

// Save and back both finish the configuration screen: shown by the launch (first launch)
// the shell replaces it, the launch flag recorded by a save only; pushed over the shell,
// by closing it.
void TestConfigRules::configFinishes()
{
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("preferences.ini")));
    LaunchState launch(&prefs, AppPages::table(), nullptr);
    // Until checkConfig() has looked at the flag there is no screen to load, so the content is
    // empty at first.
    QVERIFY(launch.content().isEmpty());
    launch.checkConfig();
    QCOMPARE(launch.screen(), LaunchState::Config);
    QVERIFY(
        launch.content().toString().endsWith(QStringLiteral("/features/config/ConfigPage.qml")));
    // The navigator holds a pushed page from the start, although the first form belongs to the
    // launch. That lets the test show that finishing a launch screen leaves the stack alone.
    Navigator nav(AppPages::table(), nullptr);
    nav.push(Pages::ConfigPage);
    QSignalSpy popped(&nav, &Navigator::popRequested);

    RecordingAnalytics analytics;
    ConfigForm form;
    // The base type is named explicitly so that the variant holds an AnalyticsService pointer and
    // not a RecordingAnalytics one.
    form.setProperty("analytics", QVariant::fromValue<AnalyticsService *>(&analytics));
    form.setProperty("launchState", QVariant::fromValue(&launch));
    form.setProperty("navigator", QVariant::fromValue(&nav));
    // Back on the first launch: the shell for this run, and the question again at the next.
    form.finish();
    QCOMPARE(launch.screen(), LaunchState::Shell);
    QVERIFY(launch.content().toString().endsWith(QStringLiteral("/ui/shell/MainScreen.qml")));
    // Empty and not false: going back does not write the flag at all.
    QCOMPARE(prefs.getBool(QStringLiteral("isConfigDone")), std::nullopt);
    QCOMPARE(popped.size(), 0);
    {
        // A second LaunchState on the same preferences stands for the next start of the program.
        // As no flag was written, it asks for the configuration again.
        LaunchState next(&prefs, AppPages::table(), nullptr);
        next.checkConfig();
        QCOMPARE(next.screen(), LaunchState::Config);
        ConfigForm saving;
        saving.setProperty("analytics", QVariant::fromValue<AnalyticsService *>(&analytics));
        saving.setProperty("launchState", QVariant::fromValue(&next));
        saving.setProperty("navigator", QVariant::fromValue(&nav));
        QVERIFY(saving.save());
        QCOMPARE(next.screen(), LaunchState::Shell);
        QCOMPARE(prefs.getBool(QStringLiteral("isConfigDone")), std::optional(true));
    }

    // By now this form's launch state is at Shell, so the same form counts as a pushed page:
    // saving requests one pop, and the depth goes from 1 to 0.
    form.save();
    QCOMPARE(popped.size(), 1);
    QCOMPARE(nav.depth(), 0);
}

// The start of work is 09:00 in each row, set in the test itself, so the end times here are to be
// read against that.
void TestConfigRules::configBounds_data()
{
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("refusedWith"); // the fields with a message
    const QStringList none;
    QTest::newRow("defaults") << "5000.0"
                              << "22"
                              << "8"
                              << "18:00" << none;
    // The upper bounds are inclusive, and an end one minute after the start is enough. That 24
    // hours pass with a one-minute span shows that the hours are not checked against the start and
    // end times.
    QTest::newRow("the bounds themselves") << "1000000000"
                                           << "31"
                                           << "24"
                                           << "09:01" << none;
    QTest::newRow("smallest") << "0.01"
                              << "1"
                              << "1"
                              << "18:00" << none;
    // Nothing typed is replaced by a default: each field says why it is refused.
    QTest::newRow("unreadable texts")
        << "abc"
        << "x"
        << ""
        << "18:00"
        << QStringList{"salary=notANumber", "workDays=notANumber", "workHours=notANumber"};
    // 7.5 hours are 450 whole minutes and are accepted, with the blanks around the number ignored.
    QTest::newRow("hours to the minute") << "5000"
                                         << "21"
                                         << " 7.5 "
                                         << "18:00" << none;
    // 7.33 hours are 439.8 minutes, not a whole number, so a message of its own appears instead of
    // the one for the bounds.
    QTest::newRow("hours finer than a minute")
        << "5000"
        << "22"
        << "7.33"
        << "18:00" << QStringList{"workHours=workHoursMinutes"};
    QTest::newRow("days are whole") << "5000"
                                    << "22.5"
                                    << "8"
                                    << "18:00" << QStringList{"workDays=workDaysWhole"};
    QTest::newRow("salary zero") << "0"
                                 << "22"
                                 << "8"
                                 << "18:00" << QStringList{"salary"};
    QTest::newRow("salary negative") << "-22000"
                                     << "22"
                                     << "8"
                                     << "18:00" << QStringList{"salary"};
    // Half a unit above the limit: rounding or cutting the fraction before the comparison would
    // let it through.
    QTest::newRow("salary above 10^9") << "1000000000.5"
                                       << "22"
                                       << "8"
                                       << "18:00" << QStringList{"salary"};
    // A finite double, yet the expected message is the one for text that is no number, not the one
    // for the bounds.
    QTest::newRow("salary 1e308") << "1e308"
                                  << "22"
                                  << "8"
                                  << "18:00" << QStringList{"salary=notANumber"};
    QTest::newRow("no working days") << "5000"
                                     << "0"
                                     << "8"
                                     << "18:00" << QStringList{"workDays"};
    QTest::newRow("32 working days") << "5000"
                                     << "32"
                                     << "8"
                                     << "18:00" << QStringList{"workDays"};
    // Too large for an int but still read as a number, so the message is the one for the bounds
    // and not "notANumber".
    QTest::newRow("2^32 working days") << "5000"
                                       << "4294967296"
                                       << "8"
                                       << "18:00" << QStringList{"workDays"};
    QTest::newRow("no working hours") << "5000"
                                      << "22"
                                      << "0"
                                      << "18:00" << QStringList{"workHours"};
    QTest::newRow("25 working hours") << "5000"
                                      << "22"
                                      << "25"
                                      << "18:00" << QStringList{"workHours"};
    QTest::newRow("end before start") << "5000"
                                      << "22"
                                      << "8"
                                      << "08:00" << QStringList{"workEndTime"};
    // The end must be later than the start; equal times are refused just like an earlier end.
    QTest::newRow("end at start") << "5000"
                                  << "22"
                                  << "8"
                                  << "09:00" << QStringList{"workEndTime"};
    // Four messages at once: the check goes on after the first wrong field, so the user sees
    // everything to correct in one go.
    QTest::newRow("everything wrong")
        << "-1"
        << "99"
        << "-8"
        << "00:00" << QStringList{"salary", "workDays", "workHours", "workEndTime"};
}

// The screen refuses a configuration out of bounds with a message on each such field, and
// neither saves, reports nor closes; a later valid save clears the messages.
void TestConfigRules::configBounds()
{
    QFETCH(QString, salary);
    QFETCH(QString, days);
    QFETCH(QString, hours);
    QFETCH(QString, end);
    QFETCH(QStringList, refusedWith);
    // "field" shows the field's bounds message; "field=key" another one.
    const QStringList fields{"salary", "workDays", "workHours", "workEndTime"};
    // Keys stand at the same index as their fields. An entry such as "workHours=workHoursMinutes"
    // replaces the key at index 2, while a plain "workHours" keeps "workHoursInvalid".
    QStringList keys{"salaryInvalid", "workDaysInvalid", "workHoursInvalid", "workEndInvalid"};
    QStringList refused;
    for (const QString &entry : refusedWith) {
        const QString field = entry.section(u'=', 0, 0);
        refused << field;
        if (entry.contains(u'='))
            keys[fields.indexOf(field)] = entry.section(u'=', 1);
    }
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("preferences.ini")));
    LocaleProvider locale(&prefs, QStringLiteral("en"));
    Navigator nav(AppPages::table(), nullptr);
    nav.push(Pages::ConfigPage);
    LaunchState launch(&prefs, AppPages::table(),
                       nullptr); // not the launch's screen: pushed, so a save pops it
    RecordingAnalytics analytics;
    ConfigForm form;
    form.setLocale(&locale);
    form.setProperty("analytics", QVariant::fromValue<AnalyticsService *>(&analytics));
    form.setProperty("launchState", QVariant::fromValue(&launch));
    form.setProperty("navigator", QVariant::fromValue(&nav));
    form.setProperty("salaryText", salary);
    form.setProperty("workDaysText", days);
    form.setProperty("workHoursText", hours);
    form.setProperty("workStartTime", QStringLiteral("09:00"));
    form.setProperty("workEndTime", end);
    QSignalSpy popped(&nav, &Navigator::popRequested);

    // The return value and the pop have to agree: a refused save returns false and leaves the page
    // on the stack.
    QCOMPARE(form.save(), refused.isEmpty());
    QCOMPARE(popped.size(), refused.isEmpty() ? 1 : 0);
    // Checked in both directions: a refused field shows its exact text, and an accepted one has an
    // empty error. The property name is built from the field, such as "salaryError".
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString shown = form.property((fields[i] + "Error").toLatin1()).toString();
        QCOMPARE(shown, refused.contains(fields[i]) ? locale.text(keys[i]) : QString());
    }
    // Rows without a refused field end here, because the rest reads refused.first(), which needs a
    // non-empty list.
    if (refused.isEmpty())
        return;
    QVERIFY(!form.salaryError().isEmpty() || !form.workDaysError().isEmpty() ||
            !form.workHoursError().isEmpty() || !form.workEndTimeError().isEmpty());
    // The messages follow the language.
    locale.setLocale(QStringLiteral("zh"));
    // Read without another save, so the form has to look the text up again in the new language and
    // cannot keep the English string.
    QCOMPARE(form.property((refused.first() + "Error").toLatin1()).toString(),
             locale.text(keys[fields.indexOf(refused.first())]));
    form.fill(ConfigModel::defaultConfig());
    QVERIFY(form.save());
    QVERIFY(form.salaryError().isEmpty() && form.workEndTimeError().isEmpty());
}

// Parts that cannot be read fall back to 09:00, an absent minute counts as 0, and parts out of
// range go to the nearest valid value: 25:70 becomes 23:59.
void TestConfigRules::wheelStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("result");
    QTest::newRow("stored time") << "18:30" << 18 << 30 << "18:30";
    QTest::newRow("empty") << "" << 9 << 0 << "09:00";
    QTest::newRow("no minutes") << "7" << 7 << 0 << "07:00";
    QTest::newRow("unreadable") << "ab:cd" << 9 << 0 << "09:00";
    QTest::newRow("short minutes") << "8:5" << 8 << 5 << "08:05";
    QTest::newRow("out of range") << "25:70" << 23 << 59 << "23:59";
}

void TestConfigRules::wheelStart()
{
    QFETCH(QString, text);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, result);
    TimeWheelModel wheel;
    wheel.setInitialText(text);
    QCOMPARE(wheel.hour(), hour);
    QCOMPARE(wheel.minute(), minute);
    // The result is padded to two digits whatever was put in, so "8:5" leaves the wheel as
    // "08:05".
    QCOMPARE(wheel.resultText(), result);
}

QTEST_MAIN(TestConfigRules)
#include "tst_configrules.moc"
