#include "root/AppRoot.h"

#include "achievements/AchievementTracker.h"
#include "core/Logging.h"
#include "core/SystemClock.h"
#include "core/TimerTicker.h"
#include "features/tray/TrayController.h"
#include "i18n/LocaleProvider.h"
#include "notify/NotificationService.h"
#include "platform/AppLifecycle.h"
#include "platform/AppPackageInfo.h"
#include "platform/AppPaths.h"
#include "platform/DesktopScreenOrientation.h"
#include "platform/DesktopShareSheet.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/IdleSources.h"
#include "platform/RendererChoice.h"
#include "platform/WindowActivation.h"
#ifdef Q_OS_WIN
#include "platform/WindowsLoginStart.h"
#include "platform/WindowsTrayIcon.h"
#include "platform/WindowsWindow.h"
#else
#include "platform/StatusNotifierTray.h"
#include "platform/XdgAutostart.h"
#endif
#include "root/AppPages.h"
#include "root/QmlSingletons.h"
#include "root/StartupWarmUp.h"
#include "session/AppProvider.h"
#include "session/ClockReminders.h"
#include "session/DayEditor.h"
#include "session/LedgerRecovery.h"
#include "session/SessionActions.h"
#include "session/UserSettings.h"
#include "session/WorkHistory.h"
#include "storage/LedgerBackups.h"
#include "storage/PreferenceKeys.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "telemetry/AnalyticsService.h"
#include "telemetry/SentryService.h"
#include "ui/assets/IconFont.h"
#include "ui/shell/CompactView.h"
#include "ui/shell/EnterKeyActivator.h"
#include "ui/shell/KeyTable.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/MainWindowFit.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/OverlayLayers.h"
#include "ui/shell/SnackBar.h"
#include "ui/shell/WindowCloseHandler.h"
#include "ui/shell/WindowCommands.h"
#include "ui/theme/AppTheme.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>

#include <memory>

AppRoot::AppRoot() : AppRoot(Options{}) {}

