// The shell's rules without a window: form parsing, time wheel, goal answers, tab colours,
// text styles, lifecycle mapping and the quit signals.
#include "features/config/ConfigForm.h"
#include "features/config/TimeWheelModel.h"
#include "features/goal/GoalDialogModel.h"
#include "i18n/LocaleProvider.h"
#include "platform/AppLifecycle.h"
#include "platform/QuitSignalWatcher.h"
#include "storage/PreferenceStore.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/NavBarModel.h"
#include "ui/shell/Navigator.h"
#include "ui/theme/AppTheme.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TestShellRules : public QObject {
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
    void goalAnswer_data();
    void goalAnswer();
    void goalText_data();
    void goalText();
    void navColours_data();
    void navColours();
    void navSelect();
    void textStyles_data();
    void textStyles();
    void navigatorPages();
    void lifecycle_data();
    void lifecycle();
    void quitSignals_data();
    void quitSignals();
};

void TestShellRules::salaryText_data()
{
    QTest::addColumn<double>("salary");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5000.0 << "5000.0";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("shortest") << 0.1 << "0.1";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative") << -300.0 << "-300.0";
    QTest::newRow("large") << 123456789.0 << "123456789.0";
    QTest::newRow("huge") << 1e21 << "1e+21";
}

void TestShellRules::salaryText()
{
    QFETCH(double, salary);
    QFETCH(QString, text);
    QCOMPARE(ConfigForm::salaryText(salary), text);
    QCOMPARE(ConfigForm::parseSalary(text), salary);
}

void TestShellRules::parseSalary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("salary");
    QTest::newRow("blanks around") << "  8000 " << 8000.0;
    QTest::newRow("letters") << "abc" << 5000.0;
    QTest::newRow("empty") << "" << 5000.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative accepted") << "-200" << -200.0;
    QTest::newRow("infinite") << "inf" << 5000.0;
    QTest::newRow("not a number") << "nan" << 5000.0;
    QTest::newRow("overflow") << "1e999" << 5000.0;
}

void TestShellRules::parseSalary()
{
    QFETCH(QString, text);
    QFETCH(double, salary);
    QCOMPARE(ConfigForm::parseSalary(text), salary);
}

void TestShellRules::parseWholeNumber_data()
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
    QTest::newRow("hex") << "0x10" << 22;
    QTest::newRow("too large") << "99999999999" << 22;
}

void TestShellRules::parseWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ConfigForm::parseWholeNumber(text, 22), value);
}

// Save and back both finish the configuration screen: shown by the launch (first launch)
// by recording the launch flag, after which the shell replaces it; pushed over the shell,
// by closing it.
void TestShellRules::configFinishes()
{
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("preferences.ini")));
    LaunchState launch(&prefs, nullptr);
    QVERIFY(launch.content().isEmpty());
    launch.checkConfig();
    QCOMPARE(launch.screen(), LaunchState::Config);
    QVERIFY(
        launch.content().toString().endsWith(QStringLiteral("/features/config/ConfigPage.qml")));
    Navigator nav(nullptr);
    nav.push(QStringLiteral("ConfigPage"));
    QSignalSpy popped(&nav, &Navigator::popRequested);

    ConfigForm form;
    form.setProperty("launchState", QVariant::fromValue(&launch));
    form.setProperty("navigator", QVariant::fromValue(&nav));
    form.finish();
    QCOMPARE(launch.screen(), LaunchState::Shell);
    QVERIFY(launch.content().toString().endsWith(QStringLiteral("/ui/shell/MainScreen.qml")));
    QCOMPARE(prefs.getBool(QStringLiteral("isConfigDone")), std::optional(true));
    QCOMPARE(popped.size(), 0);

    form.save();
    QCOMPARE(popped.size(), 1);
    QCOMPARE(nav.depth(), 0);
}

