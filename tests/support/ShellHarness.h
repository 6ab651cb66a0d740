#pragma once

#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "platform/XdgAutostart.h"
#include "root/AppRoot.h"
#include "support/ManualIdleMonitor.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"
#include "support/RecordingShareSheet.h"
#include "support/RecordingTray.h"
#include "support/RecordingUrlOpener.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>

class PreferenceStore;
class QQuickItem;
class QQuickWindow;

// The real main window, loaded through AppRoot with a manual clock and ticker in a fresh
// data folder. Events and alerts are recorded by stand-ins handed to the root.
class ShellHarness {
public:
    explicit ShellHarness(const QString &systemLanguage = QStringLiteral("en"));
    ~ShellHarness();

    // Preferences to find at start-up; write them before load().
    PreferenceStore &preferences();
    // Builds the root and loads Main.qml; returns false when it failed.
    bool load(const AppRoot::Options &extra = {});
    // Waits until the window is exposed and the launch flag has been read.
    bool waitUntilReady();

    [[nodiscard]] AppRoot &app() { return *m_app; }
    [[nodiscard]] QQuickWindow *window() const;
    [[nodiscard]] QString dataDir() const { return m_dir.path(); }

    // The first object of that objectName anywhere under the window, popups included.
    [[nodiscard]] QObject *object(const QString &name) const;
    [[nodiscard]] QQuickItem *item(const QString &name) const;
    // Clicks the middle of the named (visible) item, scrolled into view first; false when
    // there is none.
    bool click(const QString &name);
    bool click(QQuickItem *item);
    static void scrollIntoView(QQuickItem *item);

    ManualClock clock;
    ManualTicker ticker;
    RecordingAnalytics analytics;
    RecordingNotifications notifications;
    RecordingUrlOpener urlOpener;
    // No tray unless the test says so.
    RecordingTray tray;
    // Start at login, in config/ of the data folder, for the program /opt/quillo/quillo.
    [[nodiscard]] XdgAutostart &loginStart() { return *m_loginStart; }
    RecordingShareSheet shareSheet;
    // Idle and lock as the test reports them; available unless the test says otherwise.
    ManualIdleMonitor idle;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<XdgAutostart> m_loginStart;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<AppRoot> m_app;
    QString m_systemLanguage;
};
