#pragma once

#include "achievements/AchievementTracker.h"
#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "i18n/LocaleProvider.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "session/WorkHistory.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/ManualIdleMonitor.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"

#include <QTemporaryDir>

#include <memory>

// One data directory, and the engine (with its record database, settings, achievements and
// the history reader, wired as the composition root wires them) built on it as often as a test
// restarts it, with a manual clock and beat, an idle source the test drives and recording
// fakes for events and alerts.
struct EngineFixture {
    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0))};
    std::unique_ptr<ManualTicker> ticker;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<LocaleProvider> locale;
    RecordingAnalytics analytics;
    RecordingNotifications notes;
    // The engine's and the settings' alerts (the achievements' stay in notes); none: notes.
    NotificationService *notifications = nullptr;
    ManualIdleMonitor idle; // outlives every engine built here, as the desktop's source does
    std::unique_ptr<UserSettings> settings;
    std::unique_ptr<StorageService> storage;
    std::unique_ptr<AppProvider> app;
    std::unique_ptr<AchievementTracker> achievements;
    std::unique_ptr<WorkHistory> history;
    std::unique_ptr<StorageService> probe;

    EngineFixture() { prefs = std::make_unique<PreferenceStore>(dir.filePath("preferences.ini")); }
    ~EngineFixture()
    {
        stop();
        probe.reset();
    }

    void stop()
    {
        history.reset();
        achievements.reset();
        app.reset();
        storage.reset();
        settings.reset();
        locale.reset();
    }

    [[nodiscard]] QString dbPath() const { return dir.filePath("quillo.db"); }

    // Another handle on the same database (the same connection), for rows a test writes itself.
    StorageService &db()
    {
        if (!probe) {
            probe = std::make_unique<StorageService>(dbPath());
            probe->init();
        }
        return *probe;
    }

    // A fresh process: nothing of the old app is saved on the way out.
    AppProvider &start(const QString &systemLanguage = QStringLiteral("en"))
    {
        stop();
        ticker = std::make_unique<ManualTicker>();
        prefs = std::make_unique<PreferenceStore>(dir.filePath("preferences.ini"));
        locale = std::make_unique<LocaleProvider>(prefs.get(), systemLanguage);
        NotificationService *alerts = notifications ? notifications : &notes;
        settings =
            std::make_unique<UserSettings>(UserSettings::Deps{prefs.get(), alerts, &analytics});
        settings->hideAmountsIn(locale.get());
        storage = std::make_unique<StorageService>(dbPath());
        AppProvider::Deps deps;
        deps.clock = &clock;
        deps.ticker = ticker.get();
        deps.storage = storage.get();
        deps.settings = settings.get();
        deps.notifications = alerts;
        deps.analytics = &analytics;
        deps.idle = &idle;
        app = std::make_unique<AppProvider>(deps);
        achievements = std::make_unique<AchievementTracker>(
            app.get(), AchievementTracker::Deps{prefs.get(), locale.get(), &notes, &analytics});
        app->load();
        history =
            std::make_unique<WorkHistory>(*storage, [this] { app->saveCurrentDailyRecord(); });
        return *app;
    }
};