void TestShellRules::configBounds_data()
{
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("refused"); // the fields with a message
    const QStringList none;
    QTest::newRow("defaults") << "5000.0"
                              << "22"
                              << "8"
                              << "18:00" << none;
    QTest::newRow("the bounds themselves") << "1000000000"
                                           << "31"
                                           << "24"
                                           << "09:01" << none;
    QTest::newRow("smallest") << "0.01"
                              << "1"
                              << "1"
                              << "18:00" << none;
    // Unreadable text stands for the default, as before.
    QTest::newRow("unreadable texts") << "abc"
                                      << "22.5"
                                      << ""
                                      << "18:00" << none;
    QTest::newRow("salary zero") << "0"
                                 << "22"
                                 << "8"
                                 << "18:00" << QStringList{"salary"};
    QTest::newRow("salary negative") << "-22000"
                                     << "22"
                                     << "8"
                                     << "18:00" << QStringList{"salary"};
    QTest::newRow("salary above 10^9") << "1000000000.5"
                                       << "22"
                                       << "8"
                                       << "18:00" << QStringList{"salary"};
    QTest::newRow("salary 1e308") << "1e308"
                                  << "22"
                                  << "8"
                                  << "18:00" << QStringList{"salary"};
    QTest::newRow("no working days") << "5000"
                                     << "0"
                                     << "8"
                                     << "18:00" << QStringList{"workDays"};
    QTest::newRow("32 working days") << "5000"
                                     << "32"
                                     << "8"
                                     << "18:00" << QStringList{"workDays"};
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
    QTest::newRow("end at start") << "5000"
                                  << "22"
                                  << "8"
                                  << "09:00" << QStringList{"workEndTime"};
    QTest::newRow("everything wrong")
        << "-1"
        << "99"
        << "-8"
        << "00:00" << QStringList{"salary", "workDays", "workHours", "workEndTime"};
}

// The screen refuses a configuration out of bounds with a message on each such field, and
// neither saves, reports nor closes; a later valid save clears the messages.
void TestShellRules::configBounds()
{
    QFETCH(QString, salary);
    QFETCH(QString, days);
    QFETCH(QString, hours);
    QFETCH(QString, end);
    QFETCH(QStringList, refused);
    QTemporaryDir dir;
    PreferenceStore prefs(dir.filePath(QStringLiteral("preferences.ini")));
    LocaleProvider locale(&prefs, QStringLiteral("en"));
    Navigator nav(nullptr);
    nav.push(QStringLiteral("ConfigPage"));
    ConfigForm form;
    form.setLocale(&locale);
    form.setProperty("navigator", QVariant::fromValue(&nav));
    form.setProperty("salaryText", salary);
    form.setProperty("workDaysText", days);
    form.setProperty("workHoursText", hours);
    form.setProperty("workStartTime", QStringLiteral("09:00"));
    form.setProperty("workEndTime", end);
    QSignalSpy popped(&nav, &Navigator::popRequested);

    QCOMPARE(form.save(), refused.isEmpty());
    QCOMPARE(popped.size(), refused.isEmpty() ? 1 : 0);
    const QStringList fields{"salary", "workDays", "workHours", "workEndTime"};
    const QStringList keys{"salaryInvalid", "workDaysInvalid", "workHoursInvalid",
                           "workEndInvalid"};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString shown = form.property((fields[i] + "Error").toLatin1()).toString();
        QCOMPARE(shown, refused.contains(fields[i]) ? locale.text(keys[i]) : QString());
    }
    if (refused.isEmpty())
        return;
    QVERIFY(!form.salaryError().isEmpty() || !form.workDaysError().isEmpty() ||
            !form.workHoursError().isEmpty() || !form.workEndTimeError().isEmpty());
    // The messages follow the language.
    locale.setLocale(QStringLiteral("zh"));
    QCOMPARE(form.property((refused.first() + "Error").toLatin1()).toString(),
             locale.text(keys[fields.indexOf(refused.first())]));
    form.fill(ConfigModel::defaultConfig());
    QVERIFY(form.save());
    QVERIFY(form.salaryError().isEmpty() && form.workEndTimeError().isEmpty());
}

void TestShellRules::wheelStart_data()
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

void TestShellRules::wheelStart()
{
    QFETCH(QString, text);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, result);
    TimeWheelModel wheel;
    wheel.setInitialText(text);
    QCOMPARE(wheel.hour(), hour);
    QCOMPARE(wheel.minute(), minute);
    QCOMPARE(wheel.resultText(), result);
}

