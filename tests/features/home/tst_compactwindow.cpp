// The compact view: opened and closed from the home screen and the tray, the home screen's
// figures and buttons in small, privacy mode, and where it opens.
#include "root/QmlSingletons.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "support/ShellHarness.h"
#include "ui/shell/CompactView.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

// Checks the compact window against the home screen and the tray, then the rules for where it
// opens and whether it can stay on top. The window tests start a shell with openShell(), show the
// view by a click, the tray or setShown(), and look it up through the helpers below, which search
// the application's windows afresh on every call. Time passes only when a test advances the clock
// and fires the ticker. Placement, the remembered position and the platform rule are tested on
// CompactView itself, with no shell.
Q_DECLARE_METATYPE(std::optional<QPoint>)

namespace {
// Hidden windows are skipped, since a closed compact window may still be among the top-level ones.
// Null therefore means that none is showing, and tests wait on it both ways.
QQuickWindow *compactWindow()
{
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (w->objectName() == u"compactWindow" && w->isVisible())
            return qobject_cast<QQuickWindow *>(w);
    }
    return nullptr;
}
QQuickItem *inCompact(const QString &name)
{
    QQuickWindow *w = compactWindow();
    return w ? w->findChild<QQuickItem *>(name) : nullptr;
}
QString textOf(const QString &name)
{
    QQuickItem *item = inCompact(name);
    // A missing item gives a marker, not an empty string, so a comparison fails with a clear
    // message and QTRY_COMPARE can poll before the item exists.
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}
// Sends a real mouse click to the item's centre, in scene coordinates, which are the window's own.
// The item must exist, so wait for compactWindow() first.
void clickIn(QQuickWindow *w, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}
} // namespace

class TestCompactWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void toggledFromTheHomeScreen();
    void figuresAndButtons();
    void privacyModeMasksIt();
    void placement_data();
    void placement();
    void positionRemembered();
    void keepsAboveWhereThePlatformCan_data();
    void keepsAboveWhereThePlatformCan();

private:
    static bool openShell(ShellHarness &h, const QString &language = QStringLiteral("en"));
    QTemporaryDir m_runtimeDir;
};

void TestCompactWindow::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toUtf8());
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestCompactWindow::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Also waits for the home page, as the tests go on to use its button and its amount.
bool TestCompactWindow::openShell(ShellHarness &h, const QString &language)
{
    h.preferences().setBool(QStringLiteral("isConfigDone"), true);
    h.preferences().setString(QStringLiteral("language"), language);
    return h.load() && h.waitUntilReady() &&
           QTest::qWaitFor([&] { return h.item(QStringLiteral("homePage")) != nullptr; });
}

void TestCompactWindow::toggledFromTheHomeScreen()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    QVERIFY(!compactWindow());
    QQuickItem *button = h.item(QStringLiteral("compactViewButton"));
    QCOMPARE(button->property("label").toString(), QStringLiteral("Open compact view"));

    QVERIFY(h.click(button));
    QTRY_VERIFY(compactWindow());
    QQuickWindow *w = compactWindow();
    QCOMPARE(w->size(), QSize(260, 90));
    QVERIFY(w->flags() & Qt::WindowStaysOnTopHint);
    // Window systems may hide or minimise a transient window along with its parent; without one
    // the compact view stands by itself.
    QCOMPARE(w->transientParent(), nullptr);
    QCOMPARE(button->property("label").toString(), QStringLiteral("Close compact view"));

    // Its own close button, and the tray, close it again.
    clickIn(w, inCompact(QStringLiteral("compactClose")));
    QTRY_VERIFY(!compactWindow());
    // Closing from inside the window must also reset the shared state, otherwise the tray entry
    // below would hide the view instead of opening it.
    QVERIFY(!h.app().compactView()->shown());
    QVERIFY(h.tray.choose(QStringLiteral("compactView")));
    QTRY_VERIFY(compactWindow());
    QVERIFY(h.tray.choose(QStringLiteral("compactView")));
    QTRY_VERIFY(!compactWindow());
}

// The amount, the status and the two buttons, as on the home screen, and the buttons act.
void TestCompactWindow::figuresAndButtons()
{
    ShellHarness h(QStringLiteral("zh"));
    QVERIFY(openShell(h, QStringLiteral("zh")));
    h.app().compactView()->setShown(true);
    QTRY_VERIFY(compactWindow());
    QCOMPARE(textOf(QStringLiteral("compactStatus")), QStringLiteral("待开始"));
    QCOMPARE(textOf(QStringLiteral("compactAmount")), QStringLiteral("¥0.00"));
    QCOMPARE(textOf(QStringLiteral("compactFocusWork")), QStringLiteral("专注工作"));
    QCOMPARE(textOf(QStringLiteral("compactStartFish")), QStringLiteral("开始摸鱼"));

    clickIn(compactWindow(), inCompact(QStringLiteral("compactFocusWork")));
    AppProvider *app = h.app().appProvider();
    QVERIFY(app->isWorking());
    // An hour, one second at a time. The clock moves before the ticker fires, so each tick finds a
    // new second to count.
    for (int i = 0; i < 3600; ++i) {
        h.clock.advance(1);
        h.ticker.fire();
    }
    QTRY_COMPARE(textOf(QStringLiteral("compactStatus")), QStringLiteral("工作中"));
    // The home screen's own amount, with its sign.
    QQuickItem *homeAmount = h.item(QStringLiteral("amountText"));
    // The home screen's text has no currency sign, so it is added here. Both sides are read again
    // on each try.
    QTRY_COMPARE(textOf(QStringLiteral("compactAmount")),
                 QStringLiteral("¥") + homeAmount->property("text").toString());
    // The comparison above would also hold if neither amount had moved from zero.
    QVERIFY(textOf(QStringLiteral("compactAmount")) != QStringLiteral("¥0.00"));

    clickIn(compactWindow(), inCompact(QStringLiteral("compactStartFish")));
    QVERIFY(app->isSlacking());
    QTRY_COMPARE(textOf(QStringLiteral("compactStatus")), QStringLiteral("摸鱼中"));
    // One click, one event: the compact button must not report the start twice.
    QCOMPARE(h.analytics.named(QStringLiteral("fish_start")).size(), 1);
    // The filled button is the current activity's, as on the home screen.
    QCOMPARE(inCompact(QStringLiteral("compactStartFish"))->property("fill").value<QColor>(),
             h.item(QStringLiteral("startFishButton"))->property("fill").value<QColor>());
}

