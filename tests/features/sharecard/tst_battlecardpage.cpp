// The share card screen loaded from its QML file with the app's objects around it: the
// live card, the share run from both the button and a long press, the file and clipboard
// hand-over on this desktop, telemetry, the first-share achievement and closing mid-run.
#include "achievements/AchievementTracker.h"
#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "features/sharecard/BattleCardItem.h"
#include "features/sharecard/BattleCardViewModel.h"
#include "i18n/LocaleProvider.h"
#include "platform/DesktopShareSheet.h"
#include "root/AppPages.h"
#include "root/QmlSingletons.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/LoopbackHttpServer.h"
#include "support/ObjectFinder.h"
#include "support/PageFixture.h"
#include "support/PageProbe.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"
#include "support/RecordingShareSheet.h"
#include "support/ShellHarness.h"
#include "support/TestSupport.h"
#include "telemetry/SentryService.h"
#include "ui/shell/KeyTable.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/SnackBar.h"
#include "ui/theme/AppTheme.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace PageProbe;

using TestSupport::at;

namespace {

// The recorded form of an achievement alert: the call's name, then title and message joined by a
// bar. The tests compare the whole string, so a change to either text has to be made here too.
const QString kFirstShareEn = QStringLiteral("notifyAchievement(First Share|Shared your share "
                                             "card for the first time)");
const QString kFirstShareZh = QStringLiteral("notifyAchievement(首次分享|第一次分享战绩卡)");

// One yuan per 100 seconds, so slacking seconds map straight to amounts.
ConfigModel centConfig()
{
    ConfigModel c;
    c.salary = 36.0;
    c.workDays = 1;
    c.workHours = 1;
    c.workStartTime = QStringLiteral("09:00");
    c.workEndTime = QStringLiteral("18:00");
    return c;
}

// The "ok" value of each share_card event in the order of recording. Comparing the whole list
// checks the number of reports along with their results.
QList<QVariant> shareOutcomes(const RecordingAnalytics &analytics)
{
    QList<QVariant> out;
    for (const RecordingAnalytics::Event &e : analytics.named(QStringLiteral("share_card")))
        out.append(e.value(QStringLiteral("ok")));
    return out;
}

// What the error-tracking server received: "transaction card_render ok", "error share_card_failed".
QStringList telemetry(const LoopbackHttpServer &server)
{
    QStringList out;
    for (const LoopbackHttpServer::Request &r : server.requests()) {
        // A request body is a Sentry envelope of JSON lines: envelope header, item header,
        // payload. Bodies with fewer than three lines are skipped, and just the first item of an
        // envelope is read.
        const QList<QByteArray> lines = r.body.split('\n');
        if (lines.size() < 3)
            continue;
        const QString type = QJsonDocument::fromJson(lines.at(1)).object().value("type").toString();
        const QJsonObject payload = QJsonDocument::fromJson(lines.at(2)).object();
        if (type == u"transaction") {
            const QJsonObject trace =
                payload.value("contexts").toObject().value("trace").toObject();
            out << QStringLiteral("transaction %1 %2")
                       .arg(payload.value("transaction").toString(),
                            trace.value("status").toString());
        } else if (payload.contains("exception")) {
            // Items that are neither a transaction nor an exception add nothing to the list,
            // though waitForTelemetry() still counts their requests.
            out << QStringLiteral("error ") +
                       payload.value("tags").toObject().value("error_context").toString();
        }
    }
    return out;
}

} // namespace

// Around each test, init() builds fresh helpers and cleanup() takes them down. Between the two,
// most tests prepare the recording share sheet, call start() to fill the storage and show the
// page, then press something and read the outcome from the sheet, analytics, notifications, snack
// bar and loopback server. The view has to be up for object(), item(), viewModel() and card(). The
// last test brings up the whole shell through its own harness instead.
class TestBattleCardPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cardFollowsTheSession();
    void shareUnlocksOnceForEveryScreen();
    void secondPressDuringARunDoesNothing();
    void longPressShares();
    void savedToPicturesAndClipboard_data();
    void savedToPicturesAndClipboard();
    void unwritablePicturesFolderFails();
    void closingTheScreenDuringARun();
    void homeShareButtonOpensTheCard();