void TestShellRules::goalAnswer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("amount");
    using O = GoalDialogModel::Outcome;
    QTest::newRow("empty keeps") << "" << int(O::Keep) << 0.0;
    QTest::newRow("letters keep") << "abc" << int(O::Keep) << 0.0;
    QTest::newRow("negative clears") << "-5" << int(O::Clear) << 0.0;
    QTest::newRow("clear marker") << "-1" << int(O::Clear) << 0.0;
    QTest::newRow("zero sets") << "0" << int(O::Set) << 0.0;
    QTest::newRow("decimals set") << " 250.5 " << int(O::Set) << 250.5;
}

void TestShellRules::goalAnswer()
{
    QFETCH(QString, text);
    QFETCH(int, outcome);
    QFETCH(double, amount);
    const auto decision = GoalDialogModel::decide(GoalDialogModel::parseAmount(text));
    QCOMPARE(int(decision.outcome), outcome);
    QCOMPARE(decision.amount, amount);
}

void TestShellRules::goalText_data()
{
    QTest::addColumn<QVariant>("goal");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QVariant() << "";
    QTest::newRow("rounds up") << QVariant(300.6) << "301";
    QTest::newRow("half away from zero") << QVariant(250.5) << "251";
    QTest::newRow("zero") << QVariant(0.0) << "0";
}

void TestShellRules::goalText()
{
    QFETCH(QVariant, goal);
    QFETCH(QString, text);
    const std::optional<double> value =
        goal.isValid() ? std::optional(goal.toDouble()) : std::nullopt;
    QCOMPARE(GoalDialogModel::goalText(value), text);
}

void TestShellRules::navColours_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("weight");
    QTest::newRow("selected") << true << QColor::fromRgba(0xFF3DDC97)
                              << QColor::fromRgbF(0x3D / 255.0, 0xDC / 255.0, 0x97 / 255.0, 0.1)
                              << int(QFont::Bold);
    QTest::newRow("not selected") << false << QColor::fromRgba(0xFF98A1AD)
                                  << QColor(Qt::transparent) << int(QFont::Normal);
}

void TestShellRules::navColours()
{
    QFETCH(bool, selected);
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(int, weight);
    QCOMPARE(NavBarModel::foreground(selected), foreground);
    QCOMPARE(NavBarModel::background(selected).rgb(), background.rgb());
    QVERIFY(qAbs(NavBarModel::background(selected).alphaF() - background.alphaF()) < 0.01);
    QCOMPARE(NavBarModel::labelWeight(selected), weight);
}

void TestShellRules::navSelect()
{
    NavBarModel nav;
    QSignalSpy changed(&nav, &NavBarModel::currentIndexChanged);
    QCOMPARE(nav.currentIndex(), 0);
    QVERIFY(!nav.select(0)); // the tab already shown
    QVERIFY(nav.select(1));
    QVERIFY(!nav.select(2));
    QCOMPARE(nav.currentIndex(), 1);
    QCOMPARE(changed.size(), 1);
    QVERIFY(nav.currentSource().toString().endsWith(QStringLiteral("/SettingsPage.qml")));
}

void TestShellRules::textStyles_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("weight");
    QTest::addColumn<double>("letterSpacing");
    QTest::addColumn<double>("lineHeight");
    QTest::newRow("display large") << "displayLarge" << 800 << -1.4 << 1.1;
    QTest::newRow("headline large") << "headlineLarge" << 800 << -0.8 << 1.25;
    QTest::newRow("title large") << "titleLarge" << 800 << -0.4 << 1.27;
    QTest::newRow("title medium") << "titleMedium" << 700 << -0.2 << 1.5;
    QTest::newRow("title small") << "titleSmall" << 600 << 0.1 << 1.43;
    QTest::newRow("label large") << "labelLarge" << 600 << 0.1 << 1.43;
    QTest::newRow("body medium") << "bodyMedium" << 400 << 0.25 << 1.5;
}