AppRoot::AppRoot(const Options &options, QObject *parent)
    : QObject(parent), m_options(options),
      // A start in the tray may never open the window: its graphics driver is not loaded.
      m_warmUp(std::make_unique<StartupWarmUp>(
          RendererChoice::drawsWithOpenGL(RendererChoice::current()) && !options.startMinimized))
{
    m_clock.use(options.clock, [] { return std::make_unique<SystemClock>(); });
    m_ticker.use(options.ticker, [] { return std::make_unique<TimerTicker>(); });

    const QString dataDir = options.dataDir.isEmpty() ? AppPaths::dataDir() : options.dataDir;
    AppPaths::makePrivate(dataDir);
    m_prefs = std::make_unique<PreferenceStore>(AppPaths::preferencesPath(dataDir));

    // Telemetry first, so that the launch time and any start-up error are reported.
    // What the first frame does not need (the connectivity backend, the notification server,
    // the system bus) is started once it has been drawn; see startBackgroundServices().
    m_sentry = std::make_unique<SentryService>(m_prefs.get(), m_clock.get());
    // On Windows the version comes from the executable's version block.
    const AppPackageInfo package = AppPackageInfo::current();
    m_sentry->setPackageInfo(SentryService::PackageInfo{package.version, package.buildNumber});
    m_sentry->holdNetworkListening();
    m_sentry->holdUserIdSave(); // written once the ledger has loaded
    m_sentry->init();
    m_analytics.use(options.analytics,
                    [this] { return std::make_unique<AnalyticsService>(m_sentry.get()); });
    m_notifications.use(options.notifications, [this] {
        auto notifications = std::make_unique<NotificationService>(m_clock.get());
        notifications->holdConnection();
        return notifications;
    });

    m_locale = options.systemLanguage.isEmpty()
                   ? std::make_unique<LocaleProvider>(m_prefs.get())
                   : std::make_unique<LocaleProvider>(m_prefs.get(), options.systemLanguage);
    // Alerts speak the language current when they go out.
    m_notifications.get()->setLocale(m_locale.get());

    m_settings = std::make_unique<UserSettings>(
        UserSettings::Deps{m_prefs.get(), m_notifications.get(), m_analytics.get()});
    m_settings->hideAmountsIn(m_locale.get());
    // One record database for the run, one connection; the engine's load() opens it.
    m_storage = std::make_unique<StorageService>(AppPaths::databasePath(dataDir));
    // A copy of the ledger a day, beside it.
    m_backups = std::make_unique<LedgerBackups>(dataDir + QStringLiteral("/backups"));
    AppProvider::Deps deps;
    deps.backups = m_backups.get();
    deps.clock = m_clock.get();
    deps.ticker = m_ticker.get();
    deps.storage = m_storage.get();
    deps.settings = m_settings.get();
    deps.notifications = m_notifications.get();
    deps.analytics = m_analytics.get();
    m_idle = options.idle ? options.idle : createIdleMonitor(this);
    deps.idle = m_idle;
    m_app = std::make_unique<AppProvider>(deps);
    m_achievements = std::make_unique<AchievementTracker>(
        m_app.get(), AchievementTracker::Deps{m_prefs.get(), m_locale.get(), m_notifications.get(),
                                              m_analytics.get()});
    m_app->load();
    if (m_app->isLoaded()) {
        m_sentry->saveUserId();
    } else {
        // The failure is shown; nothing the user does meanwhile is written on top of it.
        m_prefs->holdWrites();
    }

    // Consent collection does not apply on the desktop: nothing is asked, nothing written.
    const PageTable pages = AppPages::table();
    m_launch = std::make_unique<LaunchState>(m_prefs.get(), pages, m_sentry.get());
    if (m_app->isLoaded() && !m_app->isConfigUsable())
        m_launch->requireConfig();
    // A ledger that cannot be used goes to the recovery screen, at the start or later.
    m_recovery = std::make_unique<LedgerRecovery>(
        LedgerRecovery::Deps{m_app.get(), m_backups.get(), m_clock.get(), m_prefs.get()});
    if (m_app->loadFailure().failed())
        m_launch->requireRecovery();
    connect(m_app.get(), &AppProvider::ledgerUnusable, m_launch.get(),
            &LaunchState::requireRecovery);
    connect(m_recovery.get(), &LedgerRecovery::recovered, this, [this](bool needsConfig) {
        if (m_app->loadFailure().failed()) {
            m_launch->requireRecovery();
            return;
        }
        m_sentry->saveUserId();
        m_launch->recovered(needsConfig || !m_app->isConfigUsable());
    });
    m_navigator = std::make_unique<Navigator>(pages, m_sentry.get());
    m_theme = std::make_unique<AppTheme>(); // always dark, whatever the system's setting
    m_snackBar = std::make_unique<SnackBar>();
    m_urlOpener.use(options.urlOpener, [] { return std::make_unique<DesktopUrlOpener>(); });
    // The history screens and the export read the same database; the running session's
    // figures are saved before each read.
    m_history = std::make_unique<WorkHistory>(
        *m_storage, [app = m_app.get()] { app->saveCurrentDailyRecord(); });
    m_dayEditor = std::make_unique<DayEditor>(DayEditor::Deps{m_app.get(), m_clock.get()});
    m_reminders = std::make_unique<ClockReminders>(
        ClockReminders::Deps{m_clock.get(), m_app.get(), m_settings.get(), m_notifications.get()});
    m_orientation.use(options.orientation,
                      [] { return std::make_unique<DesktopScreenOrientation>(); });
    m_shareSheet.use(options.shareSheet,
                     [this] { return std::make_unique<DesktopShareSheet>(m_clock.get()); });

    // The desktop's own ways in: keyboard, tray, compact view, start at login.
    m_actions = std::make_unique<SessionActions>(m_app.get(), m_analytics.get());
    m_commands = std::make_unique<WindowCommands>(m_launch.get());
    m_keys = std::make_unique<KeyTable>(m_locale.get());
    m_compact = std::make_unique<CompactView>(m_prefs.get());
#ifdef Q_OS_WIN
    m_tray.use(options.tray, [] { return std::make_unique<WindowsTrayIcon>(); });
    m_loginStart.use(options.loginStart, [] { return std::make_unique<WindowsLoginStart>(); });
#else
    m_tray.use(options.tray, [] { return std::make_unique<StatusNotifierTray>(); });
    m_loginStart.use(options.loginStart, [] { return std::make_unique<XdgAutostart>(); });
#endif
    m_trayController = std::make_unique<TrayController>(
        TrayController::Deps{m_tray.get(), m_app.get(), m_settings.get(), m_locale.get(),
                             m_analytics.get(), m_commands.get(), m_compact.get(), m_clock.get()});
    connect(m_commands.get(), &WindowCommands::quitRequested, this, &AppRoot::quit);
    m_commands->setQuitHooks({
        [this] { return !m_app->isIdle(); },
        [this] { m_app->finishWork(); },
        [this] {
            if (m_prefs->getBool(PreferenceKeys::quitQuestionSeen).value_or(false))
                return false;
            m_prefs->setBool(PreferenceKeys::quitQuestionSeen, true);
            return true;
        },
    });
    connect(m_commands.get(), &WindowCommands::showRequested, this, [this] {
        // From the keyboard the window is already in front.
        QQuickWindow *shown = window();
        if (!shown || !(shown->isVisible() && shown->isActive()))
            showWindow({});
    });
    connect(m_app.get(), &AppProvider::awayQuestionPut, this, &AppRoot::putAwayQuestion);
    m_enterKeys = std::make_unique<EnterKeyActivator>();
    QCoreApplication::instance()->installEventFilter(m_enterKeys.get());

    QmlSingletons::Instances published;
    published.app = m_app.get();
    published.ledger = &m_app->ledger();
    published.settings = m_settings.get();
    published.achievements = m_achievements.get();
    published.locale = m_locale.get();
    published.launch = m_launch.get();
    published.navigator = m_navigator.get();
    published.theme = m_theme.get();
    published.analytics = m_analytics.get();
    published.notifications = m_notifications.get();
    published.snackBar = m_snackBar.get();
    published.urlOpener = m_urlOpener.get();
    published.sessionActions = m_actions.get();
    published.windowCommands = m_commands.get();
    published.keys = m_keys.get();
    published.compactView = m_compact.get();
    published.tray = m_tray.get();
    published.loginStart = m_loginStart.get();
    published.history = m_history.get();
    published.orientation = m_orientation.get();
    published.sentry = m_sentry.get();
    published.shareSheet = m_shareSheet.get();
    published.recovery = m_recovery.get();
    published.dayEditor = m_dayEditor.get();
    QmlSingletons::publish(published);

    m_lifecycle = std::make_unique<AppLifecycle>();
    AppProvider *app = m_app.get();
    connect(m_lifecycle.get(), &AppLifecycle::paused, app, [app] { app->saveProgress(); });
    connect(m_lifecycle.get(), &AppLifecycle::resumed, app, [app] { app->onAppResumed(); });
    // Saves today's row and a running session, so closing or logging out loses nothing.
    connect(m_lifecycle.get(), &AppLifecycle::exiting, app, [app] { app->saveProgress(); });
    connect(m_lifecycle.get(), &AppLifecycle::exiting, m_compact.get(), &CompactView::save);
    if (auto *guiApp = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_lifecycle->watchApplication(guiApp);
        // The session manager's logout: save and leave, as Quit does.
        connect(guiApp, &QGuiApplication::commitDataRequest, this, &AppRoot::quit);
    }
}

