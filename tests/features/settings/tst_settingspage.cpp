// The settings tab as the hub: every entry in its place and opening its target, the rate
// entry, the notifications switch and the language sheet.
#include "i18n/LocaleProvider.h"
#include "platform/XdgAutostart.h"
#include "root/QmlSingletons.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "support/PageProbe.h"
#include "support/ShellHarness.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/SnackBar.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace PageProbe;

// Each test starts its own ShellHarness and sets what the platform will answer (tray,
// notifications, idle source, URL opener) before the shell loads. Most go through openSettings;
// the two language sheet tests do not, because it stores a language.
class TestSettingsPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void entriesInOrder_data();
    void entriesInOrder();
    void entryOpensItsTarget_data();
    void entryOpensItsTarget();
    void rate_data();
    void rate();
    void notificationsStayOnWhenPermissionIsRefused();
    void languageSheetWritesEvenTheCurrentLanguage();
    void languageSheetOpensWholeAgain();
    void closeToTraySwitch();
    void awayDetection_data();
    void awayDetection();
    void currencySheet_data();
    void currencySheet();
    void startAtLoginShowsWhatIsOnDisk();
    void startAtLoginFailureSaysWhy();
    void nothingDrawnThroughALayer();

private:
    // Brings the shell up on the settings tab and reports whether that worked, so that the calling
    // test can fail on its own line.
    static bool openSettings(ShellHarness &h, const QString &language = QStringLiteral("en"));
    // Has to outlive every test, since XDG_RUNTIME_DIR names this folder from initTestCase on.
    QTemporaryDir m_runtimeDir;
};

