// Screenshots of every shell screen and dialog in both languages, and the start-up
// benchmark's app side (--bench-session: a running session on the home screen).
//   quillo_screenshots --out DIR
//   quillo_screenshots --bench-prepare DIR
//   quillo_screenshots --bench-session SECONDS [--data DIR]
//   quillo_screenshots --bench-hidden SECONDS --data DIR
#include "ProcessStats.h"
#include "achievements/AchievementTracker.h"
#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "platform/AppIdentity.h"
#include "platform/DesktopShareSheet.h"
#include "platform/HeapTuning.h"
#include "platform/RendererChoice.h"
#include "platform/TrayIcon.h"
#include "platform/XdgAutostart.h"
#include "root/AppRoot.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualIdleMonitor.h"
#include "support/ObjectFinder.h"
#include "support/RecordingTray.h"
#include "support/RecordingUrlOpener.h"
#include "ui/shell/CompactView.h"
#include "ui/shell/LaunchState.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilloPlugin)

namespace {

void settle(int ms = 450)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Shooter {
public:
    Shooter(AppRoot &app, QString outDir, QString language)
        : m_app(app), m_out(std::move(outDir)), m_language(std::move(language))
    {}

    QObject *object(const QString &name) const
    {
        return ObjectFinder::findInWindow(m_app.window(), name);
    }

    void click(const QString &name)
    {
        auto *item = qobject_cast<QQuickItem *>(object(name));
        if (!item || !item->isVisible()) {
            std::fprintf(stderr, "no visible item %s\n", qPrintable(name));
            return;
        }
        scrollIntoView(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_app.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }

    // A button below the fold of a scrolling page (or behind the floating bar) would take
    // the click elsewhere: scroll its page until the button is inside the page's viewport.
    static void scrollIntoView(QQuickItem *item)
    {
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            const QRectF r = item->mapRectToItem(p, QRectF(0, 0, item->width(), item->height()));
            const qreal y = p->property("contentY").toReal();
            const qreal maxY = std::max(0.0, p->property("contentHeight").toReal() - p->height());
            qreal target = y;
            if (r.top() < 0)
                target = y + r.top();
            else if (r.bottom() > p->height())
                target = y + r.bottom() - p->height();
            p->setProperty("contentY", std::clamp(target, 0.0, maxY));
            settle(100);
            return;
        }
    }

    void shoot(const QString &name)
    {
        settle(250);
        const QString path = QStringLiteral("%1/%2-%3.png").arg(m_out, name, m_language);
        if (!m_app.window()->grabWindow().save(path))
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        else
            std::printf("%s\n", qPrintable(path));
    }

    // Another of the app's windows (the compact view), alone.
    void shootWindow(QQuickWindow *window, const QString &name)
    {
        settle(250);
        const QString path = QStringLiteral("%1/%2-%3.png").arg(m_out, name, m_language);
        if (!window || !window->grabWindow().save(path))
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        else
            std::printf("%s\n", qPrintable(path));
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_app.window(), Qt::Key(key), modifiers);
        settle(150);
    }

    void escape()
    {
        QTest::keyClick(m_app.window(), Qt::Key_Escape);
        settle();
    }

    // Scrolls the page that holds the named item to its end.
    void scrollToEnd(const QString &name)
    {
        auto *item = qobject_cast<QQuickItem *>(object(name));
        for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
            if (p->inherits("QQuickFlickable")) {
                p->setProperty("contentY",
                               std::max(0.0, p->property("contentHeight").toReal() - p->height()));
                settle(100);
                return;
            }
        }
    }

private:
    AppRoot &m_app;
    QString m_out;
    QString m_language;
};

void runSeconds(ManualClock &clock, ManualTicker &ticker, int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        clock.advance(1);
        ticker.fire();
    }
}