private:
    // A null sheet means the recording one in m_sheet. A sheet passed in stays owned by the
    // caller.
    void start(const QString &language = QStringLiteral("en"), ShareSheet *sheet = nullptr);
    QObject *object(const char *name) const;
    QQuickItem *item(const char *name) const;
    void click(const char *name);
    BattleCardViewModel *viewModel() const;
    BattleCardItem *card() const;
    bool waitForTelemetry(qsizetype count);

    // Lives as long as the test object, since the environment variable set in initTestCase()
    // points to it for the whole run.
    QTemporaryDir m_runtimeDir;
    std::unique_ptr<PageFixture> m_page;
    std::unique_ptr<RecordingShareSheet> m_sheet;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<SentryService> m_sentry;
    std::unique_ptr<SnackBar> m_snackBar;
};

void TestBattleCardPage::initTestCase()
{
    // Qt warns when it has no runtime folder, and any warning fails these tests.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    // Qt also warns about a runtime folder that others can enter, so only the owner gets rights
    // (0700).
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestBattleCardPage::init()
{
    // Qt Test drops this setting when a test function ends, so it is set anew before each one. A
    // test that expects a warning has to announce it with ignoreMessage().
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_page = std::make_unique<PageFixture>();
    QVERIFY(m_page->dir->isValid());
    m_sheet = std::make_unique<RecordingShareSheet>();
    m_server = std::make_unique<LoopbackHttpServer>();
    m_network = std::make_unique<QNetworkAccessManager>();
}

void TestBattleCardPage::cleanup()
{
    // The view before what it binds; the error tracking before the preferences it reads.
    m_page->view.reset();
    // What follows goes in order of use: the error tracking holds plain pointers to the
    // preferences, the clock and the network manager, so it is destroyed before m_page and
    // m_network. This function reads m_page first, so after a call by hand init() must run before
    // the framework calls it again.
    m_snackBar.reset();
    m_sentry.reset();
    m_page.reset();
    m_network.reset();
    m_server.reset();
    m_sheet.reset();
}

void TestBattleCardPage::start(const QString &language, ShareSheet *sheet)
{
    {
        // The scope closes this storage before wire() is given the same database file, so the
        // app's objects find the configuration and the day's record already saved.
        StorageService storage(m_page->dir->filePath(QStringLiteral("quillo.db")));
        storage.init();
        // 3600 s of work at 0.01 yuan are 36 yuan, and with the 50 yuan of slacking they make the
        // 86.0 stored as the day's earnings.
        storage.saveConfig(centConfig());
        // An hour's work and 5000 s of slacking: 50 yuan.
        storage.saveDailyRecord(m_page->clock->now(), std::chrono::hours(1),
                                std::chrono::seconds(5000), 86.0);
    }
    m_page->prefs->setString(QStringLiteral("language"), language);

    // Error tracking against a loopback server, every span sampled.
    m_sentry =
        std::make_unique<SentryService>(m_page->prefs.get(), m_page->clock.get(), m_network.get());
    // The port is known only once the server is listening, so it is filled in here at run time.
    m_sentry->setDsn(QStringLiteral("http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/42")
                         .arg(m_server->baseUrl().port()));
    m_sentry->setTracesSampleRate(1.0);
    m_sentry->holdNetworkListening();
    m_sentry->init();

    m_page->wire(m_page->dir->filePath(QStringLiteral("quillo.db")));
    m_page->notifications->calls.clear(); // the start-up's own alerts (first check-in)
    // Cleared after wire() and before the page is shown, so the lists the tests compare hold
    // nothing from the start-up.
    m_page->analytics->events.clear();
    m_snackBar = std::make_unique<SnackBar>();
    // The fixture supplies the app's own objects; the three set below are replaced by ones this
    // class holds, so they can still be read after the view is gone.
    QmlSingletons::Instances published = m_page->published();
    published.snackBar = m_snackBar.get();
    published.sentry = m_sentry.get();
    published.shareSheet = sheet ? sheet : m_sheet.get();
    m_page->show(published, QStringLiteral("features/sharecard/BattleCardPage.qml"), {480, 900});
}

QObject *TestBattleCardPage::object(const char *name) const
{
    return PageProbe::object(m_page->view.get(), name);
}

QQuickItem *TestBattleCardPage::item(const char *name) const
{
    return PageProbe::item(m_page->view.get(), name);
}

void TestBattleCardPage::click(const char *name)
{
    PageProbe::click(m_page->view.get(), name);
}

BattleCardViewModel *TestBattleCardPage::viewModel() const
{
    // Null when the page is not loaded or the name belongs to another type. The tests use the
    // result unchecked, so they must not call this after resetting the view.
    return qobject_cast<BattleCardViewModel *>(object("battleCardViewModel"));
}

BattleCardItem *TestBattleCardPage::card() const
{
    return qobject_cast<BattleCardItem *>(object("battleCard"));
}

bool TestBattleCardPage::waitForTelemetry(qsizetype count)
{
    // Runs the event loop until enough requests have arrived, and returns false after five
    // seconds. It waits for at least the count; the exact number is left to the comparison of
    // telemetry().
    return QTest::qWaitFor([&] { return m_server->requestCount() >= count; }, 5000);
}

void TestBattleCardPage::cardFollowsTheSession()
{
    start();
    BattleCardItem *c = card();
    QCOMPARE(c->content(), viewModel()->content());
    QCOMPARE(c->content().amount, u"¥86.00"_qs);
    // The clock stands at 14:30, so 5.5 of the 9 hours between 09:00 and 18:00 have passed: 61.1%,
    // shown as 61%.
    QCOMPARE(c->content().progressText, u"61%"_qs);
    QCOMPARE(c->width(), 400.0);
    QCOMPARE(c->height(), c->implicitHeight());
    QCOMPARE(item("battleCardTitle")->property("title").toString(), u"Share Card"_qs);
    QCOMPARE(accessibleName(item("shareCardButton")), u"Share Card"_qs);
    QCOMPARE(accessibleName(item("shareCardHint")),
             u"Click Share Card to save the card as a picture and copy it"_qs);
    QCOMPARE(accessibleName(c), viewModel()->cardTexts().join(u", "_qs));
    QVERIFY(accessibleName(c).endsWith(u", Quillo Timer"_qs));

    // A running session's every second reaches the card.
    m_page->app->startWork();
    // Time moves only by hand here: the clock goes forward a second and the ticker then announces
    // it. Advancing first matters, as the tick makes the session read the new time.
    for (int i = 0; i < 100; ++i) {
        m_page->clock->advance(1);
        m_page->ticker->fire();
    }
    // 100 s at 0.01 yuan add one yuan to the 86, and an hour plus 100 s is 1:01:40, shown as
    // 01:01.
    QCOMPARE(c->content().amount, u"¥87.00"_qs);
    QCOMPARE(c->content().cells.at(0).value, u"01:01"_qs);

    // The language changes while the page is open; the same card object has to take the new texts
    // without a reload.
    m_page->locale->setLocale(QStringLiteral("zh"));
    QCOMPARE(c->content().title, u"今日搞钱战绩"_qs);
    QCOMPARE(c->content().footer, u"Quillo计时器"_qs);
    QCOMPARE(item("battleCardTitle")->property("title").toString(), u"分享战绩"_qs);
    QCOMPARE(accessibleName(item("shareCardHint")),
             u"点击“分享战绩”，战绩卡会保存为图片并复制到剪贴板"_qs);
}

void TestBattleCardPage::shareUnlocksOnceForEveryScreen()
{
    // The answer is success, no error text, and a path. Nothing is written there; the path just
    // has to turn up in the snack bar message.
    m_sheet->answer = {
        true, {}, QStringLiteral("/pictures/Quillo/quillo-card-20250304-143000.png")};
    start();
    QSignalSpy unlocked(m_page->achievements.get(), &AchievementTracker::unlockedIdsChanged);
    QVERIFY(!m_page->achievements->isUnlocked(QStringLiteral("share_first")));

    click("shareCardButton");
    QTRY_COMPARE(m_sheet->calls.size(), 1);
    // The click sets sharing before it returns, so waiting for it to turn false cannot succeed
    // before the run has begun.
    QTRY_VERIFY(!viewModel()->sharing());
    const RecordingShareSheet::Call &call = m_sheet->calls.first();
    QCOMPARE(call.file.mimeType, u"image/png"_qs);
    QCOMPARE(call.file.stem, u"quillo-card"_qs);
    QCOMPARE(call.text, u"Today's Money Report"_qs);
    // Exactly the card: three times its size, transparent outside its corners.
    const QImage png = QImage::fromData(call.file.bytes, "PNG");
    QCOMPARE(png.size(), (card()->size() * 3).toSize());
    QCOMPARE(png.width(), 1200);
    QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
    // QCOMPARE on images also wants equal pixel formats and device pixel ratios. The decoded PNG
    // has a ratio of 1, so the card's own rendering is brought to the same format and ratio before
    // the pixels are compared.
    QImage shown = card()->renderImage(3.0).convertToFormat(png.format());
    shown.setDevicePixelRatio(1);
    QCOMPARE(png, shown);

    QCOMPARE(shareOutcomes(*m_page->analytics), QList<QVariant>{true});
    QCOMPARE(m_page->notifications->matching("notifyAchievement"), QStringList{kFirstShareEn});
    // The app's own tracker: unlocked and announced at once, for the achievements screen too.
    QVERIFY(m_page->achievements->isUnlocked(QStringLiteral("share_first")));
    QVERIFY(m_page->achievements->unlockedIds().contains(u"share_first"_qs));
    // Counted from before the click. The same count after the second share shows that the unlock
    // is not repeated.
    QCOMPARE(unlocked.count(), 1);
    QVERIFY(m_page->prefs->getStringList(QStringLiteral("achievements_unlocked"))
                ->contains(u"share_first"_qs));
    QCOMPARE(m_snackBar->text(),
             u"Card saved to %1 and copied to the clipboard"_qs.arg(
                 QDir::toNativeSeparators(u"/pictures/Quillo/quillo-card-20250304-143000.png"_qs)));
    QVERIFY(waitForTelemetry(1));
    QCOMPARE(telemetry(*m_server), QStringList{"transaction card_render ok"});

    // Later shares: the event again, no second alert.
    click("shareCardButton");
    QTRY_COMPARE(m_sheet->calls.size(), 2);
    QTRY_VERIFY(!viewModel()->sharing());
    QCOMPARE(shareOutcomes(*m_page->analytics), (QList<QVariant>{true, true}));
    QCOMPARE(m_page->notifications->matching("notifyAchievement").size(), 1);
    QCOMPARE(unlocked.count(), 1);
}

void TestBattleCardPage::secondPressDuringARunDoesNothing()
{
    m_sheet->hold = true; // the share sheet stays open
    start();
    QQuickItem *label = item("shareCardButtonLabel");
    QQuickItem *busy = item("shareCardBusy");
    QVERIFY(label->isVisible());
    QVERIFY(!busy->isVisible());

    click("shareCardButton");
    QVERIFY(viewModel()->sharing());
    QVERIFY(busy->isVisible());
    QVERIFY(!label->isVisible());
    // The sheet is reached only after the capture, some turns of the event loop after the press,
    // whereas the busy state above is checked at once.
    QTRY_COMPARE(m_sheet->pending(), 1);
    click("shareCardButton");
    // Gives a wrongly started second run a chance to show up before the calls are counted.
    QTest::qWait(0);
    QCOMPARE(m_sheet->calls.size(), 1);
    // The outcome is reported when the sheet answers, not when it opens, so there is no event yet.
    QVERIFY(m_page->analytics->named(QStringLiteral("share_card")).isEmpty());

    // Delivers the held answer directly, so the checks below need no waiting.
    m_sheet->finish();
    QVERIFY(!viewModel()->sharing());
    QVERIFY(label->isVisible());
    QVERIFY(!busy->isVisible());
    QCOMPARE(shareOutcomes(*m_page->analytics), QList<QVariant>{true});
}

void TestBattleCardPage::longPressShares()
{
    start();
    // A short hold is enough here; the desktop's own hold time applies in the app.
    object("battleCardLongPress")->setProperty("longPressThreshold", 0.05);
    const QPoint centre = card()->mapToScene(QPointF(card()->width() / 2, 60)).toPoint();
    QTest::mousePress(m_page->view.get(), Qt::LeftButton, {}, centre);
    // The share has to start while the button is still down. The release then follows, and the
    // count at the end shows that it started no second run.
    QTRY_COMPARE(m_sheet->calls.size(), 1);
    QTest::mouseRelease(m_page->view.get(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY(!viewModel()->sharing());
    QCOMPARE(shareOutcomes(*m_page->analytics), QList<QVariant>{true});
    QCOMPARE(m_page->notifications->matching("notifyAchievement"), QStringList{kFirstShareEn});
    // A plain click on the card shares nothing.
    QTest::mouseClick(m_page->view.get(), Qt::LeftButton, {}, centre);
    QTest::qWait(0);
    QCOMPARE(m_sheet->calls.size(), 1);
}

void TestBattleCardPage::savedToPicturesAndClipboard_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("alert");
    QTest::newRow("en") << "en"
                        << "Card saved to %1 and copied to the clipboard" << kFirstShareEn;
    QTest::newRow("zh") << "zh"
                        << "战绩卡已保存到 %1，并已复制到剪贴板" << kFirstShareZh;
}

void TestBattleCardPage::savedToPicturesAndClipboard()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, alert);
    QTemporaryDir pictures; // never the user's own Pictures folder
    // The file name takes its time from this clock, which stands at 2025-03-04 14:30:00, hence the
    // 20250304-143000 expected below.
    DesktopShareSheet desktop(m_page->clock.get(), pictures.path());
    start(language, &desktop);

    click("shareCardButton");
    QTRY_VERIFY(!viewModel()->sharing());
    const QString path =
        pictures.filePath(QStringLiteral("Quillo/quillo-card-20250304-143000.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(QImage::fromData(bytes, "PNG").size(), (card()->size() * 3).toSize());
    // Exactly one file: no temporary or second copy may be left beside the card.
    QCOMPARE(QDir(pictures.filePath(QStringLiteral("Quillo"))).entryList(QDir::Files),
             QStringList{"quillo-card-20250304-143000.png"});
    // The clipboard must hold the very bytes of the saved file, not a picture encoded a second
    // time.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), bytes);
    QCOMPARE(m_snackBar->text(), message.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(shareOutcomes(*m_page->analytics), QList<QVariant>{true});
    QCOMPARE(m_page->notifications->matching("notifyAchievement"), QStringList{alert});
}

void TestBattleCardPage::unwritablePicturesFolderFails()
{
    QTemporaryDir pictures;
    // A file where the folder should go: the folder cannot be made (permissions would not
    // stop a test run as root).
    QFile blocker(pictures.filePath(QStringLiteral("Quillo")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DesktopShareSheet desktop(m_page->clock.get(), pictures.path());
    start(QStringLiteral("zh"), &desktop);

    // Has to come before the click: init() turns any unexpected warning into a failure. It also
    // works the other way, as the test fails if this warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Share failed: cannot")));
    click("shareCardButton");
    QTRY_VERIFY(!viewModel()->sharing());
    // The same English text in both languages.
    QCOMPARE(m_snackBar->text(), u"Share failed"_qs);
    QVERIFY(m_snackBar->shown());
    QCOMPARE(shareOutcomes(*m_page->analytics), QList<QVariant>{false});
    QVERIFY(m_page->notifications->matching("notifyAchievement").isEmpty());
    QVERIFY(!m_page->achievements->isUnlocked(QStringLiteral("share_first")));
    // The list may never have been saved, in which case the preference is empty and stands for no
    // achievements.
    QVERIFY(!m_page->prefs->getStringList(QStringLiteral("achievements_unlocked"))
                 .value_or(QStringList{})
                 .contains(u"share_first"_qs));
    // The blocking file is still the one entry, so the failed share left nothing else behind.
    QCOMPARE(QDir(pictures.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Quillo"});
    // The render succeeded and its span was finished; the failure finishes it once more.
    QVERIFY(waitForTelemetry(3));
    // The comparison includes the order of arrival: the finished render, the same span closed as
    // an error, then the error report.
    QCOMPARE(telemetry(*m_server),
             (QStringList{"transaction card_render ok", "transaction card_render internal_error",
                          "error share_card_failed"}));
}

void TestBattleCardPage::closingTheScreenDuringARun()
{
    // Closed before the capture: the run stops, nothing is shared or reported.
    start();
    // Called directly rather than through a click, so that the view can be destroyed before the
    // event loop gets to the capture.
    viewModel()->captureAndShare();
    QVERIFY(viewModel()->sharing());
    m_page->view.reset();
    QTest::qWait(0);
    QVERIFY(m_sheet->calls.isEmpty());
    QVERIFY(m_page->analytics->named(QStringLiteral("share_card")).isEmpty());

    // Closed while the share sheet is open: telemetry and the achievement still follow,
    // the message does not.
    cleanup();
    // A second full round within one test: fresh helpers, with nothing left of the first run that
    // could blur the counts below. The framework's own cleanup() then takes these down at the end.
    init();
    m_sheet->hold = true;
    m_sheet->answer = {true, {}, QStringLiteral("/pictures/Quillo/card.png")};
    start();
    click("shareCardButton");
    QTRY_COMPARE(m_sheet->pending(), 1);
    m_page->view.reset();
    // The answer arrives after the page and its view model are gone, so what follows has to rely
    // on objects that outlive the view, such as the analytics and the achievement tracker.
    m_sheet->finish();
    QCOMPARE(shareOutcomes(*m_page->analytics), QList<QVariant>{true});
    QVERIFY(m_page->achievements->isUnlocked(QStringLiteral("share_first")));
    QCOMPARE(m_page->notifications->matching("notifyAchievement"), QStringList{kFirstShareEn});
    QVERIFY(!m_snackBar->shown());
}

void TestBattleCardPage::homeShareButtonOpensTheCard()
{
    ShellHarness h;
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    {
        // As in start(), the scope closes the storage before the shell is loaded on the same file.
        StorageService storage(QDir(h.dataDir()).filePath(QStringLiteral("quillo.db")));
        storage.init();
        storage.saveConfig(centConfig());
    }
    QVERIFY(h.load());
    QVERIFY(h.waitUntilReady());
    QQuickItem *share = h.item(QStringLiteral("shareButton"));
    QVERIFY(share);
    QCOMPARE(accessibleName(share), u"Share Card"_qs);
    QVERIFY(h.click(share));
    // The page does not exist until the press has taken effect, so the first half guards the
    // visibility check against a null item.
    QTRY_VERIFY(h.item(QStringLiteral("battleCardPage")) &&
                h.item(QStringLiteral("battleCardPage"))->isVisible());
    // filter() matches parts of names, so a share_card event would show up here as well: opening
    // the page reports the opening and no share.
    QCOMPARE(h.analytics.names().filter(QStringLiteral("share_card")),
             QStringList{"share_card_open"});
    QObject *stack = h.object(QStringLiteral("rootStack"));
    // Waits for the page transition to end, so that the back button has come to rest before it is
    // clicked.
    QTRY_VERIFY(!stack->property("busy").toBool());
    QVERIFY(h.click(QStringLiteral("battleCardBack")));
    // Going back must remove the page from the item tree, not merely hide it.
    QTRY_VERIFY(!h.item(QStringLiteral("battleCardPage")));
}

QTEST_MAIN(TestBattleCardPage)
#include "tst_battlecardpage.moc"