void TestSettingsPage::initTestCase()
{
    // Qt warns when the runtime folder is missing or open to others. With init turning warnings
    // into failures, either would break every test.
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSettingsPage::init()
{
    // Set before each test because QTest drops it after every test function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

bool TestSettingsPage::openSettings(ShellHarness &h, const QString &language)
{
    // Both preferences are stored before load(), so the shell finds them at its start.
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    // The steps depend on each other, and && stops at the first that fails. The click only starts
    // the change of tab; the page counts as built once updateEntry exists.
    return h.load() && h.waitUntilReady() && h.click(QStringLiteral("navItem_settings")) &&
           QTest::qWaitFor([&] { return h.item(QStringLiteral("updateEntry")) != nullptr; });
}

void TestSettingsPage::entriesInOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<QStringList>("texts");
    // The three section captions are listed along with the 14 entries, so a caption in the wrong
    // place fails as well.
    QTest::newRow("en") << "en" << false << QStringList{"Data & goals",   "Work Records",
                                                        "Achievements",   "Set Earnings Goal",
                                                        "Preferences",    "Privacy Mode",
                                                        "Notifications",  "Away detection",
                                                        "Start at login", "Configuration Settings",
                                                        "Alarm Settings", "Language Settings",
                                                        "Currency",       "About",
                                                        "Rate Us",        "Feedback",
                                                        "Update Settings"};
    QTest::newRow("zh") << "zh" << false
                        << QStringList{"数据与目标", "工作记录", "成就徽章", "设置收入目标",
                                       "偏好设置",   "隐私模式", "通知提醒", "离开检测",
                                       "登录时启动", "配置设置", "闹钟设置", "语言设置",
                                       "货币",       "关于",     "给个好评", "意见反馈",
                                       "更新设置"};
    // With a tray, closing into it is a choice too.
    QTest::newRow("en, tray") << "en" << true
                              << QStringList{"Data & goals",
                                             "Work Records",
                                             "Achievements",
                                             "Set Earnings Goal",
                                             "Preferences",
                                             "Privacy Mode",
                                             "Notifications",
                                             "Away detection",
                                             "Keep running in the tray",
                                             "Start at login",
                                             "Configuration Settings",
                                             "Alarm Settings",
                                             "Language Settings",
                                             "Currency",
                                             "About",
                                             "Rate Us",
                                             "Feedback",
                                             "Update Settings"};
    // Both tray cases have 18 texts, one more than those without: the tray entry, between away
    // detection and start at login.
    QTest::newRow("zh, tray") << "zh" << true
                              << QStringList{"数据与目标",   "工作记录", "成就徽章",
                                             "设置收入目标", "偏好设置", "隐私模式",
                                             "通知提醒",     "离开检测", "关闭时保留在托盘",
                                             "登录时启动",   "配置设置", "闹钟设置",
                                             "语言设置",     "货币",     "关于",
                                             "给个好评",     "意见反馈", "更新设置"};
}

// Three sections, their entries top to bottom, each readable by a screen reader.
void TestSettingsPage::entriesInOrder()
{
    QFETCH(QString, language);
    QFETCH(bool, tray);
    QFETCH(QStringList, texts);

    ShellHarness h;
    // Set before the shell loads, so the page is built with the tray already present or absent.
    h.tray.available = tray;
    QVERIFY(openSettings(h, language));
    QQuickItem *page = h.item(QStringLiteral("settingsPage"));
    QVERIFY(page);
    // Every entry and caption, in the order they sit on the page.
    QList<QQuickItem *> items;
    // A lambda cannot call itself by name, so it takes itself as its first argument; the first
    // call below passes walk to walk.
    const auto walk = [&](auto &&self, QQuickItem *item) -> void {
        for (QQuickItem *child : item->childItems()) {
            // Skipping a hidden item skips everything inside it. This leaves out the tray entry
            // when there is no tray.
            if (!child->isVisible())
                continue;
            if (child->objectName().endsWith(QStringLiteral("Entry"))) {
                items.append(child);
                continue; // its own labels repeat its text
            }
            // Captions are recognised by their text, since no object name marks them. One that is
            // missing or reads differently is not collected, and the final comparison then fails.
            if (child->inherits("QQuickLabel") && texts.contains(textOf(child)))
                items.append(child);
            self(self, child);
        }
    };
    walk(walk, page);
    // The walk follows the item tree, which need not match the order seen. An item's y is relative
    // to its parent, so the positions are mapped to the scene before they are compared.
    std::sort(items.begin(), items.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    QStringList onPage;
    for (QQuickItem *item : items) {
        onPage << textOf(item);
        // What a screen reader says must be the text shown, for captions as well as entries.
        QCOMPARE(accessibleName(item), textOf(item));
    }
    QCOMPARE(onPage, texts);
}

void TestSettingsPage::entryOpensItsTarget_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("page");   // the name pushed; empty: a dialog or sheet instead
    QTest::addColumn<QString>("target"); // the object that appears

    QTest::newRow("work records") << "workRecordsEntry"
                                  << "WorkRecordsPage"
                                  << "workRecordsPage";
    QTest::newRow("achievements") << "achievementsEntry"
                                  << "AchievementsPage"
                                  << "achievementsPage";
    // The empty page name sends entryOpensItsTarget down its other branch: the dialog opens and
    // the stack stays as it was.
    QTest::newRow("goal") << "goalEntry"
                          << ""
                          << "goalDialog";
    QTest::newRow("configuration") << "configEntry"
                                   << "ConfigPage"
                                   << "configPage";
    QTest::newRow("alarms") << "alarmEntry"
                            << "AlarmSettingsPage"
                            << "alarmSettingsPage";
    QTest::newRow("language") << "languageEntry"
                              << ""
                              << "languageSheet";
    QTest::newRow("feedback") << "feedbackEntry"
                              << "FeedbackPage"
                              << "feedbackPage";
}

void TestSettingsPage::entryOpensItsTarget()
{
    QFETCH(QString, entry);
    QFETCH(QString, page);
    QFETCH(QString, target);

    ShellHarness h;
    QVERIFY(openSettings(h));
    QVERIFY(h.click(entry));
    QObject *stack = h.object(QStringLiteral("rootStack"));
    if (page.isEmpty()) {
        QTRY_VERIFY(isOpen(h.object(target)));
        // Depth 1 is the root page alone: nothing was pushed behind the dialog or sheet.
        QCOMPARE(stack->property("depth").toInt(), 1);
        return;
    }
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    // The depth grows as soon as the push begins, while busy lasts until the transition has ended.
    // Only then is the current item read.
    QTRY_VERIFY(!stack->property("busy").toBool());
    // Pushed by its name; a screen still being built stands in under that name.
    auto *top = stack->property("currentItem").value<QQuickItem *>();
    QVERIFY(top);
    QCOMPARE(top->objectName(), target.isEmpty() ? QStringLiteral("placeholderPage") : target);
    // The stack counts the root page, the navigator does not: depth 2 there goes with a single
    // name here.
    QCOMPARE(QmlSingletons::published().navigator->pages(), QStringList{page});
}

void TestSettingsPage::rate_data()
{
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::newRow("store opens") << true << "en" << QString();
    QTest::newRow("nothing opens it, en")
        << false << "en" << QStringLiteral("Rating opens after app store launch. Thanks!");
    QTest::newRow("nothing opens it, zh")
        << false << "zh" << QStringLiteral("商店上架后可评分，感谢支持！");
}

void TestSettingsPage::rate()
{
    QFETCH(bool, accepts);
    QFETCH(QString, language);
    QFETCH(QString, message);

    ShellHarness h;
    // The opener notes the requested URL in either case; this sets only whether it reports
    // success.
    h.urlOpener.accepts = accepts;
    QVERIFY(openSettings(h, language));
    QVERIFY(h.click(QStringLiteral("rateEntry")));

    // The store listing of the deployment (set for the tests), whatever the answer.
    QCOMPARE(h.urlOpener.opened,
             QList<QUrl>{QUrl(QStringLiteral(
                 "https://store.example.test/store/apps/details?id=com.tessaly.quillo"))});
    // One click makes one event, and it carries no data.
    QCOMPARE(h.analytics.named(QStringLiteral("rate_app_click")).size(), 1);
    QVERIFY(h.analytics.named(QStringLiteral("rate_app_click"))[0].data.isEmpty());
    SnackBar *bar = h.app().snackBar();
    // A store that opens needs no words, so the bar must stay hidden then and appear only in the
    // refused cases.
    QCOMPARE(bar->shown(), !message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(bar->text(), message);
        QQuickItem *view = h.item(QStringLiteral("snackBar"));
        // The bar's state is set at once, while its item may become visible a moment later, hence
        // the retry.
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(accessibleName(view), message);
    }
}

// The platform's answer to the permission request does not matter: the switch stays on.
void TestSettingsPage::notificationsStayOnWhenPermissionIsRefused()
{
    ShellHarness h;
    h.notifications.grantsPermission = false;
    h.preferences().setBool(QStringLiteral("notifications_enabled"), false);
    QVERIFY(openSettings(h));
    // The switch inside an entry is named after the entry with "Switch" added; switchOn further
    // down builds the same name.
    QObject *toggle = h.object(QStringLiteral("notificationsEntrySwitch"));
    QVERIFY(!toggle->property("checked").toBool());

    QVERIFY(h.click(QStringLiteral("notificationsEntrySwitch")));
    QVERIFY(h.app().settings()->notificationsEnabled());
    // The choice has to reach the stored preference as well as the running settings, or it would
    // be lost at the next start.
    QCOMPARE(h.app().preferences()->getBool(QStringLiteral("notifications_enabled")),
             std::optional(true));
    QCOMPARE(h.notifications.matching(QStringLiteral("requestPermissions")).size(), 1);
    QVERIFY(toggle->property("checked").toBool());

    // Off asks nothing.
    QVERIFY(h.click(QStringLiteral("notificationsEntrySwitch")));
    QVERIFY(!h.app().settings()->notificationsEnabled());
    // The count is still the 1 from switching on.
    QCOMPARE(h.notifications.matching(QStringLiteral("requestPermissions")).size(), 1);
}

void TestSettingsPage::languageSheetWritesEvenTheCurrentLanguage()
{
    // The language is given as the system's and not through openSettings, which would store the
    // preference that has to be absent here.
    ShellHarness h(QStringLiteral("en")); // the system's language, nothing stored
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load() && h.waitUntilReady() && h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("languageEntry")));
    QVERIFY(!h.app().preferences()->contains(QStringLiteral("language")));
    // Created after the start, so it counts only the signals that the sheet causes.
    QSignalSpy changed(h.app().localeProvider(), &LocaleProvider::changed);

    QVERIFY(h.click(QStringLiteral("languageEntry")));
    QObject *sheet = h.object(QStringLiteral("languageSheet"));
    QTRY_VERIFY(isOpen(sheet));
    QVERIFY(h.click(QStringLiteral("language_en")));
    // The sheet has to close even though the choice equals the language in use.
    QTRY_VERIFY(!sheet->property("visible").toBool());

    QCOMPARE(h.app().preferences()->getString(QStringLiteral("language")),
             std::optional(QStringLiteral("en")));
    // One signal is expected although the locale stays "en": the choice is now stored where before
    // it was only the system's.
    QCOMPARE(changed.size(), 1);
    const auto events = h.analytics.named(QStringLiteral("language_change"));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0].value(QStringLiteral("lang")).toString(), QStringLiteral("en"));
    QCOMPARE(textOf(h.object(QStringLiteral("languageEntry"))),
             QStringLiteral("Language Settings"));
}