// History screens: a few earlier months in the ledger (written after the other shots, so
// that they show the same figures), a goal reached for one more badge.
void historyScreens(AppRoot &app, Shooter &s)
{
    StorageService &storage = *app.storage();
    const auto addDay = [&](const QDate &day, int variant) {
        const qint64 fish = 1800 + (variant * 977) % 5400;
        storage.saveDailyRecord(QDateTime(day, QTime(18, 0)), std::chrono::seconds(8 * 3600 - fish),
                                std::chrono::seconds(fish),
                                380.0 + (variant * 37) % 90 + 0.25 * variant);
    };
    int variant = 0;
    for (QDate day(2024, 12, 2); day < QDate(2025, 3, 4); day = day.addDays(1)) {
        if (day.dayOfWeek() <= 5)
            addDay(day, ++variant);
    }
    app.achievements()->recordGoalReached(400.0);

    app.window()->resize(1280, 720);
    s.click(QStringLiteral("navItem_settings"));
    s.click(QStringLiteral("workRecordsEntry"));
    s.shoot(QStringLiteral("17-work-records"));
    s.click(QStringLiteral("monthRow_2025-02"));
    s.shoot(QStringLiteral("18-work-summary"));
    app.settings()->setPrivacyMode(true);
    s.shoot(QStringLiteral("63-work-summary-privacy"));
    app.settings()->setPrivacyMode(false);
    app.window()->resize(800, 600);
    s.shoot(QStringLiteral("19-work-summary-800x600"));
    app.window()->resize(1280, 720);
    // A day of the chart with the keyboard focus, its figures in the tip.
    if (auto *chart = qobject_cast<QQuickItem *>(s.object(QStringLiteral("summaryChart")))) {
        chart->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            s.key(Qt::Key_Right);
        s.shoot(QStringLiteral("67-work-summary-day-tip"));
    }
    s.click(QStringLiteral("summaryBack"));
    s.click(QStringLiteral("recordsBack"));
    s.click(QStringLiteral("achievementsEntry"));
    s.shoot(QStringLiteral("20-achievements"));
    s.click(QStringLiteral("achievementsBack"));
}

