/*
 * Builds the services behind one screen, publishes them to QML and shows the page in a real
 * window. The constructor makes the parts that need no database, then wire(), published() and
 * show() follow in that order. Services hold plain pointers to one another, so the order of
 * creation and teardown matters throughout.
 */
#include "support/PageFixture.h"

#include "root/AppPages.h"
#include "support/TestSupport.h"

#include <QQmlEngine>
#include <QTest>

// Members are initialised in the order they are declared, so dir exists before prefs asks it for a
// path.
PageFixture::PageFixture()
    : dir(std::make_unique<QTemporaryDir>()),
      clock(std::make_unique<ManualClock>(TestSupport::at(2025, 3, 4, 14, 30))),
      ticker(std::make_unique<ManualTicker>()),
      prefs(std::make_unique<PreferenceStore>(dir->filePath(QStringLiteral("preferences.ini")))),
      analytics(std::make_unique<RecordingAnalytics>()),
      notifications(std::make_unique<RecordingNotifications>())
{}

PageFixture::~PageFixture()
{
    // The view first, while everything it binds is alive; the engine stops before its services.
    view.reset();
    // Publishes an empty set before the services behind the old one are destroyed.
    QmlSingletons::publish({});
    // app is null when the test never called wire().
    if (app)
        app->dispose();
    // Users go before what they point to: the tracker before app, app before storage and settings,
    // and locale after settings and keys. Members not reset here, such as prefs and clock, are
    // destroyed after this body.
    achievements.reset();
    app.reset();
    storage.reset();
    settings.reset();
    keys.reset();
    locale.reset();
}

QString PageFixture::databasePath() const
{
    return dir->filePath(QStringLiteral("quillo.db"));
}

void PageFixture::wire(const QString &database, IdleMonitor *idle)
{
    locale = std::make_unique<LocaleProvider>(prefs.get(), QStringLiteral("en"));
    settings = std::make_unique<UserSettings>(
        UserSettings::Deps{prefs.get(), notifications.get(), analytics.get()});
    settings->hideAmountsIn(locale.get());
    storage = std::make_unique<StorageService>(database);
    AppProvider::Deps deps;
    deps.clock = clock.get();
    deps.ticker = ticker.get();
    deps.storage = storage.get();
    deps.settings = settings.get();
    deps.notifications = notifications.get();
    deps.analytics = analytics.get();
    // The monitor stays the caller's: the fixture passes the pointer on and never deletes it. It
    // may be null.
    deps.idle = idle;
    app = std::make_unique<AppProvider>(deps);
    achievements = std::make_unique<AchievementTracker>(
        app.get(),
        AchievementTracker::Deps{prefs.get(), locale.get(), notifications.get(), analytics.get()});
    // Loads only after the tracker has been built on app.
    app->load();
    navigator = std::make_unique<Navigator>(AppPages::table(), nullptr);
    theme = std::make_unique<AppTheme>();
    keys = std::make_unique<KeyTable>(locale.get());
}

QmlSingletons::Instances PageFixture::published() const
{
    QmlSingletons::Instances out;
    out.app = app.get();
    // Dereferences app, so wire() must have run.
    out.ledger = &app->ledger();
    out.settings = settings.get();
    out.achievements = achievements.get();
    out.locale = locale.get();
    out.navigator = navigator.get();
    out.theme = theme.get();
    out.analytics = analytics.get();
    out.notifications = notifications.get();
    out.keys = keys.get();
    return out;
}

void PageFixture::show(const QmlSingletons::Instances &singletons, const QString &page, QSize size)
{
    // Must precede setSource(), since the page binds to the singletons as it loads.
    QmlSingletons::publish(singletons);
    view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Quillo/") + page));
    // A failed check returns from show() only; the calling test continues.
    QCOMPARE(view->status(), QQuickView::Ready);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}