// Closing slides the sheet below the window's edge; the style then fits it into the strip left
// there, and that height used to stay for every later opening.
void TestSettingsPage::languageSheetOpensWholeAgain()
{
    ShellHarness h(QStringLiteral("en"));
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    QVERIFY(h.load() && h.waitUntilReady() && h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("languageEntry")));
    QQuickWindow *window = h.window();

    // Zero means not measured yet. The first round fills it in, and the two later rounds must
    // match it.
    qreal firstHeight = 0;
    // The app starts in English, so each round picks the language that is not current and the mark
    // has moved by the next opening. Three rounds give two reopenings after a close.
    for (const char *choice : {"language_zh", "language_en", "language_zh"}) {
        QVERIFY(h.click(QStringLiteral("languageEntry")));
        QObject *sheet = h.object(QStringLiteral("languageSheet"));
        QTRY_VERIFY(isOpen(sheet));
        // Risen all the way: its bottom edge on the window's.
        QTRY_COMPARE(sheet->property("y").toReal() + sheet->property("height").toReal(),
                     qreal(window->height()));
        if (firstHeight == 0)
            firstHeight = sheet->property("height").toReal();
        QCOMPARE(sheet->property("height").toReal(), firstHeight);
        // Guards the measurement itself: if the first opening were already squeezed, equal heights
        // would prove nothing.
        QVERIFY(firstHeight > 100);
        // The current language carries the mark, the other none.
        const QString current = h.app().localeProvider()->locale();
        for (const QString &code : {QStringLiteral("zh"), QStringLiteral("en")})
            QCOMPARE(h.object(QStringLiteral("language_") + code)->property("iconName").toString(),
                     code == current ? QStringLiteral("check") : QStringLiteral("translate"));
        QVERIFY(h.click(QLatin1String(choice)));
        // visible stays true during the closing slide. Waiting for it makes the next round open
        // the sheet from its fully closed state.
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }
}