// The settings hub's own screens: the about section, rating, alarms, feedback and every state
// of the update entry against a loopback update server.
void settingsScreens(Shooter &s, RecordingUrlOpener &opener)
{
    LoopbackHttpServer server;
    qputenv("QUILLO_UPDATE_BASE_URL", server.baseUrl().toString().toUtf8());
    QTemporaryDir documents;
    if (QObject *prompt = s.object(QStringLiteral("updatePrompt"))) {
        prompt->setProperty("documentsDir", documents.path());
        prompt->setProperty("stallLimitMs", 1500);
    }

    s.scrollToEnd(QStringLiteral("updateEntry"));
    s.shoot(QStringLiteral("30-settings-about"));
    opener.accepts = false; // no store on this machine
    s.click(QStringLiteral("rateEntry"));
    s.shoot(QStringLiteral("31-rate-later"));
    s.click(QStringLiteral("snackBar")); // a tap dismisses it

    s.click(QStringLiteral("alarmEntry"));
    s.shoot(QStringLiteral("32-alarms"));
    s.click(QStringLiteral("clockInEntry"));
    s.shoot(QStringLiteral("33-alarm-tip"));
    s.click(QStringLiteral("alarmTipButton"));
    s.click(QStringLiteral("alarmBack"));

    s.click(QStringLiteral("feedbackEntry"));
    s.shoot(QStringLiteral("34-feedback"));
    if (QObject *field = s.object(QStringLiteral("feedbackField")))
        field->setProperty("text", QStringLiteral("The timer keeps me honest.\nThanks!"));
    s.click(QStringLiteral("feedbackSubmit")); // no mail program here
    s.shoot(QStringLiteral("35-feedback-no-mail"));
    s.click(QStringLiteral("feedbackDialogButton"));
    s.click(QStringLiteral("feedbackBack"));

    const QByteArray package = QByteArray(1000, 'q');
    const QByteArray manifest =
        R"({"version_name":"1.4.0","version_code":2,"file_size":24536678,)"
        R"("update_desc":"Faster start-up\nThe feedback form","file_url":")" +
        server.baseUrl().toString().toUtf8() + "/quillo-1.4.0.apk\"}";
    LoopbackHttpServer::Response slowManifest = LoopbackHttpServer::Response::json(manifest);
    slowManifest.delayMs = 1500;
    server.enqueue(slowManifest);
    LoopbackHttpServer::Response stalling = LoopbackHttpServer::Response::withStatus(200, package);
    stalling.sendOnly = 372;
    server.enqueue(stalling);
    s.scrollToEnd(QStringLiteral("updateEntry"));
    s.click(QStringLiteral("updateEntry"));
    s.shoot(QStringLiteral("36-update-checking"));
    settle(1500);
    s.shoot(QStringLiteral("37-update-offer"));
    s.click(QStringLiteral("updateNow"));
    s.shoot(QStringLiteral("38-update-downloading"));
    settle(1800);
    s.shoot(QStringLiteral("39-update-failed"));
    s.click(QStringLiteral("updateOk"));

    server.enqueue(LoopbackHttpServer::Response::json(R"({"version_name":"0.2.7","version_code":1,)"
                                                      R"("file_url":"https://a.example/q"})"));
    s.click(QStringLiteral("updateEntry"));
    settle(300);
    s.shoot(QStringLiteral("40-update-none"));
    qputenv("QUILLO_UPDATE_BASE_URL", QByteArray());
}

// The desktop's own additions: the compact view, the settings' tray and login switches, and
// the home screen walked with the keyboard (focus ring, the shortcut in the tooltip).
void desktopScreens(Shooter &s, AppRoot &app)
{
    s.click(QStringLiteral("navItem_settings"));
    s.click(QStringLiteral("startAtLoginEntry"));
    // Both switches in view, no row under the pointer.
    Shooter::scrollIntoView(
        qobject_cast<QQuickItem *>(s.object(QStringLiteral("closeToTrayEntry"))));
    QTest::mouseMove(app.window(), QPoint(8, 8));
    s.shoot(QStringLiteral("41-settings-tray-and-login"));

    s.click(QStringLiteral("navItem_home"));
    app.compactView()->setShown(true);
    settle();
    QQuickWindow *compact = nullptr;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (w->objectName() == u"compactWindow")
            compact = qobject_cast<QQuickWindow *>(w);
    }
    s.shootWindow(compact, QStringLiteral("42-compact-view"));
    app.settings()->setPrivacyMode(true);
    s.shootWindow(compact, QStringLiteral("43-compact-view-privacy"));
    app.settings()->setPrivacyMode(false);
    app.compactView()->setShown(false);

    // To the focus-work button: its ring and its tooltip with the shortcut.
    app.window()->requestActivate();
    QTest::mouseMove(app.window(), QPoint(8, 8));
    for (int i = 0; i < 12; ++i) {
        const QQuickItem *focused = app.window()->activeFocusItem();
        if (focused && focused->objectName() == u"focusWorkButton")
            break;
        s.key(Qt::Key_Tab);
    }
    settle(700); // the tooltip of the focused button
    s.shoot(QStringLiteral("44-home-keyboard-focus"));
    s.click(QStringLiteral("navItem_settings")); // where the next shots expect to be
}

// Away detection: its choices in the settings, and the question after 23 minutes away.
void awayScreens(Shooter &s, AppRoot &app, ManualClock &clock, ManualTicker &ticker,
                 ManualIdleMonitor &idle)
{
    Shooter::scrollIntoView(qobject_cast<QQuickItem *>(s.object(QStringLiteral("awayEntry"))));
    QTest::mouseMove(app.window(), QPoint(8, 8));
    s.shoot(QStringLiteral("45-settings-away"));
    s.click(QStringLiteral("awayEntry"));
    QTest::mouseMove(app.window(), QPoint(8, 8));
    s.shoot(QStringLiteral("46-settings-away-choices"));
    s.escape();
    s.click(QStringLiteral("navItem_home"));
    AppProvider *provider = app.appProvider();
    if (provider->isIdle())
        provider->startWork();
    runSeconds(clock, ticker, 23 * 60);
    idle.goIdle(23 * 60 * 1000);
    idle.comeBack();
    s.shoot(QStringLiteral("47-away-question"));
    s.escape();                                  // kept as work
    s.click(QStringLiteral("navItem_settings")); // where the next shots expect to be
}