void TestCompactWindow::privacyModeMasksIt()
{
    ShellHarness h;
    QVERIFY(openShell(h));
    // Work is already running when the view opens, so there is an amount to hide.
    h.app().appProvider()->startWork();
    for (int i = 0; i < 60; ++i) {
        h.clock.advance(1);
        h.ticker.fire();
    }
    h.app().compactView()->setShown(true);
    QTRY_VERIFY(compactWindow());
    h.app().settings()->setPrivacyMode(true);
    QTRY_COMPARE(textOf(QStringLiteral("compactAmount")), QStringLiteral("¥......"));
    QCOMPARE(inCompact(QStringLiteral("compactAmount"))->property("text"),
             QVariant(QStringLiteral("¥......")));
    h.app().settings()->setPrivacyMode(false);
    QTRY_VERIFY(textOf(QStringLiteral("compactAmount")) != QStringLiteral("¥......"));
}

void TestCompactWindow::placement_data()
{
    QTest::addColumn<std::optional<QPoint>>("remembered");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("at");
    const QList<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    // The default spot keeps 24 pixels from the top and right edges: 1920 - 24 - 260 = 1636.
    QTest::newRow("nothing remembered: top right of the first screen")
        << std::optional<QPoint>() << two << QPoint(1920 - 24 - 260, 24);
    QTest::newRow("remembered, on the first screen")
        << std::optional(QPoint(100, 200)) << two << QPoint(100, 200);
    // The window would span 2000 to 2260 across and 900 to 990 down, which lies within the second
    // screen.
    QTest::newRow("remembered, on the second screen")
        << std::optional(QPoint(2000, 900)) << two << QPoint(2000, 900);
    QTest::newRow("the second screen is gone")
        << std::optional(QPoint(2000, 900)) << QList<QRect>{two.first()} << QPoint(1636, 24);
    // The right edge would be at 1800 + 260 = 2060, beyond 1920. The window goes back to the
    // default spot and is not pushed in just far enough to fit.
    QTest::newRow("half off the edge")
        << std::optional(QPoint(1800, 10)) << QList<QRect>{two.first()} << QPoint(1636, 24);
    // With no screen to measure against, even a remembered spot is dropped and only the margins
    // remain.
    QTest::newRow("no screens") << std::optional(QPoint(5, 5)) << QList<QRect>{} << QPoint(24, 24);
}

void TestCompactWindow::placement()
{
    QFETCH(std::optional<QPoint>, remembered);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, at);
    QCOMPARE(CompactView::placement(remembered, CompactView::size(), screens), at);
}

// Moved, closed: the spot is written; the next start opens it there.
void TestCompactWindow::positionRemembered()
{
    QTemporaryDir dir;
    {
        PreferenceStore prefs(dir.filePath(QStringLiteral("p.ini")));
        CompactView view(&prefs);
        QCOMPARE(view.remembered(), std::optional<QPoint>());
        view.setShown(true);
        view.moved(40, 60);
        view.moved(41, 61);
        // Nothing is written while the window is open, so dragging it does not touch the store at
        // each step. Closing writes the last position, 41 and 61.
        QVERIFY(!prefs.contains(QStringLiteral("compact_view_x")));
        view.setShown(false);
        QCOMPARE(prefs.getInt(QStringLiteral("compact_view_x")), std::optional<qint64>(41));
        QCOMPARE(prefs.getInt(QStringLiteral("compact_view_y")), std::optional<qint64>(61));
    }
    PreferenceStore prefs(dir.filePath(QStringLiteral("p.ini")));
    CompactView again(&prefs);
    QCOMPARE(again.remembered(), std::optional(QPoint(41, 61)));
}

void TestCompactWindow::keepsAboveWhereThePlatformCan_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("above");
    QTest::newRow("X11") << QStringLiteral("xcb") << true;
    QTest::newRow("Windows") << QStringLiteral("windows") << true;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << true;
    QTest::newRow("Wayland") << QStringLiteral("wayland") << false;
    // The platform name can carry a suffix, so comparing with "wayland" alone would miss this one.
    QTest::newRow("Wayland, EGL") << QStringLiteral("wayland-egl") << false;
}

// Wayland has no standard "keep above": the home button's tooltip says so there.
void TestCompactWindow::keepsAboveWhereThePlatformCan()
{
    QFETCH(QString, platform);
    QFETCH(bool, above);
    QCOMPARE(CompactView::keepsAbove(platform), above);
}

// As the test class sits in this .cpp file, its moc output is included after main().
QTEST_MAIN(TestCompactWindow)
#include "tst_compactwindow.moc"