namespace {
// Reads what the switch shows and not the setting behind it, so the tests can check the two apart.
// The entry has to be on the page when this is called.
bool switchOn(ShellHarness &h, const QString &entry)
{
    return h.object(entry + QStringLiteral("Switch"))->property("checked").toBool();
}
} // namespace

void TestSettingsPage::closeToTraySwitch()
{
    ShellHarness h;
    h.tray.available = true;
    QVERIFY(openSettings(h));
    QVERIFY(h.item(QStringLiteral("closeToTrayEntry"))->isVisible());
    // Nothing was stored for this setting, so on is its default.
    QVERIFY(switchOn(h, QStringLiteral("closeToTrayEntry")));

    // The click goes to the row and not to the switch; the row toggles it all the same.
    QVERIFY(h.click(QStringLiteral("closeToTrayEntry")));
    QVERIFY(!h.app().settings()->closeToTray());
    QCOMPARE(h.app().preferences()->getBool(QStringLiteral("close_to_tray")), std::optional(false));
    QVERIFY(!switchOn(h, QStringLiteral("closeToTrayEntry")));

    // The panel goes away: so does the choice.
    h.tray.setAvailable(false);
    // The entry is hidden and not destroyed: the item is still found, only no longer visible.
    QTRY_VERIFY(!h.item(QStringLiteral("closeToTrayEntry"))->isVisible());
}

void TestSettingsPage::awayDetection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("shown");  // the row's description at first
    QTest::addColumn<QString>("chosen"); // after choosing 30 minutes
    // No away time is stored beforehand, so 10 minutes is the default that the row shows.
    QTest::newRow("en") << "en" << true << "10 min"
                        << "30 min";
    QTest::newRow("zh") << "zh" << true << "10 分钟"
                        << "30 分钟";
    // chosen stays empty because the test returns before it would choose anything.
    QTest::newRow("en, not available") << "en" << false << "Not available on this desktop"
                                       << "";
    QTest::newRow("zh, not available") << "zh" << false << "此桌面不支持"
                                       << "";
}