void AppRoot::quit()
{
    qCDebug(lcUi) << "Quit: saving and ending the run";
    m_lifecycle->onExit();
    emit quitRequested();
}

void AppRoot::startBackgroundServices()
{
    if (m_backgroundStarted)
        return;
    m_backgroundStarted = true;
    if (NotificationService *own = m_notifications.owned())
        own->releaseConnection();
    m_sentry->startNetworkListening();
    if (m_options.watchSystemSleep)
        m_lifecycle->watchSystemSleep(QDBusConnection::systemBus());
    m_tray.get()->start();
}

AppRoot::~AppRoot()
{
    m_closeHandler.reset();
#ifdef Q_OS_WIN
    m_windowsWindow.reset();
#endif
    // The engine goes first: its bindings still point at the providers.
    m_engine.reset();
    if (m_app)
        m_app->dispose();
    QmlSingletons::publish({});
}

bool AppRoot::load()
{
    // The toolkit's own texts follow the app's language.
    auto applyLocale = [this, applied = QString()]() mutable {
        const QString code = m_locale->locale();
        // The locale also announces currency and privacy changes: those keep the language.
        if (code.isEmpty() || code == applied)
            return;
        applied = code;
        QLocale::setDefault(QLocale(code));
        loadQtTranslations(QLocale(code));
        if (m_engine)
            m_engine->setUiLanguage(code);
    };
    applyLocale();
    connect(m_locale.get(), &LocaleProvider::changed, this, applyLocale);
    // The compact view is a window of the same engine: opening it builds the windows.
    connect(m_compact.get(), &CompactView::shownChanged, this, [this] {
        if (m_compact->shown() && !window())
            buildWindowOrEnd();
        updateResting();
    });

    if (m_options.startMinimized) {
        startHidden();
    } else {
        QQuickWindow *shown = buildWindow();
        if (!shown) {
            startBackgroundServices();
            return false;
        }
#ifdef Q_OS_WIN
        // Placed, themed and cloaked natively before it is shown, so it appears with its first
        // frame.
        m_windowsWindow->show();
#else
        shown->show();
#endif
    }
    updateResting();
    if (!m_options.holdLaunchCheck)
        QMetaObject::invokeMethod(this, &AppRoot::checkLaunch, Qt::QueuedConnection);
    // A question put again at start-up (the app ended before the answer) waits in the window.
    if (m_app->isAwayAsked() && !m_options.startMinimized)
        QMetaObject::invokeMethod(this, &AppRoot::putAwayQuestion, Qt::QueuedConnection);
    return true;
}

