#pragma once

#include "achievements/AchievementTracker.h"
#include "core/ManualClock.h"
#include "core/ManualTicker.h"
#include "i18n/LocaleProvider.h"
#include "root/QmlSingletons.h"
#include "session/AppProvider.h"
#include "session/UserSettings.h"
#include "storage/PreferenceStore.h"
#include "storage/StorageService.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"
#include "ui/shell/KeyTable.h"
#include "ui/shell/Navigator.h"
#include "ui/theme/AppTheme.h"

#include <QQuickView>
#include <QSize>
#include <QTemporaryDir>

#include <memory>

class IdleMonitor;

// One screen under test with the services it binds, wired as the root wires them: a fresh
// folder, a manual clock at 2025-03-04 14:30, recording analytics and notifications. A test adds
// what only its screen needs to published() before show(), and keeps those alive past the
// fixture (it tears the view down first).
struct PageFixture {
    PageFixture();
    ~PageFixture();

    [[nodiscard]] QString databasePath() const;
    // The preferences' language and the engine over the database, loaded.
    void wire(const QString &database, IdleMonitor *idle = nullptr);
    // The wired services as the screen's QML finds them.
    [[nodiscard]] QmlSingletons::Instances published() const;
    // Publishes the singletons and shows the page from the module at that size.
    void show(const QmlSingletons::Instances &singletons, const QString &page, QSize size);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<ManualTicker> ticker;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<RecordingAnalytics> analytics;
    std::unique_ptr<RecordingNotifications> notifications;
    std::unique_ptr<LocaleProvider> locale;
    std::unique_ptr<UserSettings> settings;
    std::unique_ptr<StorageService> storage;
    std::unique_ptr<AppProvider> app;
    std::unique_ptr<AchievementTracker> achievements;
    std::unique_ptr<Navigator> navigator;
    std::unique_ptr<AppTheme> theme;
    std::unique_ptr<KeyTable> keys;
    std::unique_ptr<QQuickView> view;
};