// The row shows the choice, and a sheet of the choices sets it; where no source can tell,
// it says so and cannot be opened until one answers.
void TestSettingsPage::awayDetection()
{
    QFETCH(QString, language);
    QFETCH(bool, available);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);

    ShellHarness h;
    // Set before loading, so the page meets the idle source in this state from its first moment.
    h.idle.available = available;
    QVERIFY(openSettings(h, language));
    QQuickItem *entry = h.item(QStringLiteral("awayEntry"));
    QVERIFY(entry);
    QCOMPARE(entry->property("description").toString(), shown);
    QCOMPARE(entry->isEnabled(), available);
    // The cases without a source end in this branch: the row must wake up without the page being
    // reopened and then show the default time.
    if (!available) {
        // The desktop's source answers after the start.
        h.idle.setAvailable(true);
        QTRY_VERIFY(entry->isEnabled());
        QCOMPARE(entry->property("description").toString(),
                 language == u"zh" ? "10 分钟" : "10 min");
        return;
    }
    QVERIFY(h.click(entry));
    QTRY_VERIFY(isOpen(h.object(QStringLiteral("awaySheet"))));
    QVERIFY(h.click(QStringLiteral("away_30")));
    QTRY_VERIFY(!isOpen(h.object(QStringLiteral("awaySheet"))));
    QCOMPARE(h.app().settings()->awayMinutes(), 30);
    // QCOMPARE wants the same type on both sides; the LL suffix makes this an optional of long
    // long, as getInt returns.
    QCOMPARE(h.app().preferences()->getInt(QStringLiteral("away_minutes")), std::optional(30LL));
    QCOMPARE(entry->property("description").toString(), chosen);
}

void TestSettingsPage::currencySheet_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");  // the row's description at first
    QTest::addColumn<QString>("euro");   // the euro's row in the sheet
    QTest::addColumn<QString>("chosen"); // after choosing the last row
    // No currency is stored beforehand, so the yuan is the default, and both the sheet's mark and
    // the row's description start from it.
    QTest::newRow("en") << "en"
                        << "Chinese yuan (CNY ¥)"
                        << "Euro (EUR €)"
                        << "South Korean won (KRW ₩)";
    QTest::newRow("zh") << "zh"
                        << "人民币（CNY ¥）"
                        << "欧元（EUR €）"
                        << "韩元（KRW ₩）";
}

// The row names the currency; its sheet lists them all with the current one ticked, scrolls
// with the keyboard's focus down to the last row, and stores the choice.
void TestSettingsPage::currencySheet()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    QFETCH(QString, euro);
    QFETCH(QString, chosen);

    ShellHarness h;
    QVERIFY(openSettings(h, language));
    QQuickItem *entry = h.item(QStringLiteral("currencyEntry"));
    QVERIFY(entry);
    QCOMPARE(entry->property("description").toString(), shown);
    QVERIFY(h.click(entry));
    QObject *sheet = h.object(QStringLiteral("currencySheet"));
    QTRY_VERIFY(isOpen(sheet));
    // The current currency carries the check icon; the dollar row below must not.
    QCOMPARE(h.item(QStringLiteral("currency_CNY"))->property("iconName").toString(),
             QStringLiteral("check"));
    QVERIFY(h.item(QStringLiteral("currency_USD"))->property("iconName").toString() != u"check");
    QCOMPARE(textOf(h.item(QStringLiteral("currency_EUR"))), euro);

    // The last row lies below the sheet's edge until the focus reaches it.
    QQuickItem *list = h.item(QStringLiteral("currencyList"));
    QQuickItem *last = h.item(QStringLiteral("currency_KRW"));
    // Maps the row's top into the list's own coordinates, where it moves as the list scrolls. The
    // whole height has to fit: in a list 300 high, a row of 48 at y = 260 ends at 308 and is out
    // of view. The 0.5 allows for a fraction of a pixel.
    const auto inView = [&] {
        const QPointF top = last->mapToItem(list, QPointF(0, 0));
        return top.y() >= 0 && top.y() + last->height() <= list->height() + 0.5;
    };
    // If every row fitted from the start, the scrolling below would prove nothing.
    QVERIFY(!inView());
    // Tab moves the focus from row to row. The limit of 20 makes a focus that never arrives end in
    // the check below and not in an endless loop.
    for (int i = 0; i < 20 && !last->hasActiveFocus(); ++i)
        QTest::keyClick(h.window(), Qt::Key_Tab);
    QVERIFY(last->hasActiveFocus());
    QVERIFY(inView());
    // Space activates the focused row, so the whole choice is made without the mouse.
    QTest::keyClick(h.window(), Qt::Key_Space);
    QTRY_VERIFY(!isOpen(sheet));

    QCOMPARE(h.app().preferences()->getString(QStringLiteral("currency")),
             std::optional(QStringLiteral("KRW")));
    // The locale provider has to follow along with the stored value, and the row's description
    // must name the new currency.
    QCOMPARE(h.app().localeProvider()->currency(), QStringLiteral("KRW"));
    QCOMPARE(entry->property("description").toString(), chosen);
}