// The share card: the screen, the message after a share, and the shared PNG itself saved
// beside the screenshots (the share goes to a temporary Pictures folder).
void shootShareCard(Shooter &s, AppRoot &app, ManualClock &clock, ManualTicker &ticker,
                    const QString &picturesDir, const QString &outDir, const QString &language)
{
    // More slacking, so that the card's chips show; the card opens from the home tab.
    runSeconds(clock, ticker, 60 * 60);
    s.click(QStringLiteral("navItem_home"));
    s.click(QStringLiteral("shareButton"));
    s.shoot(QStringLiteral("50-share-card"));
    app.settings()->setPrivacyMode(true);
    s.shoot(QStringLiteral("64-share-card-privacy"));
    app.settings()->setPrivacyMode(false);
    s.click(QStringLiteral("shareCardButton"));
    s.shoot(QStringLiteral("51-share-card-saved"));
    const QDir saved(QDir(picturesDir).filePath(QStringLiteral("Quillo")));
    const QStringList files = saved.entryList({QStringLiteral("*.png")}, QDir::Files);
    const QString target = QStringLiteral("%1/52-shared-card-%2.png").arg(outDir, language);
    QFile::remove(target);
    if (files.size() != 1 || !QFile::copy(saved.filePath(files.first()), target))
        std::fprintf(stderr, "no shared card in %s\n", qPrintable(saved.path()));
    else
        std::printf("%s\n", qPrintable(target));
    s.click(QStringLiteral("battleCardBack"));
}

// The day view of today (from the home screen's top bar) with its strip and list, the form of
// its first stretch, the same form refusing an overlap at its field, and a stored day without
// times (from the month's table).
void dayScreens(Shooter &s, AppRoot &app)
{
    // The pointer rests where no control is (the back arrow sits in the top-left corner).
    const auto away = [&] {
        QTest::mouseMove(app.window(),
                         QPoint(app.window()->width() - 8, app.window()->height() - 8));
    };
    app.window()->resize(1280, 720);
    s.click(QStringLiteral("snackBar")); // the share card's message: a tap dismisses it
    s.click(QStringLiteral("navItem_home"));
    s.click(QStringLiteral("todayTimesButton"));
    away();
    s.shoot(QStringLiteral("53-day-view"));
    s.click(QStringLiteral("stretchRow_0"));
    away();
    s.shoot(QStringLiteral("54-stretch-edit"));
    if (QObject *end = s.object(QStringLiteral("stretchEndField")))
        end->setProperty("text", QStringLiteral("16:50")); // into the slacking after it
    s.click(QStringLiteral("stretchSave"));
    away();
    s.shoot(QStringLiteral("55-stretch-refused"));
    s.click(QStringLiteral("stretchCancel"));
    app.window()->resize(800, 600);
    away();
    s.shoot(QStringLiteral("56-day-view-800x600"));
    app.window()->resize(1280, 720);
    s.click(QStringLiteral("dayBack"));

    s.click(QStringLiteral("navItem_settings"));
    s.click(QStringLiteral("workRecordsEntry"));
    s.click(QStringLiteral("monthRow_2025-02"));
    s.click(QStringLiteral("dayRow_2025-02-03"));
    away();
    s.shoot(QStringLiteral("57-day-view-no-times"));
    s.click(QStringLiteral("dayBack"));
    s.click(QStringLiteral("summaryBack"));
    s.click(QStringLiteral("recordsBack"));
}

