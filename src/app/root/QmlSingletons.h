#pragma once

// The one list of objects that QML sees as singletons. The composition root (or a test)
// builds each object and publishes it here before any QML is loaded; each type's create()
// then hands QML that very instance, which stays owned by C++.

#include "achievements/AchievementTracker.h"
#include "i18n/LocaleProvider.h"
#include "notify/NotificationService.h"
#include "platform/LoginStart.h"
#include "platform/ScreenOrientation.h"
#include "platform/ShareSheet.h"
#include "platform/TrayIcon.h"
#include "platform/UrlOpener.h"
#include "session/AppProvider.h"
#include "session/DailyLedger.h"
#include "session/DayEditor.h"
#include "session/LedgerRecovery.h"
#include "session/SessionActions.h"
#include "session/UserSettings.h"
#include "session/WorkHistory.h"
#include "telemetry/AnalyticsService.h"
#include "telemetry/SentryService.h"
#include "ui/shell/CompactView.h"
#include "ui/shell/KeyTable.h"
#include "ui/shell/LaunchState.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/SnackBar.h"
#include "ui/shell/WindowCommands.h"
#include "ui/theme/AppTheme.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace QmlSingletons {

struct Instances {
    AppProvider *app = nullptr;
    DailyLedger *ledger = nullptr;
    UserSettings *settings = nullptr;
    AchievementTracker *achievements = nullptr;
    LocaleProvider *locale = nullptr;
    LaunchState *launch = nullptr;
    Navigator *navigator = nullptr;
    AppTheme *theme = nullptr;
    AnalyticsService *analytics = nullptr;
    NotificationService *notifications = nullptr;
    SnackBar *snackBar = nullptr;
    UrlOpener *urlOpener = nullptr;
    // Desktop: actions from anywhere, window commands, shortcuts, compact view, tray, login.
    SessionActions *sessionActions = nullptr;
    WindowCommands *windowCommands = nullptr;
    KeyTable *keys = nullptr;
    CompactView *compactView = nullptr;
    TrayIcon *tray = nullptr;
    LoginStart *loginStart = nullptr;
    // History screens
    WorkHistory *history = nullptr;
    ScreenOrientation *orientation = nullptr;
    SentryService *sentry = nullptr;
    ShareSheet *shareSheet = nullptr;
    // A ledger that cannot be used
    LedgerRecovery *recovery = nullptr;
    // The day view's edits
    DayEditor *dayEditor = nullptr;
};

// Sets every instance at once; Instances{} withdraws them.
void publish(const Instances &instances);
[[nodiscard]] const Instances &published();

// The published instance of one member, asserted to be set.
template <typename T> T *take(T *instance, const char *name)
{
    Q_ASSERT_X(instance, name, "not published before QML asked for it");
    Q_UNUSED(name);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

} // namespace QmlSingletons

// A foreign singleton named after Type whose create() hands QML the published `member`. moc
// expands the macro, so the type registration sees each class as if written out.
// clang-format off
#define QUILLO_QML_SINGLETON(Type, member)                                                        \
    class Type##Singleton {                                                                      \
        Q_GADGET                                                                                 \
        QML_FOREIGN(Type)                                                                        \
        QML_NAMED_ELEMENT(Type)                                                                  \
        QML_SINGLETON                                                                            \
    public:                                                                                      \
        static Type *create(QQmlEngine *, QJSEngine *)                                           \
        {                                                                                        \
            return QmlSingletons::take(QmlSingletons::published().member, #Type);                \
        }                                                                                        \
    };

// The list itself: one foreign singleton per published type, under the type's own name.
QUILLO_QML_SINGLETON(AppProvider, app)
QUILLO_QML_SINGLETON(DailyLedger, ledger)
QUILLO_QML_SINGLETON(UserSettings, settings)
QUILLO_QML_SINGLETON(AchievementTracker, achievements)
QUILLO_QML_SINGLETON(LocaleProvider, locale)
QUILLO_QML_SINGLETON(LaunchState, launch)
QUILLO_QML_SINGLETON(Navigator, navigator)
QUILLO_QML_SINGLETON(AppTheme, theme)
QUILLO_QML_SINGLETON(AnalyticsService, analytics)
QUILLO_QML_SINGLETON(NotificationService, notifications)
QUILLO_QML_SINGLETON(SnackBar, snackBar)
QUILLO_QML_SINGLETON(UrlOpener, urlOpener)
QUILLO_QML_SINGLETON(SessionActions, sessionActions)
QUILLO_QML_SINGLETON(WindowCommands, windowCommands)
QUILLO_QML_SINGLETON(KeyTable, keys)
QUILLO_QML_SINGLETON(CompactView, compactView)
QUILLO_QML_SINGLETON(TrayIcon, tray)
QUILLO_QML_SINGLETON(LoginStart, loginStart)

// History screens: the recorded months and days, and the screen-orientation request.
QUILLO_QML_SINGLETON(WorkHistory, history)
QUILLO_QML_SINGLETON(ScreenOrientation, orientation)
QUILLO_QML_SINGLETON(SentryService, sentry)
QUILLO_QML_SINGLETON(ShareSheet, shareSheet)
// The recovery screen's ways on.
QUILLO_QML_SINGLETON(LedgerRecovery, recovery)
QUILLO_QML_SINGLETON(DayEditor, dayEditor)
// clang-format on