// The switch reads the autostart entry itself: written and removed by the switch, and an
// entry removed behind the app's back shows as off.
void TestSettingsPage::startAtLoginShowsWhatIsOnDisk()
{
    ShellHarness h;
    QVERIFY(openSettings(h));
    const QString entry = h.loginStart().filePath();
    // Checked before any click: the entry must lie inside the harness's own folder, because the
    // test writes and deletes this file.
    QVERIFY(entry.startsWith(h.dataDir()));
    QVERIFY(!switchOn(h, QStringLiteral("startAtLoginEntry")));

    QVERIFY(h.click(QStringLiteral("startAtLoginEntry")));
    QVERIFY(QFile::exists(entry));
    QVERIFY(switchOn(h, QStringLiteral("startAtLoginEntry")));
    // The file is the only record. A preference beside it could disagree with what is on disk.
    QVERIFY(!h.app().preferences()->contains(QStringLiteral("start_at_login")));

    QVERIFY(QFile::remove(entry));
    // Leaving the tab and coming back gives the page occasion to read the disk again after the
    // removal above.
    QVERIFY(h.click(QStringLiteral("navItem_home")));
    QVERIFY(h.click(QStringLiteral("navItem_settings")));
    QTRY_VERIFY(h.item(QStringLiteral("startAtLoginEntry")));
    QVERIFY(!switchOn(h, QStringLiteral("startAtLoginEntry")));

    // The first click writes the entry again, the second removes it, so no file may remain.
    QVERIFY(h.click(QStringLiteral("startAtLoginEntry")));
    QVERIFY(h.click(QStringLiteral("startAtLoginEntry")));
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!switchOn(h, QStringLiteral("startAtLoginEntry")));
}

void TestSettingsPage::startAtLoginFailureSaysWhy()
{
    ShellHarness h(QStringLiteral("zh"));
    // A file where the autostart folder should be.
    const QString folder = QFileInfo(h.loginStart().filePath()).absolutePath();
    // Only the parent is created; the autostart folder's own name has to stay free for the file.
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    // Opening for writing creates an empty file, and with that name taken the folder cannot be
    // made.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(openSettings(h, QStringLiteral("zh")));
    // The failure is logged as well as shown. Without this line the log message alone would fail
    // the test.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^setStartAtLogin failed: ")));
    QVERIFY(h.click(QStringLiteral("startAtLoginEntry")));
    // The switch shows what is on disk, and no entry was written, so it must not stay on after the
    // click.
    QVERIFY(!switchOn(h, QStringLiteral("startAtLoginEntry")));
    SnackBar *bar = h.app().snackBar();
    QVERIFY(bar->shown());
    QVERIFY2(bar->text().startsWith(QStringLiteral("无法更改登录时启动：")),
             qPrintable(bar->text()));
    // The prefix alone is not enough: a reason has to follow it.
    QVERIFY(bar->text().size() > QStringLiteral("无法更改登录时启动：").size());
}

// Qt Quick's software renderer (chosen where there is no GPU) skips layered items: a style
// shadow drawn through a layer took the switches' handles with it.
void TestSettingsPage::nothingDrawnThroughALayer()
{
    ShellHarness h;
    // With a tray the page also shows the tray entry, so its switch is examined too.
    h.tray.available = true;
    QVERIFY(openSettings(h));
    QStringList layered;
    const auto walk = [&](auto &&self, QQuickItem *item) -> void {
        for (QQuickItem *child : item->childItems()) {
            // Hidden items are not drawn, so their layers do not matter; their children are left
            // out with them.
            if (!child->isVisible())
                continue;
            // Read by name through the meta-object, since layer is a grouped property that comes
            // as an object of its own. Where there is none, the cast gives null and the item is
            // passed over.
            const QVariant layer = child->property("layer");
            if (auto *group = layer.value<QObject *>();
                group && group->property("enabled").toBool())
                layered << QString::fromLatin1(child->metaObject()->className()) + u' ' +
                               child->parentItem()->objectName();
            self(self, child);
        }
    };
    // Starts at the window's content item, so the navigation around the page is covered as well as
    // the page.
    walk(walk, h.window()->contentItem());
    // On failure the message lists the class of each layered item with its parent's object name,
    // which helps to find it in the QML.
    QVERIFY2(layered.isEmpty(), qPrintable(layered.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