// The questions about time nobody saw, each at a start of its own over one data folder: the
// day before still running at its last save at 20:09, after the end of day at 18:00 (clocked
// out there), then the app closed for 42 minutes while the day counted.
bool gapScreens(const QString &outDir, const QString &language)
{
    QTemporaryDir data;
    {
        PreferenceStore prefs(data.filePath(QStringLiteral("preferences.ini")));
        prefs.setString(QStringLiteral("language"), language);
        prefs.setBool(QStringLiteral("isConfigDone"), true);
    }
    ManualClock clock(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
    ManualTicker ticker;
    RecordingUrlOpener opener;
    ManualIdleMonitor idle;
    AppRoot::Options options;
    options.clock = &clock;
    options.ticker = &ticker;
    options.dataDir = data.path();
    options.systemLanguage = language;
    options.urlOpener = &opener;
    options.idle = &idle;
    options.watchSystemSleep = false;
    // Runs the app until its last save (the quit); the question comes at the next start.
    const auto work = [&](const QDateTime &lastSave) {
        AppRoot app(options);
        app.appProvider()->startWork();
        runSeconds(clock, ticker, 60);
        clock.set(lastSave);
        app.appProvider()->saveProgress();
    };
    const auto question = [&](const QString &name, const QString &answer) {
        AppRoot app(options);
        if (!app.load() || !QTest::qWaitForWindowExposed(app.window()))
            return false;
        Shooter s(app, outDir, language);
        settle();
        s.shoot(name);
        s.click(answer);
        return true;
    };
    work(QDateTime(QDate(2025, 3, 4), QTime(20, 9)));
    clock.set(QDateTime(QDate(2025, 3, 5), QTime(9, 2)));
    if (!question(QStringLiteral("58-forgotten-clock-out"), QStringLiteral("awayClockOutButton")))
        return false;
    work(QDateTime(QDate(2025, 3, 5), QTime(11, 26)));
    clock.advance(42 * 60);
    return question(QStringLiteral("59-closed-question"), QStringLiteral("awayClockOutButton"));
}

int screenshots(const QString &outDir)
{
    QDir().mkpath(outDir);
    for (const QString &language : {QStringLiteral("zh"), QStringLiteral("en")}) {
        QTemporaryDir data;
        {
            PreferenceStore prefs(data.filePath(QStringLiteral("preferences.ini")));
            prefs.setString(QStringLiteral("language"), language);
        }
        ManualClock clock(QDateTime(QDate(2025, 3, 4), QTime(14, 30)));
        ManualTicker ticker;
        AppRoot::Options options;
        options.clock = &clock;
        options.ticker = &ticker;
        options.dataDir = data.path();
        options.systemLanguage = language;
        options.holdLaunchCheck = true;
        RecordingUrlOpener opener; // nothing leaves the tool for a browser or mail program
        options.urlOpener = &opener;
        // A desktop with a tray, and start at login kept in the temporary folder.
        RecordingTray tray;
        tray.available = true;
        options.tray = &tray;
        XdgAutostart loginStart(data.filePath(QStringLiteral("config")),
                                QStringLiteral("/usr/bin/quillo"));
        options.loginStart = &loginStart;
        ManualIdleMonitor idle; // a desktop that tells idle time and the lock
        options.idle = &idle;
        QTemporaryDir pictures;
        DesktopShareSheet shareSheet(&clock, pictures.path());
        options.shareSheet = &shareSheet;
        AppRoot app(options);
        if (!app.load())
            return 1;
        Shooter s(app, outDir, language);
        if (!QTest::qWaitForWindowExposed(app.window()))
            return 1;
        s.shoot(QStringLiteral("01-launch-spinner"));

        app.checkLaunch();
        s.shoot(QStringLiteral("02-config"));
        if (QObject *hours = s.object(QStringLiteral("workHoursFieldInput")))
            hours->setProperty("text", QStringLiteral("7.33"));
        s.click(QStringLiteral("saveConfig"));
        s.shoot(QStringLiteral("65-config-refused"));
        s.click(QStringLiteral("startTimeField"));
        s.shoot(QStringLiteral("03-time-wheel"));
        s.click(QStringLiteral("wheelCancel"));
        s.click(QStringLiteral("configBack"));
        s.shoot(QStringLiteral("04-home-idle"));

        AppProvider *provider = app.appProvider();
        app.settings()->setDailyGoal(300.0);
        provider->startWork();
        runSeconds(clock, ticker, 2 * 3600 + 5 * 60 + 9);
        s.shoot(QStringLiteral("05-home-working"));
        provider->startFishing();
        runSeconds(clock, ticker, 25 * 60);
        s.shoot(QStringLiteral("06-home-slacking"));
        app.settings()->setPrivacyMode(true);
        s.shoot(QStringLiteral("07-home-privacy"));
        s.click(QStringLiteral("fishBillButton"));
        s.shoot(QStringLiteral("60-fish-bill-privacy"));
        s.escape();
        s.click(QStringLiteral("clockOutButton"));
        s.shoot(QStringLiteral("61-settlement-privacy"));
        s.escape();
        app.settings()->setPrivacyMode(false);

        s.click(QStringLiteral("fishBillButton"));
        s.shoot(QStringLiteral("08-fish-bill"));
        s.escape();
        s.click(QStringLiteral("clockOutButton"));
        s.shoot(QStringLiteral("09-settlement"));
        s.escape();
        s.click(QStringLiteral("goalButton"));
        s.shoot(QStringLiteral("10-goal-dialog-home"));
        s.escape();

        s.click(QStringLiteral("navItem_settings"));
        s.shoot(QStringLiteral("11-settings"));
        s.click(QStringLiteral("goalEntry"));
        s.shoot(QStringLiteral("12-goal-dialog"));
        s.escape();
        s.click(QStringLiteral("languageEntry"));
        s.shoot(QStringLiteral("13-language-sheet"));
        s.escape();
        s.click(QStringLiteral("currencyEntry"));
        s.shoot(QStringLiteral("62-currency-sheet"));
        s.escape();
        s.click(QStringLiteral("configEntry"));
        s.shoot(QStringLiteral("14-config-from-settings"));
        s.click(QStringLiteral("configBack"));
        settingsScreens(s, opener);
        desktopScreens(s, app);
        awayScreens(s, app, clock, ticker, idle);

        app.window()->resize(800, 600);
        s.shoot(QStringLiteral("15-settings-800x600"));
        s.click(QStringLiteral("navItem_home"));
        s.shoot(QStringLiteral("16-home-800x600"));

        historyScreens(app, s);
        shootShareCard(s, app, clock, ticker, pictures.path(), outDir, language);
        dayScreens(s, app);
        // The day settled: its totals stay, with the time it ended.
        provider->finishWork();
        s.click(QStringLiteral("navItem_home"));
        s.shoot(QStringLiteral("66-home-clocked-out"));
    }
    for (const QString &language : {QStringLiteral("zh"), QStringLiteral("en")}) {
        if (!gapScreens(outDir, language))
            return 1;
    }
    return 0;
}

// A data folder as a user has it on a later start of a working day: configured, checked in,
// a session running since a minute ago.
int benchPrepare(const QString &dir)
{
    QDir().mkpath(dir);
    {
        PreferenceStore prefs(dir + QStringLiteral("/preferences.ini"));
        prefs.setBool(QStringLiteral("isConfigDone"), true);
    }
    AppRoot::Options options;
    options.dataDir = dir;
    options.watchSystemSleep = false;
    AppRoot app(options);
    app.appProvider()->startWork();
    app.appProvider()->saveProgress();
    return 0;
}

// The app as a user runs it (system clock, one-second timer) on the home screen with a
// session running: the one stored in dataDir (see benchPrepare), or a new one in a new
// folder.
int benchSession(int seconds, const QString &dataDir)
{
    const auto phase = [](const char *name) {
        std::printf("phase_%s_ms=%.0f\n", name, ProcessStats::msSinceProcessStart());
    };
    phase("main");
    QTemporaryDir fresh;
    AppRoot::Options options;
    options.dataDir = dataDir.isEmpty() ? fresh.path() : dataDir;
    if (dataDir.isEmpty()) {
        PreferenceStore prefs(fresh.filePath(QStringLiteral("preferences.ini")));
        prefs.setBool(QStringLiteral("isConfigDone"), true);
    }
    AppRoot app(options);
    phase("root");
    if (dataDir.isEmpty())
        app.appProvider()->startWork();
    if (!app.load())
        return 1;
    phase("load");
    // Where the time from the load to the first frame goes: the launch check building the
    // first screen, then the first frame's sync (polish and scene graph) and its rendering.
    // (With a render thread these are stamped when the main thread receives them.)
    const auto phaseOnce = [&](auto *sender, auto signal, const char *name) {
        QObject::connect(
            sender, signal, &app, [=] { phase(name); }, Qt::SingleShotConnection);
    };
    phaseOnce(app.launchState(), &LaunchState::screenChanged, "content");
    phaseOnce(app.window(), &QQuickWindow::beforeSynchronizing, "sync");
    phaseOnce(app.window(), &QQuickWindow::afterSynchronizing, "synced");
    phaseOnce(app.window(), &QQuickWindow::afterRendering, "rendered");
    double firstFrameCpu = 0;
    int frames = 0;
    QObject::connect(app.window(), &QQuickWindow::frameSwapped, &app, [&] { ++frames; });
    QObject::connect(
        app.window(), &QQuickWindow::frameSwapped, &app,
        [&] {
            firstFrameCpu = ProcessStats::cpuMs();
            std::printf("first_frame_ms=%.0f\n", ProcessStats::msSinceProcessStart());
            std::printf("first_frame_cpu_ms=%.0f\n", firstFrameCpu);
            // What the first frame cost to build: the objects under the window.
            std::printf("objects=%d\n", ObjectFinder::countInWindow(app.window()));
            std::fflush(stdout);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(seconds * 1000, &app, [&] {
        std::printf("steady_cpu_ms=%.0f\n", ProcessStats::cpuMs() - firstFrameCpu);
        std::printf("frames=%d\n", frames);
        std::printf("threads=%d\n", ProcessStats::threads());
        std::printf("working=%d\n", app.appProvider()->isWorking() ? 1 : 0);
        // exit(), not quit(): with a tray on the bus the window closes to it and quit() would
        // wait for it.
        QCoreApplication::exit(0);
    });
    return QGuiApplication::exec();
}

// The same start with --minimized, the window hidden in the tray (the desktop's own tray: a
// StatusNotifierWatcher must be on the session bus): the CPU time and wake-ups of the last
// SECONDS - settleSeconds seconds, once the start is over, and the frames drawn meanwhile.
int benchHidden(int seconds, const QString &dataDir)
{
    constexpr int settleSeconds = 5;
    AppRoot::Options options;
    options.dataDir = dataDir;
    options.startMinimized = true;
    AppRoot app(options);
    if (!app.load())
        return 1;
    int frames = 0;
    double cpuFrom = 0;
    qint64 wakeUpsFrom = 0;
    QTimer::singleShot(settleSeconds * 1000, &app, [&] {
        cpuFrom = ProcessStats::cpuMs();
        wakeUpsFrom = ProcessStats::wakeUps();
        // Started in the tray, the window is not built; without a tray it is, minimised.
        if (QQuickWindow *window = app.window())
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] { ++frames; });
    });
    QTimer::singleShot(seconds * 1000, &app, [&] {
        const double span = seconds - settleSeconds;
        std::printf("hidden_cpu_per_min_ms=%.1f\n",
                    (ProcessStats::cpuMs() - cpuFrom) * 60.0 / span);
        std::printf("hidden_wakeups_per_s=%.2f\n",
                    double(ProcessStats::wakeUps() - wakeUpsFrom) / span);
        std::printf("hidden_frames=%d\n", frames);
        const QQuickWindow *window = app.window();
        std::printf("in_tray=%d\n", app.tray()->isAvailable() && !(window && window->isVisible()));
        std::printf("window_built=%d\n", window ? 1 : 0);
        std::printf("working=%d\n", app.appProvider()->isWorking() ? 1 : 0);
        QCoreApplication::exit(0);
    });
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    AppIdentity::apply();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(argc, argv);
    // Drawn the way the app draws when a user starts it, with its allocator's setting.
    RendererChoice::apply();
    HeapTuning::keepFreedMemoryForReuse();
    const QStringList args = app.arguments();
    const auto value = [&](const QString &flag) {
        const qsizetype at = args.indexOf(flag);
        return at >= 0 ? args.value(at + 1) : QString();
    };
    if (args.contains(QStringLiteral("--bench-prepare")))
        return benchPrepare(value(QStringLiteral("--bench-prepare")));
    if (args.contains(QStringLiteral("--bench-session")))
        return benchSession(value(QStringLiteral("--bench-session")).toInt(),
                            value(QStringLiteral("--data")));
    if (args.contains(QStringLiteral("--bench-hidden")))
        return benchHidden(value(QStringLiteral("--bench-hidden")).toInt(),
                           value(QStringLiteral("--data")));
    const QString out = value(QStringLiteral("--out"));
    return screenshots(out.isEmpty() ? QStringLiteral("screenshots") : out);
}