QQuickWindow *AppRoot::buildWindow()
{
    if (m_engine)
        return window(); // built, or failed to build
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (const QString code = m_locale->locale(); !code.isEmpty())
        m_engine->setUiLanguage(code);
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Quillo/Main.qml")));
    // Before the first screen draws an icon; the engine's loading has listed the fonts by now.
    IconFont::preferTrueType();
    QQuickWindow *shown = window();
    if (!shown)
        return nullptr;

    LaunchState *launch = m_launch.get();
    connect(
        shown, &QQuickWindow::frameSwapped, launch, [launch] { launch->firstFrameDrawn(); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Posted behind whatever else waits on that frame, so that it goes first.
    connect(
        shown, &QQuickWindow::frameSwapped, this,
        [this] {
            QMetaObject::invokeMethod(this, &AppRoot::startBackgroundServices,
                                      Qt::QueuedConnection);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Installed first, so that a close that only hides the window never reaches the rest.
    m_closeHandler = std::make_unique<WindowCloseHandler>(
        shown,
        WindowCloseHandler::Deps{m_tray.get(), m_settings.get(), m_prefs.get(), m_locale.get()});
    connect(m_closeHandler.get(), &WindowCloseHandler::quitRequested, this, &AppRoot::quit);
    m_lifecycle->watchWindow(shown);
    new OverlayLayers(shown); // owned by the window
#ifdef Q_OS_WIN
    m_windowsWindow = std::make_unique<WindowsWindow>(shown);
#else
    // Within the screen's free area at the current scale, minimum size included.
    MainWindowFit::apply(shown);
#endif
    connect(shown, &QWindow::visibilityChanged, this, &AppRoot::updateResting);
    return shown;
}

QQuickWindow *AppRoot::buildWindowOrEnd()
{
    QQuickWindow *built = buildWindow();
    if (!built) {
        // The engine has logged why; a program with no window to show would sit in the tray
        // doing nothing the user can reach.
        qCCritical(lcUi) << "The main window could not be loaded; ending the run";
        m_lifecycle->onExit();
        emit windowFailed();
    }
    return built;
}

void AppRoot::showWindow(const QByteArray &activationToken)
{
    if (QQuickWindow *shown = buildWindowOrEnd())
        WindowActivation::bringToFront(shown, activationToken);
}

void AppRoot::updateResting()
{
    // With no window showing the figures, the session beats slowly: the tray costs little.
    const QQuickWindow *shown = window();
    const QWindow::Visibility v = shown ? shown->visibility() : QWindow::Hidden;
    const bool windowShown = v != QWindow::Hidden && v != QWindow::Minimized;
    m_app->setResting(!windowShown && !m_compact->shown());
}

void AppRoot::startHidden()
{
    // No frame is drawn while hidden: what waits for the first one starts now.
    QMetaObject::invokeMethod(this, &AppRoot::startBackgroundServices, Qt::QueuedConnection);
    auto decided = std::make_shared<bool>(false);
    const auto decide = [this, decided] {
        if (*decided)
            return;
        *decided = true;
        if (m_tray.get()->isAvailable()) {
            // The window is built when it is first opened: until then no engine, no renderer
            // and no graphics driver are loaded, and nothing but the session runs.
            qCDebug(lcUi) << "Started in the tray";
            // The launch ends here, not at the first frame of a window opened hours later.
            m_launch->firstFrameDrawn();
            putAwayQuestion();
            return;
        }
        qCDebug(lcUi) << "Started minimised: no tray";
        if (QQuickWindow *shown = buildWindowOrEnd())
            shown->showMinimized(); // a question put again at start-up waits in it
    };
    connect(m_tray.get(), &TrayIcon::checked, this, decide, Qt::SingleShotConnection);
    // A tray that never answers does not keep the window out of reach.
    QTimer::singleShot(3000, this, decide);
}

void AppRoot::putAwayQuestion()
{
    if (!m_app->isAwayAsked())
        return;
    QQuickWindow *shown = window();
    if (shown && shown->isVisible()) {
        if (!shown->isActive())
            WindowActivation::bringToFront(shown, {});
    } else if (m_tray.get()->isAvailable()) {
        m_notifications.get()->notifyAway(m_app->awayMinutes());
    }
}

void AppRoot::loadQtTranslations(const QLocale &locale)
{
    for (const auto &translator : m_qtTranslators)
        QCoreApplication::removeTranslator(translator.get());
    m_qtTranslators.clear();
    // Qt's own texts (the fallback file dialog's labels and buttons); English needs none.
    if (locale.language() == QLocale::English)
        return;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &name : {QStringLiteral("qtbase"), QStringLiteral("qtdeclarative")}) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, name, QStringLiteral("_"), dir)) {
            qCWarning(lcI18n).noquote() << "Qt's texts not found:" << name << locale.name() << dir;
            continue;
        }
        QCoreApplication::installTranslator(translator.get());
        m_qtTranslators.push_back(std::move(translator));
    }
}

void AppRoot::checkLaunch()
{
    m_launch->checkConfig();
}

QQuickWindow *AppRoot::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}