void TestShellRules::textStyles()
{
    QFETCH(QString, style);
    QFETCH(int, weight);
    QFETCH(double, letterSpacing);
    QFETCH(double, lineHeight);
    AppTheme theme;
    const QFont font = theme.font(style);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(AppTheme::textStyle(style).letterSpacing, letterSpacing);
    // QFont keeps spacing in 1/64 px steps.
    QVERIFY(qAbs(font.letterSpacing() - letterSpacing) <= 1.0 / 64);
    QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(theme.lineHeightPx(style), lineHeight * font.pixelSize());
}

void TestShellRules::navigatorPages()
{
    QCOMPARE(Navigator::pageUrl(QStringLiteral("ConfigPage")),
             QUrl(QStringLiteral("qrc:/qt/qml/Quillo/features/config/ConfigPage.qml")));
    QVERIFY(Navigator::pageUrl(QStringLiteral("../Main")).isEmpty());
    Navigator nav(nullptr);
    QSignalSpy pushed(&nav, &Navigator::pushRequested);
    QSignalSpy popped(&nav, &Navigator::popRequested);
    nav.pop(); // nothing above the shell
    nav.push(QStringLiteral("ConfigPage"));
    nav.push(QStringLiteral("../x"));
    QCOMPARE(nav.depth(), 1);
    nav.pop();
    QCOMPARE(pushed.size(), 1);
    QCOMPARE(popped.size(), 1);
    QCOMPARE(nav.depth(), 0);
}

void TestShellRules::lifecycle_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("minimise and restore")
        << QStringList{"min", "shown"} << QStringList{"paused", "resumed"};
    QTest::newRow("focus loss is nothing") << QStringList{"inactive", "active"} << QStringList{};
    QTest::newRow("hidden twice saves once")
        << QStringList{"min", "hidden", "app-hidden", "shown"} << QStringList{"paused", "resumed"};
    QTest::newRow("shown while shown") << QStringList{"shown", "active"} << QStringList{};
    QTest::newRow("sleep and wake")
        << QStringList{"sleep", "wake"} << QStringList{"paused", "resumed"};
    QTest::newRow("sleep while minimised") << QStringList{"min", "sleep", "wake", "shown"}
                                           << QStringList{"paused", "paused", "resumed", "resumed"};
    QTest::newRow("close once") << QStringList{"close", "close", "min", "wake"}
                                << QStringList{"exiting"};
}

void TestShellRules::lifecycle()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, expected);
    AppLifecycle lifecycle;
    QStringList seen;
    connect(&lifecycle, &AppLifecycle::paused, this, [&] { seen << QStringLiteral("paused"); });
    connect(&lifecycle, &AppLifecycle::resumed, this, [&] { seen << QStringLiteral("resumed"); });
    connect(&lifecycle, &AppLifecycle::exiting, this, [&] { seen << QStringLiteral("exiting"); });
    for (const QString &event : events) {
        if (event == u"min")
            lifecycle.onVisibilityChanged(QWindow::Minimized);
        else if (event == u"hidden")
            lifecycle.onVisibilityChanged(QWindow::Hidden);
        else if (event == u"shown")
            lifecycle.onVisibilityChanged(QWindow::Windowed);
        else if (event == u"inactive")
            lifecycle.onApplicationStateChanged(Qt::ApplicationInactive);
        else if (event == u"active")
            lifecycle.onApplicationStateChanged(Qt::ApplicationActive);
        else if (event == u"app-hidden")
            lifecycle.onApplicationStateChanged(Qt::ApplicationHidden);
        else if (event == u"sleep")
            lifecycle.onPrepareForSleep(true);
        else if (event == u"wake")
            lifecycle.onPrepareForSleep(false);
        else if (event == u"close")
            lifecycle.onExit();
    }
    QCOMPARE(seen, expected);
}

void TestShellRules::quitSignals_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestShellRules::quitSignals()
{
#if defined(Q_OS_UNIX)
    QFETCH(int, signalNumber);
    QuitSignalWatcher watcher;
    QVERIFY(watcher.isActive());
    QSignalSpy quit(&watcher, &QuitSignalWatcher::quitRequested);
    std::raise(signalNumber); // would end the process without the watcher
    QVERIFY(quit.wait(5000));
    QCOMPARE(quit.first().first().toInt(), signalNumber);
#else
    QSKIP("Unix signals only");
#endif
}

QTEST_MAIN(TestShellRules)
#include "tst_shellrules.moc"
