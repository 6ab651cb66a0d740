/*
 * Builds the table that leads from a page identifier to the QML file that draws it. A fixed list
 * pairs each page with a path relative to the module; table() puts the module's resource prefix
 * before each path and adds the result to a new PageTable. AppRoot passes that table to both
 * LaunchState and Navigator, so the two resolve pages alike.
 */
#include "root/AppPages.h"

namespace AppPages {

PageTable table()
{
    // Paths have no leading slash, because the prefix added below already ends in one.
    static const struct {
        Pages::Page page;
        const char *file; // under the module's root
    } files[]{
        {Pages::MainScreen, "ui/shell/MainScreen.qml"},
        {Pages::HomePage, "features/home/HomePage.qml"},
        {Pages::SettingsPage, "features/settings/SettingsPage.qml"},
        {Pages::ConfigPage, "features/config/ConfigPage.qml"},
        {Pages::AlarmSettingsPage, "features/alarm/AlarmSettingsPage.qml"},
        {Pages::FeedbackPage, "features/feedback/FeedbackPage.qml"},
        // History screens
        {Pages::WorkRecordsPage, "features/records/WorkRecordsPage.qml"},
        {Pages::WorkSummaryPage, "features/summary/WorkSummaryPage.qml"},
        {Pages::AchievementsPage, "features/achievements/AchievementsPage.qml"},
        {Pages::BattleCardPage, "features/sharecard/BattleCardPage.qml"},
        // A ledger that cannot be used
        {Pages::RecoveryPage, "features/recovery/RecoveryPage.qml"},
        // One day's stretches
        {Pages::DayPage, "features/day/DayPage.qml"},
    };
    PageTable table;
    for (const auto &entry : files)
        table.add(entry.page,
                  QUrl(QStringLiteral("qrc:/qt/qml/Quillo/") + QLatin1String(entry.file)));
    return table;
}

} // namespace AppPages
