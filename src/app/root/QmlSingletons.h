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

// The list itself: one foreign singleton per published type, under the type's own name.

class AppProviderSingleton {
    Q_GADGET
    QML_FOREIGN(AppProvider)
    QML_NAMED_ELEMENT(AppProvider)
    QML_SINGLETON
public:
    static AppProvider *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().app, "AppProvider");
    }
};

class DailyLedgerSingleton {
    Q_GADGET
    QML_FOREIGN(DailyLedger)
    QML_NAMED_ELEMENT(DailyLedger)
    QML_SINGLETON
public:
    static DailyLedger *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().ledger, "DailyLedger");
    }
};

class UserSettingsSingleton {
    Q_GADGET
    QML_FOREIGN(UserSettings)
    QML_NAMED_ELEMENT(UserSettings)
    QML_SINGLETON
public:
    static UserSettings *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().settings, "UserSettings");
    }
};

class AchievementTrackerSingleton {
    Q_GADGET
    QML_FOREIGN(AchievementTracker)
    QML_NAMED_ELEMENT(AchievementTracker)
    QML_SINGLETON
public:
    static AchievementTracker *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().achievements, "AchievementTracker");
    }
};

class LocaleProviderSingleton {
    Q_GADGET
    QML_FOREIGN(LocaleProvider)
    QML_NAMED_ELEMENT(LocaleProvider)
    QML_SINGLETON
public:
    static LocaleProvider *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().locale, "LocaleProvider");
    }
};

class LaunchStateSingleton {
    Q_GADGET
    QML_FOREIGN(LaunchState)
    QML_NAMED_ELEMENT(LaunchState)
    QML_SINGLETON
public:
    static LaunchState *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().launch, "LaunchState");
    }
};

class NavigatorSingleton {
    Q_GADGET
    QML_FOREIGN(Navigator)
    QML_NAMED_ELEMENT(Navigator)
    QML_SINGLETON
public:
    static Navigator *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().navigator, "Navigator");
    }
};

class AppThemeSingleton {
    Q_GADGET
    QML_FOREIGN(AppTheme)
    QML_NAMED_ELEMENT(AppTheme)
    QML_SINGLETON
public:
    static AppTheme *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().theme, "AppTheme");
    }
};

class AnalyticsServiceSingleton {
    Q_GADGET
    QML_FOREIGN(AnalyticsService)
    QML_NAMED_ELEMENT(AnalyticsService)
    QML_SINGLETON
public:
    static AnalyticsService *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().analytics, "AnalyticsService");
    }
};

class NotificationServiceSingleton {
    Q_GADGET
    QML_FOREIGN(NotificationService)
    QML_NAMED_ELEMENT(NotificationService)
    QML_SINGLETON
public:
    static NotificationService *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().notifications, "NotificationService");
    }
};

class SnackBarSingleton {
    Q_GADGET
    QML_FOREIGN(SnackBar)
    QML_NAMED_ELEMENT(SnackBar)
    QML_SINGLETON
public:
    static SnackBar *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().snackBar, "SnackBar");
    }
};

class UrlOpenerSingleton {
    Q_GADGET
    QML_FOREIGN(UrlOpener)
    QML_NAMED_ELEMENT(UrlOpener)
    QML_SINGLETON
public:
    static UrlOpener *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().urlOpener, "UrlOpener");
    }
};

class SessionActionsSingleton {
    Q_GADGET
    QML_FOREIGN(SessionActions)
    QML_NAMED_ELEMENT(SessionActions)
    QML_SINGLETON
public:
    static SessionActions *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().sessionActions, "SessionActions");
    }
};

class WindowCommandsSingleton {
    Q_GADGET
    QML_FOREIGN(WindowCommands)
    QML_NAMED_ELEMENT(WindowCommands)
    QML_SINGLETON
public:
    static WindowCommands *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().windowCommands, "WindowCommands");
    }
};

class KeyTableSingleton {
    Q_GADGET
    QML_FOREIGN(KeyTable)
    QML_NAMED_ELEMENT(KeyTable)
    QML_SINGLETON
public:
    static KeyTable *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().keys, "KeyTable");
    }
};

class CompactViewSingleton {
    Q_GADGET
    QML_FOREIGN(CompactView)
    QML_NAMED_ELEMENT(CompactView)
    QML_SINGLETON
public:
    static CompactView *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().compactView, "CompactView");
    }
};

class TrayIconSingleton {
    Q_GADGET
    QML_FOREIGN(TrayIcon)
    QML_NAMED_ELEMENT(TrayIcon)
    QML_SINGLETON
public:
    static TrayIcon *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().tray, "TrayIcon");
    }
};

class LoginStartSingleton {
    Q_GADGET
    QML_FOREIGN(LoginStart)
    QML_NAMED_ELEMENT(LoginStart)
    QML_SINGLETON
public:
    static LoginStart *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().loginStart, "LoginStart");
    }
};

// History screens: the recorded months and days, and the screen-orientation request.

class WorkHistorySingleton {
    Q_GADGET
    QML_FOREIGN(WorkHistory)
    QML_NAMED_ELEMENT(WorkHistory)
    QML_SINGLETON
public:
    static WorkHistory *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().history, "WorkHistory");
    }
};

class ScreenOrientationSingleton {
    Q_GADGET
    QML_FOREIGN(ScreenOrientation)
    QML_NAMED_ELEMENT(ScreenOrientation)
    QML_SINGLETON
public:
    static ScreenOrientation *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().orientation, "ScreenOrientation");
    }
};

class SentryServiceSingleton {
    Q_GADGET
    QML_FOREIGN(SentryService)
    QML_NAMED_ELEMENT(SentryService)
    QML_SINGLETON
public:
    static SentryService *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().sentry, "SentryService");
    }
};

class ShareSheetSingleton {
    Q_GADGET
    QML_FOREIGN(ShareSheet)
    QML_NAMED_ELEMENT(ShareSheet)
    QML_SINGLETON
public:
    static ShareSheet *create(QQmlEngine *, QJSEngine *)
    {
        return QmlSingletons::take(QmlSingletons::published().shareSheet, "ShareSheet");
    }
};
